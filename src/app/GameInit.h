#pragma once

#include <nlohmann/json_fwd.hpp>

#include "base/Log.h"
#include "base/Math.h"
#include "core/defines/ClientConfig.h"
#include "core/defines/SdkType.h"
#include "engine/scene/Component.h"

class Camera;
class JsonDocument;
class NtModule;
class StartUpAlert;
class UILogo;
class UIPrivacyPolicy;
class WidgetFont;
class WidgetRoot;
class ZebUpdater;

/// The start-up component of the first scene. It lives as long as the process, and holds the settings of the edition;
/// the "edition" section of the client's configuration may replace what the scene sets.
class GameInit final : public Component {
public:
    static constexpr int32_t kDefaultProtocolVersion = EditionSettings::kDefaultProtocolVersion;
    static constexpr int32_t _ResolutionCheckInterval = 30;

    /// Empty until the first scene has been created.
    static Ref<GameInit> Instance();
    /// Starts the client: the first scene is built in, and comes up within two frames.
    NOT_REFLECTED static void LoadFirstScene();

    Ref<Transform> mUIRoot;
    Ref<WidgetRoot> RootUI;
    Ref<WidgetFont> mFont;
    Ref<Camera> mUICamera, mTopCamera, mMeshCamera;
    Ref<Camera> mainCamera;
    Ref<NtModule> ntModule;
    Ref<UILogo> Logo;
    Ref<UIPrivacyPolicy> policyUI;
    Ref<ZebUpdater> Updater;
    Ref<StartUpAlert> alert;
    Ref<SceneObject> mAnalyticsObject;

    EditionType editionType = EditionType::LAN;
    std::string channelCode = "vo_internal";
    /// Takes the channel code's place in review mode.
    std::string tiShenChannelCode = "303333010";
    std::string mVersion = "1.1.0";
    /// Sent to the gateway at sign-in.
    int32_t ProtocolVersion = kDefaultProtocolVersion;
    std::string PrivacyUrl = "1";
    std::string AgreementUrl = "2";

    /// Developer mode.
    bool IsSuperDebugger = false;
    /// The debug log's overlay and window, which a player must not reach: only an edition for developers sets it.
    bool mEnableDebugLog = false;
    LogLevel DebugLogType = LogLevel::Info;
    bool UseLocalResource = false;
    bool UseSubPackage = false;
    bool SubPackageSmallVer = false;
    bool UseGoogleAab = false;
    bool UseObfuscation = false;
    bool customLogo = false;
    /// Lets start-up lower the resolution of a large screen. Off, a window keeps the size that the player gave it.
    bool lowersResolution = false;

    float orgScreenWidth = 0;
    float orgScreenHeight = 0;

    /// Switches to developer mode when the developer's tool is installed.
    void CheckSuperDebugger();
    void SDKPlugInit();
    /// Reads the links of the local version file, and then enters the first state unless one has been entered.
    void RequestPrivacyPolicy();
    /// Enters "UpdateState", once, as soon as the state stack is there and the first-run notice is agreed to.
    void EnterFirstState();

    /// Fills those web addresses that are still empty.
    NOT_REFLECTED void InitManyPath(const nlohmann::json& json);
    void InitManyPath(const Ref<JsonDocument>& json);
    /// A member as text; empty when there is none, or it is an object or a list.
    NOT_REFLECTED static std::string GetJsonString(const nlohmann::json& json, std::string_view key);

    /// The size at which a screen of that size is drawn when the resolution is lowered.
    static Vector2 StartUpResolution(Vector2 screen, bool isWeakDevice);

private:
    void OnCreate() override;
    void OnStart() override { StartRoutine(StartUp()); }
    void OnFrame() override;

    void ApplyConfiguration();
    void SetUpLogging();
    void SetStartUpResolution();
    void FitCameras();
    Routine StartUp();
    Routine ReadPolicyLinks();

    bool mIsSetLowerResolution = false;
    int32_t mResolutionCheckFrame = 0;
    bool mHasPolicyLinks = false;
    bool mHasEnteredFirstState = false;
};
