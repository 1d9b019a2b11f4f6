/*
 * Runs a TCP connection from repeated calls of `Poll` and cuts the incoming stream into packets.
 * `Connect` begins an attempt and `Poll` completes it; from then on a poll flushes the send ring,
 * fills the receive ring and raises an event for each whole packet. `Send` only queues. As a
 * listener may close or reconnect the client, state is settled before an event and asked for again
 * after it.
 */
#include "net/socket/NetClient.h"

#include "base/Format.h"
#include "engine/scene/Time.h"

void NetClient::Connect(const std::string& address, uint16_t port) {
    // Closing first means that an address which cannot be resolved leaves the client idle, not on
    // its old connection.
    Close();
    mSocket = Socket::Connect(address, port, mSendBuffer.Capacity());
    mState = State::Connecting;
    mGiveUpAt = Time::PreciseReal() + ConnectTimeLimit;
}

void NetClient::Close() {
    mSocket = {};
    mState = State::Idle;
    mGiveUpAt.reset();
    Reset();
}

void NetClient::Poll() {
    // A server that takes the connection and then says nothing, or too little, is given up as one that refused it.
    if (mGiveUpAt && Time::PreciseReal() > *mGiveUpAt) {
        Close();
        return OnConnectEnd({false});
    }
    if (IsConnecting()) FinishConnecting();
    if (!IsConnected()) return;
    const bool canWrite = mSendBuffer.Flush(mSocket);
    const bool canRead = mRecvBuffer.Fill(mSocket);
    // What came before the end is still due: it may tell why the server closed.
    ParsePacket();
    // A listener may have closed or reconnected the client during parsing; the old socket's
    // failure must not then end the new attempt.
    if (IsConnected() && !(canWrite && canRead)) LoseConnection();
}

void NetClient::Send(ByteView payload) {
    if (payload.empty()) throw ArgumentError("Size must greater than zero.");
    if (payload.size() > mSendBuffer.Capacity()) throw ArgumentError("Send buffer capacity insufficient for write.");
    SendPacket(payload);
}

void NetClient::Feed(ByteView stream) {
    mRecvBuffer.Write(stream);
    ParsePacket();
}

void NetClient::SendPacket(ByteView payload) {
    const size_t length = PacketHeaderLength + payload.size();
    if (length > BufferSize) throw ArgumentError(Format("Packet too large to send, at most {0}", BufferSize));
    // Room is checked for header and payload together, so a full ring throws before a header is
    // queued without its payload.
    mSendBuffer.RequireRoom(length);
    // The length goes low byte first and counts the header: a payload of 300 bytes gives 302, sent
    // as 0x2E 0x01.
    mSendBuffer.Write(std::array{static_cast<uint8_t>(length), static_cast<uint8_t>(length >> 8)});
    mSendBuffer.Write(payload);
}

void NetClient::ParsePacket() {
    if (mRecvBuffer.ContentLength() <= PacketHeaderLength) return;
    std::array<uint8_t, PacketHeaderLength> header;
    while (mRecvBuffer.Peek(header)) {
        const size_t length = header[0] | header[1] << 8;
        // No later byte could be told from a length.
        if (length < PacketHeaderLength) return LoseConnection();
        // The header was only peeked at, so an incomplete packet stays whole in the ring until
        // more bytes come.
        if (length > mRecvBuffer.ContentLength()) return;

        const std::span<uint8_t> payload = std::span(mPacket).first(length - PacketHeaderLength);
        // The packet leaves the ring before its event, so if a listener throws, the next parse
        // starts at the following packet.
        mRecvBuffer.Read(header);
        mRecvBuffer.Read(payload);
        OnPacketReceived({payload});
    }
}

void NetClient::OnConnectEnd(const ConnectEndEventArgs& result) {
    mGiveUpAt.reset();
    ConnectEnd(result);
}

void NetClient::Reset() {
    mRecvBuffer.Reset();
    mSendBuffer.Reset();
}

void NetClient::FinishConnecting() {
    const std::optional<bool> connected = mSocket.ConnectResult();
    if (!connected) return;
    if (*connected)
        mState = State::Connected;
    else
        Close();
    OnConnectEnd({*connected});
}

void NetClient::LoseConnection() {
    // Closing comes before the event, so that a listener can call `Connect` in it and keep the new
    // connection.
    Close();
    OnDisconnected();
}
