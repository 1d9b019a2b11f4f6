/*
 * Turns a socket's byte stream into packets and back. Outgoing payloads are scrambled, framed and
 * queued until `Flush`; incoming bytes gather until `Receive` can cut whole packets from them.
 * Each direction has its own key, made from its own seed.
 */
#include "sandbox/Link.h"

#include "net/records/SessionRecords.h"
#include "net/socket/DovEncipher.h"

namespace sandbox {

namespace {
constexpr size_t kLengthSize = sizeof(uint16_t);
}

Link::Link(Socket socket, uint32_t clientSeed, uint32_t serverSeed)
    : mSocket(std::move(socket)),
      mReceiveKey(DovEncipher::NE_GETKEY(clientSeed)),
      mSendKey(DovEncipher::NE_GETKEY(serverSeed)) {
    // Goes through `Frame`, not `SendPacket`: the client needs these seeds before it can
    // unscramble anything.
    ACCOUNT_BEGIN seeds;
    seeds.ClientKey = clientSeed;
    seeds.ServerKey = serverSeed;
    Frame(seeds.ToBytes());
}

void Link::SendPacket(ByteView payload) {
    if (onSendPacket) onSendPacket(payload);
    Bytes scrambled(payload.begin(), payload.end());
    DovEncipher::Ozr_EncodeBuf(scrambled, mSendKey);
    Frame(scrambled);
}

void Link::SendRaw(ByteView stream) {
    if (IsOpen()) mOutgoing.insert(mOutgoing.end(), stream.begin(), stream.end());
}

// The length counts its own two bytes: a payload of 5 is sent with the length 7.
void Link::Frame(ByteView payload) {
    std::array<uint8_t, kLengthSize> length;
    PacketEncoder(length).Pack(CheckedCast<uint16_t>(kLengthSize + payload.size()));
    SendRaw(length);
    SendRaw(payload);
}

void Link::Receive(const std::function<void(ByteView)>& handle) {
    std::array<uint8_t, 4096> chunk;
    int32_t count = 0;
    while (mSocket && (count = mSocket.Receive(chunk)) > 0)
        mIncoming.insert(mIncoming.end(), chunk.begin(), chunk.begin() + count);

    // Checked again for each packet, since `handle` may close the link; what is left is then not
    // handed over.
    while (IsOpen() && mIncoming.size() >= kLengthSize) {
        const size_t length = PacketDecoder(mIncoming).UnpackUShort();
        if (length <= kLengthSize) return Drop();
        if (length > mIncoming.size()) break;
        Bytes packet(mIncoming.begin() + kLengthSize, mIncoming.begin() + length);
        mIncoming.erase(mIncoming.begin(), mIncoming.begin() + length);
        DovEncipher::Ozr_DecodeBuf(packet, mReceiveKey);
        handle(packet);
    }
    // Only now, so that packets which came whole before the break are still handled.
    if (count == Socket::kBroken) Drop();
}

void Link::Flush(const Delivery& delivery) {
    if (!mSocket || delivery.held) return;
    if (!mOutgoing.empty()) {
        const int32_t sent = mSocket.Send(ByteView(mOutgoing).first(std::min(mOutgoing.size(), delivery.bytesPerPump)));
        if (sent == Socket::kBroken) return Drop();
        // A send may take only a part; the rest waits for the next flush.
        mOutgoing.erase(mOutgoing.begin(), mOutgoing.begin() + sent);
    }
    if (mIsClosing && mOutgoing.empty()) Drop();
}

}  // namespace sandbox
