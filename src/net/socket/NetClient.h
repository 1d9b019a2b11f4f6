#pragma once

#include <optional>

#include "base/Delegate.h"
#include "net/socket/NetEvents.h"
#include "net/socket/RingBuffer.h"
#include "net/socket/Socket.h"

/// A polled TCP client that puts a two-byte length, which counts itself, before each payload.
/// A listener may close the client, or connect it anew, from inside any event.
class NetClient : public Object {
public:
    static constexpr size_t BufferSize = 65535;
    static constexpr size_t PacketHeaderLength = 2;
    /// Real seconds that a connection may take to be made; then it fails as a refused one does.
    static constexpr double ConnectTimeLimit = 10;

    Callback<ConnectEndEventArgs> ConnectEnd;
    Callback<PacketReceivedEventArgs> PacketReceived;
    /// The peer closed, or the link failed. The client is closed by then.
    Callback<> Disconnected;

    /// Begins an attempt to reach a numeric address, in place of any present connection.
    void Connect(const std::string& address, uint16_t port);
    /// Drops what is queued either way, and raises no event.
    void Close();
    /// Does all the socket's work, and never waits. An error from a listener leaves the later packets for next time.
    void Poll();
    /// Queues a payload for the next poll.
    void Send(ByteView payload);
    /// Takes bytes as if the socket had delivered them.
    void Feed(ByteView stream);

    bool IsConnecting() const { return mState == State::Connecting; }
    bool IsConnected() const { return mState == State::Connected; }

protected:
    virtual void SendPacket(ByteView payload);
    virtual void ParsePacket();
    virtual void OnPacketReceived(const PacketReceivedEventArgs& packet) { PacketReceived(packet); }
    /// A connection is made once this says so, which a subclass may hold back.
    virtual void OnConnectEnd(const ConnectEndEventArgs& result);
    virtual void Reset();
    virtual void OnDisconnected() { Disconnected(); }

private:
    enum class State { Idle, Connecting, Connected };

    void FinishConnecting();
    void LoseConnection();

    NetRingBuffer mRecvBuffer{2 * BufferSize};
    NetRingBuffer mSendBuffer{2 * BufferSize};
    Bytes mPacket = Bytes(BufferSize);
    Socket mSocket;
    State mState = State::Idle;
    std::optional<double> mGiveUpAt;
};
