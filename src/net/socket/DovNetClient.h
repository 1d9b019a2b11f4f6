#pragma once

#include "net/socket/NetClient.h"

/// A client that scrambles its payloads. A connection counts as made only once the server's seeds have come.
class DovNetClient final : public NetClient {
private:
    enum class ConnectionState { WaitSecurityKey, Normal };

    void SendPacket(ByteView payload) override;
    void OnPacketReceived(const PacketReceivedEventArgs& packet) override;
    void OnConnectEnd(const ConnectEndEventArgs& result) override;
    void Reset() override;

    void AcceptSecurityKey(const PacketReceivedEventArgs& packet);
    void DecodePacket(const PacketReceivedEventArgs& packet) const;

    Bytes mScrambled;
    ConnectionState mConnectionState = ConnectionState::WaitSecurityKey;
    uint32_t mRecvKey = 0;
    uint32_t mSendKey = 0;
};
