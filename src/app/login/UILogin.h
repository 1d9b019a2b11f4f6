#pragma once

#include "core/Messenger.h"
#include "ui/UIBase.h"

class TextInput;
class Toggle;
class UIMainGeneralItem;
class UIServerLstEx;
class WidgetButton;
class WidgetLabel;
class WidgetTexture;

/// Signs the player in through the host, keeps the server list fresh, and enters the chosen server.
class UILogin final : public UIBase {
public:
    static constexpr const char* Key_PrivacyAgree = "Key_PrivacyAgree";

    Ref<WidgetTexture> mBgTexture;
    Ref<WidgetTexture> mBgLogo;
    /// Scaled to cover the screen.
    Ref<Transform> zoom;
    Ref<WidgetLabel> mVersionLabel;
    Ref<WidgetLabel> tipsWordLb;
    Ref<SceneObject> mSwitchAcc;
    Ref<WidgetButton> UpdateNotice;
    Ref<Toggle> PrivacyToggle;
    /// Their clicks go to `OnClickEvent`.
    List<Ref<SceneObject>> needAddEventBtns;

    Ref<SceneObject> mSDKLoginUI;

    /// The account panel.
    Ref<SceneObject> mLoginUI;
    Ref<TextInput> mInputAccount;
    Ref<TextInput> mInputPwd;
    Ref<WidgetButton> mLoginBtn;

    /// The server panel.
    Ref<SceneObject> mServerSelUI;
    Ref<UIMainGeneralItem> mSelServerObj;
    Ref<WidgetButton> mLoginBtnEx;
    Ref<UIServerLstEx> mServerLst;

    static bool IsPrivacyAgree();
    static void SetIsPrivacyAgree(bool isAgreed);
    static bool CheckPrivacy() { return true; }

    void OpenWindow(const Ref<WidgetFont>& font, const Ref<UIInfo>& info) override;
    void CloseWindow() override;
    /// Goes by the object's name.
    void OnClickEvent(const Ref<SceneObject>& objChild) override;

    void ShowLoginUI();
    void StatrSDKLogin();
    void SdkLoginSucc();
    /// Signs in with the account panel's inputs.
    void StartLogin();

    void GetServerLst();
    void OnServerLstGet(bool succ);
    void ShowSelectServer();
    void ShowServerLst();
    /// Enters the current server, unless it is closed to this player.
    void StartLoginEx();

    void SetVersion(const std::string& strVer);
    Routine LoadLogoTexture();

private:
    void OnCreate() override;

    void Restart(Ref<RunningRoutine>& running, Routine routine);
    Routine RefreshLater();

    Subscriptions mSubscriptions;
    Ref<RunningRoutine> mListRequest;
    Ref<RunningRoutine> mRefreshWait;
    Ref<RunningRoutine> mMyServersRequest;
};
