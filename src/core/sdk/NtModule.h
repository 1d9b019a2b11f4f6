#pragma once

#include "engine/scene/Component.h"

/// The game's only link to the host application's SDK. A call that the host cannot take is logged, and gives false
/// or 0. The host answers by messages to this component, on a later frame.
class NtModule final : public Component {
public:
    using Callback = ::Callback<std::string>;
    using PPhotoSelected = Callback;
    using POnU8Result = Callback;

    /// What `SessionID` holds, and `OnLogin` is raised with, when a login has failed.
    static constexpr std::string_view kFailed = "Failed";

    /// The host's login JSON, or the account typed into the login window; empty when nobody is signed in.
    /// It is a credential: whatever is stored, logged or reported takes `AccountId()` in its place.
    [[clang::no_destroy]] static inline std::string SessionID;
    static std::string AccountId();

    NOT_REFLECTED [[clang::no_destroy]] static inline Callback OnStartup, OnLogin, OnLogout, OnSwitchAcount;
    /// Gives a signed-in account, by its user id and the host's login JSON, to the connection before `OnLogin` is
    /// raised. The client sets it when it adds this component.
    NOT_REFLECTED static inline void (*GiveAccount)(const std::string& userId, const std::string& session) = nullptr;

    static void AddOnPurchaseSuccess(const Callback& handler) { OnPurchaseSuccess() += handler; }
    static void RemoveOnPurchaseSuccess(const Callback& handler) { OnPurchaseSuccess() -= handler; }
    static void AddOnPhotoSelected(const PPhotoSelected& handler) { OnPhotoSelected() += handler; }
    static void RemoveOnPhotoSelected(const PPhotoSelected& handler) { OnPhotoSelected() -= handler; }
    void AddOnU8Result(const POnU8Result& handler) { OnU8Result += handler; }
    void RemoveOnU8Result(const POnU8Result& handler) { OnU8Result -= handler; }

    static void Startup(const std::string& str);
    static void Login(const std::string& options);
    static void Logout(const std::string& options);
    static void DeleteSDKAccount(const std::string& options);
    static void DoSwitchAccount(const std::string& options);
    static void showExitDialog();
    static void CallSpecailFunc(const std::string& code);
    static void ShowUserInformation();
    static void OnGameEvent(const std::string& json);
    /// The host answers by a message to that method of that scene object.
    static void OnShowDialog(const std::string& title, const std::string& content, const std::string& ok,
                             const std::string& cancel, const std::string& callbackObjName,
                             const std::string& callbackObjFuncName);
    static void InstallApp(const std::string& filePath);

    /// The product ids are joined by "|".
    static void OnGetProductData(const std::string& str);
    static void StartBuyProduct(const std::string& json);

    static void OnSelectPhoto();
    static void OnSavePhoto(const std::string& path);
    static bool checkPhotoPermission();
    static bool checkRecordAudioPermission();
    static bool canSavePhoto() { return checkPhotoPermission(); }
    static bool canRecordAudio() { return checkRecordAudioPermission(); }

    /// From 0 to 1.
    static float OnGetBatteryLevel();
    /// From 0 to 100.
    static float OnGetSignalLevel();
    static bool CheckInstalledDebuggerApp();
    static bool checkIsEmulator();
    static int32_t GetCpuABI();
    /// From 0 to 1. Setting -1 returns to the system's brightness.
    static float GetScreenBrightness() { return GetActivityBrightness(); }
    static void SetScreenBrightness(float val) { SetActivityBrightness(val); }
    static float GetActivityBrightness();
    static void SetActivityBrightness(float brightness);
    static void DoCopy(const std::string& str);

    // The host's messages.
    void onAppStartup(const std::string& result) { OnStartup(result); }
    void onSDKLoginSucess(const std::string& result);
    void onLogout(const std::string& result);
    void onSwitchAccount(const std::string& result);
    void onExit();
    void onPhotoSelected(const std::string& photoPath) { OnPhotoSelected()(photoPath); }
    void onPurchaseSuccess(const std::string& result) { OnPurchaseSuccess()(result); }
    void onU8Result(const std::string& szCode);

private:
    void OnCreate() override;
    void OnDispose() override;

    static Callback& OnPurchaseSuccess();
    static PPhotoSelected& OnPhotoSelected();
    POnU8Result OnU8Result;
};
