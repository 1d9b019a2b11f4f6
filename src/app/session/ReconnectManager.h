#pragma once

#include "core/Messenger.h"
#include "core/managers/ManagerBasic.h"
#include "net/socket/NetEvents.h"

/// Why a game server closes a connection.
enum class ShutdownReason : uint32_t {
    SHUTDOWN_REASON_Undefined = 0,
    SHUTDOWN_REASON_ExchangeFailed = 1,
    SHUTDOWN_REASON_Flusherror = 2,
    SHUTDOWN_REASON_Invalid_protocol = 3,
    SHUTDOWN_REASON_NoPingResponse = 4,
    SHUTDOWN_REASON_Non_login = 5,
    SHUTDOWN_REASON_Exchange_TimeOut = 6,
    SHUTDOWN_REASON_Invalid_Ping = 7,
    SHUTDOWN_REASON_Invalid_Ping2 = 8,
    SHUTDOWN_REASON_Attach_Failed = 9,
    SHUTDOWN_REASON_DB_Failed = 10,
    SHUTDOWN_REASON_Offline = 11,
    SHUTDOWN_REASON_Recv = 12,
    SHUTDOWN_REASON_Too_Many = 13,
    SHUTDOWN_REASON_Exchange = 14,
    SHUTDOWN_REASON_ClientReconnect = 15,
    SHUTDOWN_REASON_Detach = 16,
    SHUTDOWN_REASON_KickOut = 17,
    SHUTDOWN_REASON_NUM = 18,
};

/// Brings the player back to the same game server, with the same ticket, after the connection is lost.
class REFLECTED ReconnectManager final : public Manager<ReconnectManager> {
public:
    /// The attempt at which it gives up, and the seconds that each one before it is allowed.
    static constexpr int32_t retryCount = 3;
    static constexpr int32_t retryInterval = 10;

    /// The next login end is that of a reconnection.
    bool isReconnect = false;

    bool InitMgr() override;
    void UnInitMgr() override;
    void LogicUpdate() override;
    void OnLogout() override { ResetReconnetState(); }

    bool CanReconnect() const { return mCanReconnect; }
    void SetCanReconnect(bool can) { mCanReconnect = can; }
    /// Closes the connection, and deals with the loss even where reconnecting is forbidden.
    void SetShutDownReason(ShutdownReason reason);
    /// The server has finished the attach.
    void ReconnectEnd();
    void ResetReconnetState();

    /// Makes the next attempt, or leaves for the server list.
    void OnMsgBoxReconnect(bool isOk);
    /// Its one button leaves for the server list.
    static void ShowDisconnectBox(std::string_view textKey);

private:
    void OnDisconnect() { mNeedProcessReconnect |= mCanReconnect; }
    void OnConnect(const ConnectEndEventArgs& result);
    void OnMsgBoxDisconnect(bool isOk);

    /// False when the loss came outside the world.
    bool BeginReconnecting();
    void Reconnect();
    void ReconnectFailed() { GiveUp("G_RECONNETMSG_0"); }
    void ReconnectReplace() { GiveUp("G_RECONNETMSG_5"); }
    void GiveUp(std::string_view textKey);

    Subscriptions mSubscriptions;
    int32_t mCurRetryCount = 0;
    /// Logic ticks.
    int32_t mCurRetryTime = 0;
    bool mCanReconnect = false;
    bool mNeedProcessReconnect = false;
    ShutdownReason mShutdownReason = ShutdownReason::SHUTDOWN_REASON_Undefined;
};
