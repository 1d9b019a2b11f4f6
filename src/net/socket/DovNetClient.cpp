/*
 * Puts a key exchange ahead of normal traffic. The first packet after a reset is read unscrambled
 * as the server's seeds, which give one key for each direction; later packets are unscrambled in
 * place before the base class passes them on.
 */
#include "net/socket/DovNetClient.h"

#include "net/records/SessionRecords.h"
#include "net/socket/DovEncipher.h"

void DovNetClient::SendPacket(ByteView payload) {
    // The scrambler writes in place, so it works on a copy and leaves the caller's payload alone.
    mScrambled.assign(payload.begin(), payload.end());
    DovEncipher::Ozr_EncodeBuf(mScrambled, mSendKey);
    NetClient::SendPacket(mScrambled);
}

void DovNetClient::OnPacketReceived(const PacketReceivedEventArgs& packet) {
    if (mConnectionState == ConnectionState::WaitSecurityKey) return AcceptSecurityKey(packet);
    DecodePacket(packet);
    NetClient::OnPacketReceived(packet);
}

void DovNetClient::OnConnectEnd(const ConnectEndEventArgs& result) {
    // Success is held back until the seeds have come, while a failure passes at once. Until then
    // the base's time limit keeps running.
    if (mConnectionState == ConnectionState::Normal || !result.Connected) NetClient::OnConnectEnd(result);
}

void DovNetClient::Reset() {
    NetClient::Reset();
    mConnectionState = ConnectionState::WaitSecurityKey;
    mRecvKey = mSendKey = 0;
}

void DovNetClient::AcceptSecurityKey(const PacketReceivedEventArgs& packet) {
    const auto seeds = Protocol::Read<ACCOUNT_BEGIN>(packet.PacketData);
    if (seeds.ProtocolType != ACCOUNT_BEGIN::kType || seeds.Mode != 0) throw Error("Accept security failed.");
    mSendKey = DovEncipher::NE_GETKEY(seeds.ClientKey);
    mRecvKey = DovEncipher::NE_GETKEY(seeds.ServerKey);
    // Has to precede `OnConnectEnd`, which would otherwise hold this success back too.
    mConnectionState = ConnectionState::Normal;
    OnConnectEnd({true});
}

void DovNetClient::DecodePacket(const PacketReceivedEventArgs& packet) const {
    DovEncipher::Ozr_DecodeBuf(packet.PacketData, mRecvKey);
}
