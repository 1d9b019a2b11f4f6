/*
 * Runs the start-up stage that loads scripts first, then configuration tables, icons and shaders.
 * OnEnter creates the script manager, and Update polls once per frame: it follows the scripts
 * until they are ready, starts the other loads once, then follows those. The next state is entered
 * only when everything waited for is there.
 */
#include "app/GameClient.h"
#include "app/GameInit.h"
#include "app/StateManager.h"
#include "app/screens/StartUpAlert.h"
#include "app/screens/UILoading.h"
#include "app/states/StartUpStates.h"
#include "assets/ShaderManager.h"
#include "core/MessengerKeyDefine.h"
#include "data/TableMgr.h"
#include "lua/LuaScriptMgr.h"
#include "ui/UIManager.h"
#include "ui/icons/DynamicAtlasMgr.h"

namespace {

/// The tables' bytes are fetched alongside the rest of the scripts.
constexpr float kScriptProgressForTables = 0.1f;
// The tables' share of the progress bar, added on top of the scripts' share.
constexpr float kTableProgressRatio = 0.6f;

}  // namespace

void LoadCfgState::OnEnter() {
    Log::Info(Name());
    SceneObject::Create("LuaScriptMgr", GameClient::Instance()->Owner())->AddComponent<LuaScriptMgr>();
    Messenger<bool>::Broadcast(MessengerKeyDefine::Key_LoadingState, true);
}

void LoadCfgState::Update() {
    if (!LuaScriptMgr::Instance()->IsInitialized()) return FollowScripts();
    // The exchange returns false just once, so the code below runs in a single frame and later
    // frames only follow the loading.
    if (std::exchange(mTableLoading, true)) return FollowTables();

    // Scripts that load within one frame never raise their progress.
    TableMgr::Instance().StartLoad();
    TableMgr::Instance().StartParseConfig();
    UIManager::Instance().InitBaseAtlas();
    DynamicAtlasMgr::Instance().LoadIconAsset();
    ShaderManager::Instance().LoadShaderBundle();
}

void LoadCfgState::FollowScripts() {
    const Ref<LuaScriptMgr> scripts = LuaScriptMgr::Instance();
    if (!scripts->StartError().empty()) return GameInit::Instance()->alert->Fail(scripts->StartError());
    UILoading::AnnounceProgress(scripts->FileLoadProgress() * mLuaLoadProgressRatio);
    // This repeats every frame past one tenth, and Update calls StartLoad again, so StartLoad has
    // to bear repeated calls.
    if (scripts->FileLoadProgress() > kScriptProgressForTables) TableMgr::Instance().StartLoad();
}

void LoadCfgState::FollowTables() {
    const TableMgr& tables = TableMgr::Instance();
    const Ref<StartUpAlert> alert = GameInit::Instance()->alert;
    // Half-loaded tables give the scripts' ratio plus 0.5 × 0.6, that is 0.3 more.
    UILoading::AnnounceTarget(mLuaLoadProgressRatio + tables.ForegroundProgress() * kTableProgressRatio);

    // Failure is checked first, since a failed load would otherwise be awaited forever.
    if (tables.HasFailed()) return alert->Fail(TableMgr::SettingBundleName);
    if (!tables.IsForegroundLoadFinish()) return alert->Await(TableMgr::SettingBundleName);
    if (!DynamicAtlasMgr::Instance().IsIconAssetLoadOver()) return alert->Await("icon1, icon2, icon3");
    if (!UIManager::CommonAtlas()) return alert->Await("ui/uicommonatlas");
    StateManager::Instance()->ChangeState("LoadNtModulState");
}
