/*
 * Carries a session from the chosen server to the world. EnterGameState waits for the tables and
 * connects; a failure there closes the tip and goes back to the login. ChooseRoleState loads the
 * role stage, holds the loading screen until the role window is open, and moves on to the world
 * when the current player has been synced. Both subscribe to network messages on entry and drop
 * them on leaving, so that a state left behind no longer reacts to them.
 */
#include "app/states/SessionStates.h"

#include "app/GameClient.h"
#include "app/GameInit.h"
#include "app/StateManager.h"
#include "app/login/GameLogin.h"
#include "app/login/ServerLstMgr.h"
#include "app/role/ChooseRoleManager.h"
#include "app/role/ChooseRoleStage.h"
#include "app/screens/StartUpAlert.h"
#include "app/session/ReconnectManager.h"
#include "core/MessengerKeyDefine.h"
#include "core/sdk/NtModule.h"
#include "data/StringsMgr.h"
#include "data/TableMgr.h"
#include "engine/render/RenderSettings.h"
#include "host/HostServices.h"
#include "map/LevelManager.h"
#include "map/audio/AudioManager.h"
#include "ui/UIManager.h"
#include "world/WorldEvents.h"
#include "world/player/Player.h"

namespace {

constexpr int32_t kRoleMusic = 9;
constexpr const char* kWaitKey = "ChooseRole";

/// What still keeps the role window from showing.
std::string AwaitedByRoleChoice() {
    // Goes by the order in which things become available: without a stage the scene is named, then
    // a presentation that is still awaited, and last the window itself.
    const Ref<ChooseRoleStage> stage = ChooseRoleStage::Instance();
    if (!stage) return ChooseRoleState::SCENENAME;
    const std::string presentation = stage->AwaitedPresentation();
    return presentation.empty() ? ChooseRoleState::UINAME : presentation;
}

}  // namespace

void EnterGameState::OnEnter() {
    Log::Info("4.EnterGameState");
    // Subscribed before Connect, which may run further down in this same call, so that no result
    // arrives unheard.
    mSubscriptions.Add<ConnectEndEventArgs>(MessengerKeyDefine::Key_NetConnect, {this, &EnterGameState::OnNetConnect});
    // A gateway that hangs up before the role list has failed too.
    mSubscriptions.Add(MessengerKeyDefine::Key_NetDisconnect, {this, &EnterGameState::GiveUp});
    UIManager::ShowConnectTips(StringsMgr::Get("G_RECONNETMSG_3"));
    mStage = Stage::AwaitingTables;
    if (TableMgr::Instance().IsFinish()) Connect();
    ServerLstMgr::Instance().WriteLastLoginInfo();
}

void EnterGameState::Update() {
    if (mStage == Stage::AwaitingTables && TableMgr::Instance().IsFinish()) Connect();
    if (mStage == Stage::Failed) GiveUp();
}

void EnterGameState::OnAbandon() {
    OnExit();
    UIManager::CloseConnectTips();
}

// A failure is just recorded here and Update acts on it. Connect can run inside OnEnter, and this
// way the state does not change in the middle of being entered.
void EnterGameState::Connect() {
    const bool hasBegun =
        Guarded("Connect gateway failed.", [] { GameClient::Instance()->gameLogin()->DovNetLogin(); });
    mStage = hasBegun ? Stage::Connecting : Stage::Failed;
}

// A good connection ends the tip but not the state; the disconnect handler stays subscribed until
// OnExit.
void EnterGameState::OnNetConnect(const ConnectEndEventArgs& result) {
    if (result.Connected)
        UIManager::CloseConnectTips();
    else
        GiveUp();
}

void EnterGameState::GiveUp() {
    UIManager::CloseConnectTips();
    UIManager::PushScreenTip(StringsMgr::Get("G_LOGIN_RESULT_CONNECTFAILED"));
    StateManager::Instance()->ChangeState("LoginState");
}

void ChooseRoleState::OnEnter() {
    UIManager::Instance().CloseUI("UILogin");
    mIsUIReady = false;
    LevelManager::Instance().LoadLevelScene(SCENENAME);
    LevelManager::RegistWaitLoading(kWaitKey);
    mSubscriptions.Add(MessengerKeyDefine::Key_OnSyncCurPlayer, {this, &ChooseRoleState::OnSyncCurPlayer});
    mSubscriptions.Add<ConnectEndEventArgs>(MessengerKeyDefine::Key_NetConnect, {this, &ChooseRoleState::OnNetConnect});
    mSubscriptions.Add(MessengerKeyDefine::Key_NetDisconnect, {this, &ChooseRoleState::OnNetDisconnect});
    HostServices::analytics->Track("EnterChooseRole");
    RenderQuality::Current().shadows = true;
}

void ChooseRoleState::Update() {
    if (LevelManager::Instance().isLoadingMap() && !UIManager::Instance().IsOpen(UINAME))
        GameInit::Instance()->alert->Await(AwaitedByRoleChoice());
    if (!ChooseRoleManager::Instance().AllActsIsReady()) return;
    // The first pass with the acts ready opens the window; later passes release the key, and not
    // before the window is open. Releasing it at once could uncover a stage without its window.
    if (!std::exchange(mIsUIReady, true)) {
        AudioManager::Instance().Play(kRoleMusic, KE_AUDIO_PLAYTYPE::emAUDIO_PLAYTYPE_NONE);
        UIManager::Instance().OpenUI(UINAME);
    } else if (UIManager::Instance().IsOpen(UINAME)) {
        LevelManager::UnRegistWaitLoading(kWaitKey);
    }
}

void ChooseRoleState::OnExit() {
    UIManager::Instance().CloseUI(UINAME);
    ChooseRoleManager::Instance().Clear();
    OnAbandon();
    RenderQuality::Current().shadows = false;
}

void ChooseRoleState::OnAbandon() {
    mSubscriptions.RemoveAll();
    // Left before the stage was ready, the key would hold the loading screen for ever.
    LevelManager::UnRegistWaitLoading(kWaitKey);
}

// Player::me() is dereferenced, so the message has to come after the player exists. The account is
// written before the state changes.
void ChooseRoleState::OnSyncCurPlayer() {
    const RememberedAccount account{NtModule::AccountId(), GameClient::Instance()->gameLogin()->MyPassword()};
    account.Write(static_cast<int32_t>(Player::me()->GetFactionId()));
    StateManager::Instance()->ChangeState("InGameState");
}

// LoginState clears the reconnect flag on entry, so a connection that fails before the flag is set
// again brings up the box.
void ChooseRoleState::OnNetConnect(const ConnectEndEventArgs& result) {
    if (!result.Connected) OnNetDisconnect();
}

void ChooseRoleState::OnNetDisconnect() {
    // Until a game server has answered, nothing else tells the player why the window's buttons do nothing.
    if (!ReconnectManager::Instance().CanReconnect())
        ReconnectManager::ShowDisconnectBox("G_LOGIN_RESULT_DISCONNECTED");
}

void InGameState::OnEnter() { UIManager::CloseConnectTips(); }
