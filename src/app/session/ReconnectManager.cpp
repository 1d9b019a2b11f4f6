/*
 * Recovers from a lost connection, one logic tick at a time. Network events and SetShutDownReason
 * only flag the loss; LogicUpdate later clears the world, spaces out the attempts and decides when
 * to stop. The sequence ends in ReconnectEnd on success or in GiveUp on failure, and both reset
 * the shared state.
 */
#include "app/session/ReconnectManager.h"

#include "app/GameClient.h"
#include "app/StateManager.h"
#include "base/Log.h"
#include "core/GameUtils.h"
#include "core/MessengerKeyDefine.h"
#include "data/StringsMgr.h"
#include "map/LevelManager.h"
#include "net/DovNetAgent.h"
#include "tasks/cutscene/CutSceneMgr.h"
#include "ui/UIEvents.h"
#include "ui/UIManager.h"
#include "world/npc/NpcManager.h"
#include "world/objects/ObjManager.h"

namespace {

// InitMgr subscribes to this key and ShowDisconnectBox hands its text to the message box, so both
// must use the same one.
constexpr Symbol kDisconnectAnswer = MessengerKeyDefine::Key_MsgBoxDisconnect;

}  // namespace

bool ReconnectManager::InitMgr() {
    mSubscriptions.Add<>(MessengerKeyDefine::Key_NetDisconnect, {this, &ReconnectManager::OnDisconnect});
    mSubscriptions.Add<ConnectEndEventArgs>(MessengerKeyDefine::Key_NetConnect, {this, &ReconnectManager::OnConnect});
    mSubscriptions.Add<bool>(kDisconnectAnswer, {this, &ReconnectManager::OnMsgBoxDisconnect});
    ResetReconnetState();
    return true;
}

void ReconnectManager::UnInitMgr() { mSubscriptions.RemoveAll(); }

void ReconnectManager::ResetReconnetState() {
    // `mCanReconnect` is left alone, as it is a permission and not part of one recovery.
    isReconnect = mNeedProcessReconnect = false;
    mCurRetryCount = mCurRetryTime = 0;
    mShutdownReason = ShutdownReason::SHUTDOWN_REASON_Undefined;
}

void ReconnectManager::OnConnect(const ConnectEndEventArgs& result) {
    // A connection attempt that fails counts as a loss, which keeps the retries going.
    if (!result.Connected) OnDisconnect();
}

void ReconnectManager::SetShutDownReason(ShutdownReason reason) {
    mShutdownReason = reason;
    mNeedProcessReconnect = true;
    DovNetAgent::Instance()->Close();
}

void ReconnectManager::LogicUpdate() {
    // The flag stays set while a map loads or a cutscene plays, so the loss is dealt with on a
    // later tick.
    if (!mNeedProcessReconnect || LevelManager::Instance().isLoadingMap() ||
        (CutSceneMgr::Exists() && CutSceneMgr::Instance().IsPlaying()))
        return;
    if (!isReconnect && !BeginReconnecting()) return;

    using enum ShutdownReason;
    // After these two reasons no attempt is made at all.
    if (mShutdownReason == SHUTDOWN_REASON_Attach_Failed || mShutdownReason == SHUTDOWN_REASON_KickOut)
        ReconnectFailed();
    else if (mShutdownReason == SHUTDOWN_REASON_ClientReconnect)
        ReconnectReplace();
    else if (mCurRetryTime <= 0)
        OnMsgBoxReconnect(true);
    else
        --mCurRetryTime;
}

bool ReconnectManager::BeginReconnecting() {
    mCurRetryCount = 0;
    isReconnect = true;
    if (StateManager::Instance()->CurrentStateName() != "InGameState") {
        ShowDisconnectBox("G_LOGIN_RESULT_DISCONNECTED");
        return false;
    }
    // What belonged to the lost session is cleared before the first attempt. The hidden main UI is
    // shown again by ReconnectEnd.
    NpcManager::Instance().RemoveAll(true);
    ObjManager::Instance().RemoveAll();
    UIManager::Instance().CloseAllUI();
    Messenger<bool>::Broadcast(MessengerKeyDefine::Key_HideMainUI, true);
    return true;
}

// With `retryCount` at 3, counts 1 and 2 call Reconnect and count 3 gives up, so two attempts go
// out.
void ReconnectManager::OnMsgBoxReconnect(bool isOk) {
    if (!isOk)
        OnMsgBoxDisconnect(true);
    else if (++mCurRetryCount >= retryCount)
        ReconnectFailed();
    else
        Reconnect();
}

void ReconnectManager::Reconnect() {
    // Turns seconds into ticks, of which LogicUpdate takes off one per call: at 15 ticks a second,
    // 10 seconds make 150.
    mCurRetryTime = retryInterval * ToInt(GameUtils::FramePerSecondInServer);
    // With the network down the server's name may not resolve: that is a failed attempt like any other.
    Guarded("Reconnect", [] { DovNetAgent::Instance()->ReconnectGameServer(); });
    Messenger<bool>::Broadcast(MessengerKeyDefine::Key_NoticeReconnectState, true);
    UIManager::ShowConnectTips(StringsMgr::Get("G_RECONNECT"));
}

void ReconnectManager::GiveUp(std::string_view textKey) {
    DovNetAgent::Instance()->Close();
    // The reset follows Close, so a loss flagged while closing is cleared as well.
    ResetReconnetState();
    LevelManager::Instance().playerNewWorld = false;
    ShowDisconnectBox(textKey);
}

void ReconnectManager::ReconnectEnd() {
    // An attach outside a recovery changes nothing.
    if (!isReconnect) return;
    Messenger<bool>::Broadcast(MessengerKeyDefine::Key_HideMainUI, false);
    ResetReconnetState();
    LevelManager::Instance().playerNewWorld = true;
    UIManager::CloseConnectTips();
    Messenger<bool>::Broadcast(MessengerKeyDefine::Key_NoticeReconnectState, false);
}

void ReconnectManager::ShowDisconnectBox(std::string_view textKey) {
    UIManager::CloseConnectTips();
    UIManager::ShowMessageBox(StringsMgr::Get(textKey), std::string(kDisconnectAnswer.Text()), eMsgBtnType::Single);
}

void ReconnectManager::OnMsgBoxDisconnect(bool isOk) {
    if (isOk) GameClient::Instance()->OnBackToSelectSever();
}
