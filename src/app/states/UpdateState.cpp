/*
 * Keeps the logo up while resources are updated, then builds the root client and puts up the
 * loading screen. Update is a chain of gates tested again in each frame: update finished and logo
 * time over, InitSystem run, manifest read, loading screen requested, its picture shown. After the
 * last gate the updater names the next state and the logo is destroyed. The order matters, because
 * the asset requests need the managers that InitSystem creates and the manifest that one of them
 * reads.
 */
#include "actors/GameActorManager.h"
#include "actors/mounts/FlyMountObjManager.h"
#include "app/GameClient.h"
#include "app/GameInit.h"
#include "app/StateManager.h"
#include "app/download/GooglePlayAssetPackDownload.h"
#include "app/download/SubPackageDownloadProxy.h"
#include "app/screens/StartUpAlert.h"
#include "app/screens/UILoading.h"
#include "app/screens/UILogo.h"
#include "app/states/StartUpStates.h"
#include "assets/AssetBundleManager.h"
#include "assets/AssetLoadTool.h"
#include "assets/GlobalPath.h"
#include "assets/InstancePool.h"
#include "assets/ResourceManager.h"
#include "assets/update/ZebUpdater.h"
#include "chat/ChatBubbleMgr.h"
#include "combat/missiles/MissileObjManager.h"
#include "data/TableMgr.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Time.h"
#include "hud/portraits/HeadPortraitMgr.h"
#include "map/audio/AudioObjManager.h"
#include "net/DovNetAgent.h"
#include "tasks/cutscene/CutSceneMgr.h"
#include "ui/UIManager.h"
#include "ui/controls/AutoSetUITexture.h"
#include "widgets/text/WidgetLabel.h"

namespace {

constexpr float kLeastLogoSeconds = 1.5f;
constexpr std::string_view kLoadingBundle = "ui/uiloading";

// The fold over the comma operator adds the components from left to right, so the order of the
// template arguments is the order of creation.
template <class... Components>
void AddChild(const Ref<SceneObject>& parent, std::string name) {
    const Ref<SceneObject> child = SceneObject::Create(std::move(name), parent);
    (child->AddComponent<Components>(), ...);
}

/// The loading screen's bundle, and then that of its picture.
std::string AwaitedByLoadingScreen() {
    // The screen can be found once OnLoadingScreenLoaded has put it under the UI root; until then
    // its own bundle is what is awaited.
    const Ref<UILoading> screen = GameInit::Instance()->mUIRoot->Owner()->GetComponentInChildren<UILoading>();
    return screen ? screen->autoLoadTex->AbName : std::string(kLoadingBundle);
}

}  // namespace

void UpdateState::OnEnter() {
    Log::Info(Name());
    // nTime is a point in time, not a duration: entered at 10, the state may go on after 11.5,
    // even if the update is over at 10.8.
    nTime = Time::Now() + kLeastLogoSeconds;
    GameInit::Instance()->SDKPlugInit();
    GameInit::Instance()->Updater->CheckUpdate();
}

void UpdateState::Update() {
    const Ref<GameInit> startUp = GameInit::Instance();
    if (!startUp->Updater->CheckUpdateOver() || Time::Now() <= nTime) return;
    // AssetBundleManager is created by InitSystem, so the check for its manifest must stay below
    // this line.
    if (!std::exchange(initSystem, true)) return InitSystem();
    if (!AssetBundleManager::Instance().IsInitialized())
        return startUp->alert->Await(ZebPack::GlobalPath::abManifestName);

    if (!std::exchange(loadLoading, true)) {
        AssetLoadTool::Instance().LoadAsset(kLoadingBundle, "UILoading", &OnLoadingScreenLoaded);
        AddChild<AudioObjManager>(GameClient::Instance()->Owner(), "AudioObjMgr");
    }
    if (!loadingLoadOver) return startUp->alert->Await(AwaitedByLoadingScreen());

    StateManager::Instance()->ChangeState(startUp->Updater->ChangeState());
    if (startUp->Logo) DestroyLater(startUp->Logo->Owner());
}

void UpdateState::InitSystem() {
    const Ref<SceneObject> root = SceneObject::Create("GameClient");
    // LoginState loads its scene non-additively, which would otherwise take away the root and the
    // managers under it.
    root->KeepAcrossScenes();
    root->AddComponent<GameClient>();

    AddChild<AssetBundleManager, ResourceManager, AssetLoadTool, InstancePool>(root, "ResourceLoad");
    for (const char* bundle : {"task_publish.bundle", "map_publish.bundle", "sc.bundle"})
        AssetBundleManager::Instance().AddUnmanagedAbRef(bundle);

    const Ref<SceneObject> uiRoot = GameInit::Instance()->mUIRoot->Owner();
    AddChild<HeadPortraitMgr>(uiRoot, "headportrait");
    AddChild<ChatBubbleMgr>(uiRoot, "chatbubble");

    AddChild<CutSceneMgr>(root, "CutSceneMgr");
    AddChild<TableMgr>(root, "TableMgr");
    AddChild<DovNetAgent>(root, "Networking");
    AddChild<GameActorManager>(root, "GameActorMgr");
    AddChild<MissileObjManager>(root, "MissileObjMgr");
    AddChild<FlyMountObjManager>(root, "FlyMountObjManager");

    SubPackageDownloadProxy::Instance().LoadSubPackageTable();
    GooglePlayAssetPackDownload::Instance().LoadAabInfoTable();
}

void UpdateState::OnLoadingScreenLoaded(const Ref<AssetHolder>& holder) {
    const Ref<SceneObject> screen = Instantiate(holder->Asset.Cast<SceneObject>(), GameInit::Instance()->mUIRoot);
    screen->GetTransform()->ResetLocal();
    screen->SetName(holder->Asset->Name());
    // Hidden labels are included, as they would otherwise lack the font when they are shown later.
    for (const Ref<WidgetLabel>& label : screen->GetComponentsInChildren<WidgetLabel>(Hidden::Include))
        label->SetFont(UIManager::Instance().Font);
}
