/*
 * Prepares everything the client needs before its first state. `OnCreate` applies the edition
 * settings, sets up the UI, logging and resolution, and registers the object. `StartUp` then waits
 * for a network, adds the state manager and has the policy links read, after which
 * `EnterFirstState` opens the update state once. From then on `OnFrame` watches the screen size
 * and refits the cameras. `InitManyPath` collects web addresses from several sources, and the
 * first one to supply an address wins.
 */
#include "app/GameInit.h"

#include <nlohmann/json.hpp>

#include "app/SettingManager.h"
#include "app/StartUpComponent.h"
#include "app/StateManager.h"
#include "app/login/ServerLstMgr.h"
#include "app/screens/DamagedFiles.h"
#include "app/screens/ShippedFiles.h"
#include "app/screens/UILogo.h"
#include "assets/GlobalPath.h"
#include "base/Immortal.h"
#include "base/Json.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "base/reflect/Enums.h"
#include "chat/ChatManager.h"
#include "core/Messenger.h"
#include "core/Utils.h"
#include "core/defines/ClientConfig.h"
#include "core/defines/TagsLayers.h"
#include "core/sdk/NtModule.h"
#include "engine/bundle/SceneLoad.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"
#include "engine/render/Camera.h"
#include "engine/storage/Preferences.h"
#include "engine/web/WebRequest.h"
#include "host/HostServices.h"
#include "lua/JsonDocument.h"
#include "net/DovNetAgent.h"
#include "tools/debug/MyDebug.h"
#include "ui/ScreenInfo.h"
#include "ui/UIManager.h"
#include "widgets/WidgetRoot.h"

namespace {

using Json = nlohmann::json;

constexpr const char* kFirstScene = "Start";
// A device with exactly this much memory still counts as weak. The scale below applies to width
// and height alike, so 0.9 leaves about 81% of the pixels.
constexpr int32_t kWeakDeviceMegabytes = 4096;
constexpr float kWeakDeviceScale = 0.9f;

/// An enumerator by its name in any case; a number, which might name no level or kind at all, is refused.
template <class E>
E ParseEnumName(const std::string& text) {
    // Text that reads as a number, such as "3", is turned away before the enum parser could accept
    // it.
    if (TryParse<int64_t>(text)) throw FormatError(Format("\"{0}\" is no name", text));
    const E value = ParseEnum<E>(text, /*ignoreCase=*/true);
    // The value is turned back into its name and compared with the text, so "info" passes for
    // `Info`, but a result whose name differs from the text is refused.
    if (!Text::EqualsIgnoreCase(EnumName(value), text)) throw FormatError(Format("\"{0}\" is no name", text));
    return value;
}

template <class T>
void Override(const Json& settings, const char* key, T& value) {
    // A missing key keeps the default that the variable already holds. Each setting has its own
    // guarded call, labelled with its key; enums are read by name and other types by the JSON
    // library, which throws on a mismatched type.
    if (!settings.contains(key)) return;
    Guarded(Format("The edition setting {0}", key), [&] {
        if constexpr (std::is_enum_v<T>)
            value = ParseEnumName<T>(GameInit::GetJsonString(settings, key));
        else
            settings[key].get_to(value);
    });
}

// Given to `NtModule` as a callback. It reads the channel through `Instance()`, so it may run only
// after `OnCreate` has registered the object.
void GiveAccountToAgent(const std::string& userId, const std::string& session) {
    const Ref<DovNetAgent> agent = DovNetAgent::Instance();
    agent->Token = userId;
    agent->SDKExtra = session;
    agent->ChannelName = GameInit::Instance()->channelCode;
}

}  // namespace

Ref<GameInit> GameInit::Instance() { return Immortal<WeakRef<GameInit>>().Lock(); }

void GameInit::LoadFirstScene() {
    // The logo and the first-start notice come long before the settings load, and a processor that draws them with
    // the renderer's own samples and shadows pays several times over for what the settings would then take away.
    SettingManager::DrawFirstFrames();
    SceneLoad::Start(kFirstScene);
}

void GameInit::OnCreate() {
    ApplyConfiguration();
    ZebPack::GlobalPath::UseObfuscation = UseObfuscation;
    // Taken before the resolution is lowered at the end of this method. If that changes the size,
    // `OnFrame` notices the difference and refits the cameras.
    orgScreenWidth = Screen::Size().x;
    orgScreenHeight = Screen::Size().y;
    RootUI = mUIRoot->GetComponent<WidgetRoot>();
    ntModule = Owner()->AddComponent<NtModule>();
    NtModule::GiveAccount = &GiveAccountToAgent;
    Owner()->AddComponent<TagsLayers>();
    UIManager::Instance().InitUI(mUIRoot, mFont, mUICamera, mTopCamera, mMeshCamera);
    SetUpLogging();
    Screen::SetKeepAwake(true);
    // Until this line `Instance()` does not return this object, so the steps above must not depend
    // on it.
    Immortal<WeakRef<GameInit>>() = this;
    StartUpHost() = this;
    if (const std::optional<std::string>& aside = Preferences::SetAside())
        TellOfSetAsideFile(*aside, Preferences::IsSetAsideInPart());
    SetStartUpResolution();
    Owner()->KeepAcrossScenes();
}

void GameInit::ApplyConfiguration() {
    const Json& edition = ClientConfig::Section("edition");
    Override(edition, "sdkType", EditionSettings::sdkType);
    Override(edition, "editionType", editionType);
    Override(edition, "channelCode", channelCode);
    Override(edition, "tiShenChannelCode", tiShenChannelCode);
    Override(edition, "mVersion", mVersion);
    Override(edition, "ProtocolVersion", ProtocolVersion);
    Override(edition, "mEnableDebugLog", mEnableDebugLog);
    Override(edition, "DebugLogType", DebugLogType);
    Override(edition, "UseLocalResource", UseLocalResource);
    Override(edition, "UseSubPackage", UseSubPackage);
    Override(edition, "SubPackageSmallVer", SubPackageSmallVer);
    Override(edition, "UseGoogleAab", UseGoogleAab);
    Override(edition, "UseObfuscation", UseObfuscation);
    Override(edition, "customLogo", customLogo);
    Override(edition, "lowersResolution", lowersResolution);
    // The edition's own addresses are filled in before any later source is read, and so take
    // precedence over them.
    InitManyPath(edition);
    // Copied after all overrides, so the shared settings get the final values. A later change to
    // the members does not reach these copies.
    EditionSettings::ProtocolVersion = ProtocolVersion;
    EditionSettings::UseLocalResource = UseLocalResource;
    EditionSettings::UseSubPackage = UseSubPackage;
    EditionSettings::UseGoogleAab = UseGoogleAab;
    EditionSettings::LogsInformation = DebugLogType == LogLevel::Info;
}

void GameInit::SetUpLogging() {
    // The log itself stays on either way: its file is what a player sends when something went wrong.
    Log::SetEnabled(true);
    Log::SetLowestLevel(DebugLogType);
    // An earlier client kept the overlay's whole log among the preferences, whatever the edition.
    if (Preferences::Has(MyDebug::kSavedLogKey)) Preferences::Remove(MyDebug::kSavedLogKey);
    if (mEnableDebugLog) Owner()->AddComponent<MyDebug>();
}

Vector2 GameInit::StartUpResolution(Vector2 screen, bool isWeakDevice) {
    const Vector2 design(WidgetRoot::kDesignWidth, WidgetRoot::kDesignHeight);
    // A screen smaller than the design in either direction is returned unchanged, even on a weak
    // device; it is not enlarged.
    if (screen.x < design.x || screen.y < design.y) return screen;
    // The side that would fall short is pinned to the design and the other follows the screen's
    // shape. For a design of, say, 1280x720, a 2400x1080 screen is wider (2.22 against 1.78) and
    // becomes 1600x720, or 1440x648 on a weak device.
    const bool isWider = design.x / design.y < screen.x / screen.y;
    const Vector2 size =
        isWider ? Vector2(design.y * screen.x / screen.y, design.y) : Vector2(design.x, design.x * screen.y / screen.x);
    // Whole pixels, but a product that falls just short of one through rounding must not lose it.
    constexpr float kRoundingSlack = 0.001f;
    return glm::floor(size * (isWeakDevice ? kWeakDeviceScale : 1.0f) + kRoundingSlack);
}

void GameInit::SetStartUpResolution() {
    // Lowers the resolution at most once. The flag is set only when lowering is switched on,
    // because the first test ends the condition early.
    if (!lowersResolution || std::exchange(mIsSetLowerResolution, true)) return;
    // An emulator counts as weak whatever its memory, and is checked for only when memory alone
    // does not decide.
    const bool isWeak = SystemInfo::MemoryMegabytes() <= kWeakDeviceMegabytes || NtModule::checkIsEmulator();
    const Vector2 size = StartUpResolution(Screen::Size(), isWeak);
    Screen::SetResolution(ToInt(size.x), ToInt(size.y));
}

// Waits frame by frame for a network, with no time limit, so nothing below runs while the device
// is offline.
Routine GameInit::StartUp() {
    while (HostServices::device->Network() == Reachability::None) co_await NextFrame();
    // Must exist before the policy request, since the end of that request changes the state
    // through it.
    Owner()->AddComponent<StateManager>();
    RequestPrivacyPolicy();
    co_await NextFrame();
    FitCameras();
}

void GameInit::FitCameras() {
    const float zoom = ScreenInfo::Instance().Init();
    for (const Ref<Camera>& camera : {mUICamera, mTopCamera, mMeshCamera}) camera->orthographicSize = zoom;
}

void GameInit::RequestPrivacyPolicy() { StartRoutine(ReadPolicyLinks()); }

Routine GameInit::ReadPolicyLinks() {
    const Ref<WebRequest> request = WebRequest::Get(Utils::GetStreamingUrl("version.json"))->Send();
    co_await request->End();

    // Text that does not parse becomes a null value, for which `contains` is false, so both links
    // then keep what they had.
    const Json version = TryReadJson(WithoutLineBreaks(request->Text())).value_or(Json());
    if (!request->Succeeded() || !version.is_object())
        Log::Error("version.json cannot be read: {0}", request->Succeeded() ? "no JSON object" : request->Error());
    if (version.contains("PrivacyUrl")) PrivacyUrl = GetJsonString(version, "PrivacyUrl");
    if (version.contains("AgreementUrl")) AgreementUrl = GetJsonString(version, "AgreementUrl");
    // Set after a failed read as well, so a missing version.json does not hold up the start.
    mHasPolicyLinks = true;
    EnterFirstState();
}

void GameInit::EnterFirstState() {
    // A gate that may be tried repeatedly: it opens once, when the links have been dealt with and
    // the logo has no notice to show. The order matters, as the logo is not asked before the links
    // are in.
    if (mHasEnteredFirstState || !mHasPolicyLinks || (Logo && Logo->ShowNotice())) return;
    // Set before the change of state, so a call made during that change cannot enter a second
    // time.
    mHasEnteredFirstState = true;
    StateManager::Instance()->ChangeState("UpdateState");
}

void GameInit::OnFrame() {
    // The size is compared only once every `_ResolutionCheckInterval` frames, so a change may be
    // noticed a few frames late.
    if (++mResolutionCheckFrame < _ResolutionCheckInterval) return;
    mResolutionCheckFrame = 0;
    const Vector2 size = Screen::Size();
    if (size == Vector2(orgScreenWidth, orgScreenHeight)) return;

    Log::Info("Resolution change from {0}x{1} to {2}x{3}", orgScreenWidth, orgScreenHeight, size.x, size.y);
    // The new size is stored before listeners are told, so one change is reported once.
    orgScreenWidth = size.x;
    orgScreenHeight = size.y;
    FitCameras();
    Messenger<>::Broadcast(kResolutionChangeEvent);
}

void GameInit::CheckSuperDebugger() {
    if (!NtModule::CheckInstalledDebuggerApp()) return;
    IsSuperDebugger = true;
    mVersion = "9.9.9";
    Log::Error("Welcome SuperDebugger!");
}

void GameInit::SDKPlugInit() {
    if (mAnalyticsObject) mAnalyticsObject->SetActive(true);
}

std::string GameInit::GetJsonString(const Json& json, std::string_view key) { return JsonMemberText(json, key); }

void GameInit::InitManyPath(const Json& json) {
    ServerLstMgr& servers = ServerLstMgr::Instance();
    // The pairs hold references, so assigning to `address` below writes straight into the
    // managers' own fields, although the array is const.
    const std::pair<std::string_view, std::string&> addresses[] = {
        {"Url", servers.mhttpUrl},
        {"BakUrl", servers.mhttpUrlBak},
        {"Permission", servers.mPermissionPath},
        {"HeadPortraitUrl", servers.mHeadPortraitUrl},
        {"GMWJXUrl", servers.mGMWJXUrl},
        {"AnchorUrl", ChatManager::AnchorUrl},
    };
    for (const auto& [key, address] : addresses)
        if (address.empty()) address = GetJsonString(json, key);
}

// Writes the script-side document out as text and parses it again, so both kinds of input follow
// the same rule.
void GameInit::InitManyPath(const Ref<JsonDocument>& json) { InitManyPath(ReadJson(json->ToString())); }
