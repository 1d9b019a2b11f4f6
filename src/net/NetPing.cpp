/*
 * Watches the game connection by alternating between two clocks: time since the last contact, and
 * time since an unanswered ping. A connect event or a ping from the server arms the watch, and
 * each fixed step then checks the clocks. Long silence sends a ping, and a ping left unanswered
 * broadcasts the loss. Any contact noted in between returns to the first clock.
 */
#include "net/NetPing.h"

#include "base/Log.h"
#include "core/MessengerKeyDefine.h"
#include "engine/scene/Time.h"
#include "net/DovGameServerProtocolHandler.h"
#include "net/ProtoPoolBase.h"
#include "proto/kprotocol.pb.h"

namespace {

using ConnectionState = DovNetAgent::ConnectionState;
using Kprotocol::PING_COMMAND;

// A round trip of 0.08 s shows as 40 ms.
constexpr float kOneWayMillisecondsPerSecond = 1000 * 0.5f;

// An unset time has never passed, so only the clock in use can fire.
bool HasPassed(float seconds, std::optional<double> since) {
    return since && Time::PreciseReal() - *since > static_cast<double>(seconds);
}

}  // namespace

void NetPing::OnActivate() {
    mPingEnabled = false;
    mHandlers = DovNetAgent::Instance()->GameServerProtocolHandler;
    mHandlers->AddHandler(S2CProto::s2c_serverping, {this, &NetPing::OnGameServerPing}, typeid(PING_COMMAND),
                          std::make_unique<ProtoPoolBase<PING_COMMAND>>());
    mHandlers->AddHandler(S2CProto::s2c_replyclientping, {this, &NetPing::OnGameServerReplyPing});
    mSubscriptions.Add<>(MessengerKeyDefine::Key_NetDisconnect, {this, &NetPing::DisconnectNotByPing});
    mSubscriptions.Add<ConnectEndEventArgs>(MessengerKeyDefine::Key_NetConnect, {this, &NetPing::OnConnected});
}

void NetPing::OnDeactivate() {
    mPingEnabled = false;
    mSubscriptions.RemoveAll();
    // The handlers are held weakly and may be gone by now.
    if (!mHandlers) return;
    mHandlers->RemoveHandler(S2CProto::s2c_serverping);
    mHandlers->RemoveHandler(S2CProto::s2c_replyclientping);
}

void NetPing::OnFixedStep() {
    if (!IsWatching()) return;
    // After the last contact, a ping goes out once 30 s have passed and the loss is declared over
    // 5 s later, so after some 35 s. A ping sent here starts its wait anew, so the next check
    // cannot fire in the same step.
    if (HasPassed(MaxPingInterval, mLastContactTime)) PingServer();
    if (HasPassed(MaxWaitServerReplyTime, mLastPingServerTime)) Disconnect();
}

// On resuming, a contact 8 s old brings a ping at once, one 3 s old does not. While an answer is
// awaited the contact time is unset and counts as 0, which lets the ping through.
void NetPing::OnPause(bool paused) {
    // An answer that was awaited before the pause gets its full time again.
    if (!paused && IsWatching() && HasPassed(MaxWaitServerReplyTime, mLastContactTime.value_or(0))) PingServer();
}

void NetPing::PingServer() {
    if (!DovNetAgent::Instance()->Send(DovProtocol(C2SProto::c2s_clientping))) return Disconnect();
    mLastContactTime.reset();
    mLastPingServerTime = Time::PreciseReal();
}

void NetPing::Disconnect() {
    // Cleared before the broadcast, so that later steps do not declare the same loss again.
    mPingEnabled = false;
    Ping = std::numeric_limits<float>::infinity();
    Log::Warning("NetPing disconnected.");
    Messenger<>::Broadcast(MessengerKeyDefine::Key_NetDisconnect);
}

void NetPing::OnConnected(const ConnectEndEventArgs& result) {
    NoteContact();
    // Gateway connections are not watched. The agent is still in WaitGameServer here, so
    // IsWatching stays false until it has moved on to GameServer.
    if (result.Connected && DovNetAgent::Instance()->NetConnectionState == ConnectionState::WaitGameServer) Arm();
}

void NetPing::OnGameServerPing(ByteView body) {
    Arm();
    // The content is not used, but a malformed body throws here, before a reply goes out.
    ProtoFactory::Read<PING_COMMAND>(body);
    if (DovNetAgent::Instance()->Send(DovProtocol(C2SProto::c2s_replyserverping)))
        NoteContact();
    else
        Disconnect();
}

void NetPing::OnGameServerReplyPing(ByteView body) {
    const auto sentAt = static_cast<float>(ProtoFactory::Read<PING_COMMAND>(body)->time());
    // This needs time() to be in seconds of the client's own Time::Real clock.
    Ping = (Time::Real() - sentAt) * kOneWayMillisecondsPerSecond;
    NoteContact();
}

void NetPing::Arm() {
    CurConnectState = ConnectionState::GameServer;
    mPingEnabled = true;
}

bool NetPing::IsWatching() const {
    // A connection that is only simulated, as when recorded traffic is played, has no socket to lose: its silence,
    // such as a paused replay, is not a loss.
    const Ref<DovNetAgent> agent = DovNetAgent::Instance();
    return mPingEnabled && agent->NetConnectionState == CurConnectState && agent->IsConnected();
}

void NetPing::NoteContact() {
    mLastContactTime = Time::PreciseReal();
    mLastPingServerTime.reset();
}
