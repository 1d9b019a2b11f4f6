#pragma once

#include <optional>

#include "core/Messenger.h"
#include "engine/scene/Component.h"
#include "net/DovNetAgent.h"

/// Notices a game server that has gone silent without the socket saying so. It goes by real time.
class NetPing final : public Component {
public:
    /// Seconds of silence before the client pings, and seconds that it then waits.
    static constexpr float MaxPingInterval = 30;
    static constexpr float MaxWaitServerReplyTime = 5;

    /// Half the last round trip, in milliseconds; infinite after a loss.
    float Ping = 0;
    DovNetAgent::ConnectionState CurConnectState = DovNetAgent::ConnectionState::Idle;

    void PingServer();
    /// Declares the connection lost; closing it is left to the listeners of "Key_NetDisconnect".
    void Disconnect();

private:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnFixedStep() override;
    void OnPause(bool paused) override;

    void OnConnected(const ConnectEndEventArgs& result);
    void DisconnectNotByPing() { mPingEnabled = false; }
    void OnGameServerPing(ByteView body);
    void OnGameServerReplyPing(ByteView body);

    void Arm();
    bool IsWatching() const;
    void NoteContact();

    Subscriptions mSubscriptions;
    WeakRef<DovGameServerProtocolHandler> mHandlers;
    bool mPingEnabled = false;
    /// At most one is set: when the server was last heard, or since when its answer is awaited.
    std::optional<double> mLastContactTime;
    std::optional<double> mLastPingServerTime;
};
