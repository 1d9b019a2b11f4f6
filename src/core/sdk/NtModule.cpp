/*
 * Connects the game with the host application's SDK in both directions. Requests go out by method
 * name through NtModuleCall, which turns a failure into a log entry and a default value. Answers
 * come back as messages to the scene object registered in OnCreate, and the lower-case handlers
 * update SessionID and raise the callbacks. The session and most callbacks are static, so they
 * outlast the component and are reset in OnDispose.
 */
#include "core/sdk/NtModule.h"

#include <nlohmann/json.hpp>

#include "base/Immortal.h"
#include "base/Json.h"
#include "base/Log.h"
#include "core/Messenger.h"
#include "engine/platform/Application.h"
#include "engine/storage/Preferences.h"
#include "host/HostMessages.h"
#include "host/HostObject.h"
#include "host/HostServices.h"

namespace {

constexpr std::string_view kDebuggerPackage = "net.qzwy.inspectr";
constexpr int32_t kEmulatorAbi = 2;
constexpr float kFullSystemBrightness = 255;

template <class Result = void>
Result NtModuleCall(const std::string& method, const HostArguments& params = {}) {
    try {
        const HostValue result = HostObject::FindClass(HostServices::kSdkClass)->Call(method, params);
        // The conversion is inside the try as well, so an answer that cannot be converted ends
        // like a failed call. The caller cannot tell the two apart from a real false or 0.
        if constexpr (!std::is_void_v<Result>) return HostValueAs<Result>(result);
    } catch (const std::exception& error) {
        Log::Error("NtModule {0}: {1}", method, error.what());
    }
    return Result();
}

/// Empty unless the text is a JSON object with that member.
std::string MemberOf(const std::string& text, std::string_view key) {
    // Text that does not parse becomes a null JSON value, so callers need no check of their own.
    return JsonMemberText(TryReadJson(text).value_or(nlohmann::json()), key);
}

}  // namespace

NtModule::Callback& NtModule::OnPurchaseSuccess() {
    // Both callbacks have the same type, so each needs its own tag; with a common one, purchase
    // and photo handlers would share a list. The tag is only a name and needs no definition.
    struct PurchaseSuccessTag;
    return Immortal<Callback, PurchaseSuccessTag>();
}

NtModule::PPhotoSelected& NtModule::OnPhotoSelected() {
    struct PhotoSelectedTag;
    return Immortal<PPhotoSelected, PhotoSelectedTag>();
}

void NtModule::OnCreate() { HostMessages::SetReceiver(Owner()); }

void NtModule::OnDispose() {
    SessionID.clear();
    // These callbacks would otherwise keep handlers of objects from before the disposal.
    // OnU8Result is an ordinary member and goes with the component.
    OnStartup = OnLogin = OnLogout = OnSwitchAcount = OnPurchaseSuccess() = OnPhotoSelected() = nullptr;
}

std::string NtModule::AccountId() {
    const std::string userId = MemberOf(SessionID, "userid");
    // An account typed into the login window is not JSON, has no userid member and is returned as
    // it is.
    return userId.empty() ? SessionID : userId;
}

void NtModule::Startup(const std::string& str) { NtModuleCall("AppStartup", {str}); }

void NtModule::Login(const std::string& options) {
    Log::Info("NtModule login");
    NtModuleCall("AuthLogin", {options});
}

void NtModule::Logout(const std::string& options) {
    Log::Info("NtModule Logout");
    NtModuleCall("AuthLogout", {options});
}

void NtModule::DeleteSDKAccount(const std::string& options) {
    Log::Info("NtModule DeleteAccount");
    NtModuleCall("DeleteAccount", {options});
}

void NtModule::DoSwitchAccount(const std::string& options) {
    Log::Info("NtModule SwitchAccount");
    NtModuleCall("SwitchAccount", {options});
}

void NtModule::showExitDialog() { NtModuleCall("showExitDialog"); }
void NtModule::CallSpecailFunc(const std::string& code) { NtModuleCall("callSpecailFunc", {code}); }
void NtModule::ShowUserInformation() { NtModuleCall("ShowUserInformation"); }
void NtModule::OnGameEvent(const std::string& json) { NtModuleCall("GameEvent", {json}); }

void NtModule::OnShowDialog(const std::string& title, const std::string& content, const std::string& ok,
                            const std::string& cancel, const std::string& callbackObjName,
                            const std::string& callbackObjFuncName) {
    NtModuleCall("ShowDialog", {title, content, ok, cancel, callbackObjName, callbackObjFuncName});
}

void NtModule::InstallApp(const std::string& filePath) {
    // The host call carries no argument, so the path has to be stored and saved before it is made.
    Preferences::SetString("apkpath", filePath);
    Preferences::Save();
    NtModuleCall("InstallApk");
}

void NtModule::OnGetProductData(const std::string& str) {
    Log::Info("---GetProductData---");
    NtModuleCall("GetProductData", {str});
}

void NtModule::StartBuyProduct(const std::string& json) {
    // The payment's order and role are not the log's to keep: only which product it is for.
    const std::optional<nlohmann::json> payment = TryReadJson(json);
    // The object check must come first, since value() throws on any other kind of JSON. Text that
    // is not a JSON object logs an empty product and still goes to the host.
    Log::Info("StartBuyProduct:{0}", payment && payment->is_object() ? payment->value("ProductId", "") : "");
    NtModuleCall("BuyProduct", {json});
}

void NtModule::OnSelectPhoto() { NtModuleCall("SelectPhoto"); }
void NtModule::OnSavePhoto(const std::string& path) { NtModuleCall("savePhoto", {path}); }
bool NtModule::checkPhotoPermission() { return NtModuleCall<bool>("checkPhotoPermission"); }
bool NtModule::checkRecordAudioPermission() { return NtModuleCall<bool>("checkRecordAudioPermission"); }
// 0 can mean an empty battery or a failed call.
float NtModule::OnGetBatteryLevel() { return NtModuleCall<float>("GetBatteryLevel"); }
float NtModule::OnGetSignalLevel() { return NtModuleCall<float>("GetSignalLevel"); }

bool NtModule::CheckInstalledDebuggerApp() {
    return std::ranges::count(HostServices::device->InstalledPackages(), kDebuggerPackage) > 0;
}

bool NtModule::checkIsEmulator() {
    const int32_t abi = GetCpuABI();
    // GetCpuABI does not go through NtModuleCall, so its HostError leaves this method too.
    Log::Info("cpu abi {0}", abi);
    return abi == kEmulatorAbi;
}

int32_t NtModule::GetCpuABI() {
    if (!HostServices::device) throw HostError("There is no entry point GetCpuABI");
    return HostServices::device->CpuAbi();
}

float NtModule::GetActivityBrightness() {
    const float window = HostServices::device->WindowBrightness();
    // A negative window value means that the window sets no brightness of its own, and the
    // system's value is scaled instead: 51 of 255 gives 0.2. A window value of 0 is a real setting
    // and is kept.
    return window >= 0 ? window : static_cast<float>(HostServices::device->SystemBrightness()) / kFullSystemBrightness;
}

void NtModule::SetActivityBrightness(float brightness) { HostServices::device->SetWindowBrightness(brightness); }
void NtModule::DoCopy(const std::string& str) { Application::SetClipboard(str); }

void NtModule::onSDKLoginSucess(const std::string& result) {
    // The result holds the credential, so only this label is logged.
    Log::Info("NtModule SDK:");
    const std::string session = MemberOf(result, "SessionID");
    // The answer is unwrapped twice: its SessionID member is itself JSON text, and the user id is
    // a member of that.
    const std::string userId = MemberOf(session, "userid");
    if (userId.empty()) {
        Log::Error("The host's login answer names no user");
        // Handlers of OnLogin have to compare the text with kFailed before they use it as a
        // session.
        return OnLogin(std::string(kFailed));
    }

    // Runs before OnLogin, so the connection knows the account by the time a login handler uses
    // it. The pointer is null until the client sets it.
    if (GiveAccount) GiveAccount(userId, session);
    // Set before the callback, so that a handler which calls AccountId() gets the new account.
    SessionID = session;
    OnLogin(session);
}

void NtModule::onLogout(const std::string& result) {
    Log::Info("NtModule logout");
    // Cleared first, so that logout handlers already find nobody signed in.
    SessionID.clear();
    OnLogout(result);
}

void NtModule::onSwitchAccount(const std::string& result) {
    Log::Info("NtModule SwitchAccount");
    // Leaves SessionID alone, unlike onLogout; handlers still find the session from before.
    OnSwitchAcount(result);
}

void NtModule::onExit() { Log::Info("NtModule exit"); }

void NtModule::onU8Result(const std::string& szCode) {
    // The component's own handlers come first, then the subscribers of the message key, who need
    // no reference to this component.
    OnU8Result(szCode);
    Messenger<std::string>::Broadcast("Key_MsgU8Result", szCode);
}
