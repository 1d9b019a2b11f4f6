/*
 * Keeps a byte queue in fixed storage, described by the index of the oldest byte and a length. The
 * filled and the free part can each wrap past the end, so copies go run by run. The socket
 * transfers work on the same runs directly, with no buffer in between.
 */
#include "net/socket/RingBuffer.h"

#include <algorithm>

#include "base/Errors.h"
#include "net/socket/Socket.h"

void RingBuffer::Write(ByteView source) {
    if (source.empty()) throw ArgumentError("Size must greater than zero.");
    // Without this check the loop below would never end on a full ring, where the free run is
    // empty.
    RequireRoom(source.size());
    while (!source.empty()) {
        const std::span<uint8_t> run = FreeRun();
        const size_t count = std::min(run.size(), source.size());
        std::copy_n(source.begin(), count, run.begin());
        Commit(count);
        source = source.subspan(count);
    }
}

void RingBuffer::Read(std::span<uint8_t> dest) {
    if (!Peek(dest)) throw ArgumentError("Ringbuffer contents insufficient for read operation.");
    Drop(dest.size());
}

bool RingBuffer::Peek(std::span<uint8_t> dest) const {
    if (dest.empty()) throw ArgumentError("Size must be greather than zero.");
    if (dest.size() > mLength) return false;
    const size_t first = std::min(FilledRun().size(), dest.size());
    std::copy_n(mStorage.begin() + mHead, first, dest.begin());
    // What the first run lacks lies at the front: with capacity 10, head 8 and 5 bytes held, a
    // peek of 4 takes 2 from index 8 and 2 from index 0.
    std::copy_n(mStorage.begin(), dest.size() - first, dest.begin() + first);
    return true;
}

void RingBuffer::RequireRoom(size_t size) const {
    // Subtracting from the capacity cannot overflow, as adding a huge size to the length could.
    if (size > Capacity() - mLength) throw ArgumentError("Ringbuffer capacity insufficient for wirte.");
}

ByteView RingBuffer::FilledRun() const {
    return ByteView(mStorage).subspan(mHead, std::min(mLength, Capacity() - mHead));
}

std::span<uint8_t> RingBuffer::FreeRun() {
    const size_t tail = Wrapped(mHead + mLength);
    // With capacity 10, head 2 and 5 bytes held, the tail is 7 and the run is 3 long; the other 2
    // free bytes come with the next call.
    return std::span(mStorage).subspan(tail, std::min(Capacity() - mLength, Capacity() - tail));
}

void RingBuffer::Drop(size_t count) {
    mLength -= count;
    // Once empty it starts again from the front, so that the bytes of a stream that keeps up go through the same
    // storage, which stays in the caches, and in one piece.
    mHead = mLength == 0 ? 0 : Wrapped(mHead + count);
}

bool NetRingBuffer::Flush(const Socket& socket) {
    while (ContentLength() > 0) {
        const int32_t sent = socket.Send(FilledRun());
        // Zero means the socket takes no more for now, and the rest stays queued.
        if (sent <= 0) return sent != Socket::kBroken;
        Drop(sent);
    }
    return true;
}

bool NetRingBuffer::Fill(const Socket& socket) {
    // A full ring must not reach `Receive`: reading into an empty run gives 0, which would pass
    // for a closed peer.
    while (ContentLength() < Capacity()) {
        const int32_t received = socket.Receive(FreeRun());
        if (received <= 0) return received != Socket::kBroken;
        Commit(received);
    }
    return true;
}
