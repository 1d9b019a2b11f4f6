#pragma once

#include <functional>

#include "net/records/Protocol.h"
#include "net/socket/Socket.h"

namespace sandbox {

/// How a server lets its bytes out.
struct Delivery {
    /// For each connection; 1 splits everything as far as it goes.
    size_t bytesPerPump = SIZE_MAX;
    /// While set, nothing leaves.
    bool held = false;
};

/// A server's end of one connection. It opens with the seed packet, and scrambles all that follows.
class Link {
public:
    Link(Socket socket, uint32_t clientSeed, uint32_t serverSeed);
    virtual ~Link() = default;

    /// One record in a packet of its own.
    void Send(Protocol& record) { SendPacket(record.ToBytes()); }
    void Send(Protocol&& record) { Send(record); }
    /// Any payload, framed and scrambled.
    void SendPacket(ByteView payload);
    /// Bytes as they are, with no frame.
    void SendRaw(ByteView stream);

    /// Closes once what is queued has left.
    void Close() { mIsClosing = true; }
    /// Closes at once.
    void Drop() { mSocket = {}; }
    bool IsOpen() const { return mSocket && !mIsClosing; }
    bool IsGone() const { return !mSocket; }

    /// Sees every payload that `SendPacket` is given, before it is scrambled.
    std::function<void(ByteView payload)> onSendPacket;

    /// Hands over each whole packet that has come, unscrambled.
    void Receive(const std::function<void(ByteView)>& handle);
    void Flush(const Delivery& delivery);

private:
    void Frame(ByteView payload);

    Socket mSocket;
    uint32_t mReceiveKey;
    uint32_t mSendKey;
    Bytes mIncoming;
    Bytes mOutgoing;
    bool mIsClosing = false;
};

}  // namespace sandbox
