#pragma once

#include "base/Bytes.h"

class Socket;

/// A queue of bytes in storage of a fixed size. Throws `ArgumentError` for an empty block, or one that it cannot
/// take or give whole.
class RingBuffer {
public:
    explicit RingBuffer(size_t capacity) : mStorage(capacity) {}

    size_t Capacity() const { return mStorage.size(); }
    size_t ContentLength() const { return mLength; }

    void Write(ByteView source);
    void Read(std::span<uint8_t> dest);
    /// As `Read`, but leaves the bytes, and gives false when there are too few.
    bool Peek(std::span<uint8_t> dest) const;
    void Reset() { mHead = mLength = 0; }

    /// Throws unless that many more bytes fit.
    void RequireRoom(size_t size) const;

protected:
    /// The oldest bytes, and the room for new ones, each as far as it lies in one piece.
    ByteView FilledRun() const;
    std::span<uint8_t> FreeRun();

    void Drop(size_t count);
    void Commit(size_t count) { mLength += count; }

private:
    size_t Wrapped(size_t index) const { return index < Capacity() ? index : index - Capacity(); }

    Bytes mStorage;
    size_t mHead = 0;
    size_t mLength = 0;
};

/// A ring that empties into a socket, or fills from one. Each moves what it can, and gives false for a broken link.
class NetRingBuffer final : public RingBuffer {
public:
    using RingBuffer::RingBuffer;

    bool Flush(const Socket& socket);
    bool Fill(const Socket& socket);
};
