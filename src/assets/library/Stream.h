/*
 * Keeps a byte queue in one buffer with two indexes: pushes write at mEndIndex, pops read from
 * mStartIndex, and the start never passes the end. Accepted pushes end in Append, which grows the
 * buffer; fixed-size values come back through Peek and Pop, and arrays through Take. No types are
 * stored, so a reader must pop the same types in the order in which they were pushed. Nothing here
 * locks, so threads that share a stream must take turns.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "assets/library/Debuger.h"
#include "base/Bytes.h"

namespace ZebPack {

/// Packs values into bytes, the lowest first, and takes them out again in the same order. Text, arrays and nested
/// streams go behind a 16-bit length. Reading short data logs, moves nothing, and gives 0 or nothing.
class Stream {
public:
    static constexpr std::string_view popErrorLog = "流中沒有足夠記憶體";
    static constexpr int32_t kDefaultCapacity = 32;

    // A size below 1 becomes 32, as when PopStream wraps an empty nested stream.
    explicit Stream(int32_t defSize = kDefaultCapacity) : mBuffer(defSize < 1 ? kDefaultCapacity : defSize) {}

    /// The unread bytes.
    int32_t count() const { return static_cast<int32_t>(mEndIndex - mStartIndex); }
    // The view points into mBuffer, so a push that grows the buffer, or AddMem, can leave it
    // dangling.
    ByteView Unread() const { return ByteView(mBuffer).subspan(mStartIndex, count()); }
    int32_t Capacity() const { return static_cast<int32_t>(mBuffer.size()); }
    // Keeps the capacity. Until this call, the room of bytes already read is not used again.
    void Clear() { mStartIndex = mEndIndex = 0; }
    /// Never cuts off what has been written.
    void AddMem(int64_t size) { mBuffer.resize(std::max<int64_t>(size, mEndIndex)); }

    // An int argument suits this overload and the next equally well, so the call needs a cast or a
    // typed value.
    void PushInt8(bool value) { Push<uint8_t>(value); }
    void PushInt8(int8_t value) { Push(value); }
    void PushInt16(int16_t value) { Push(value); }
    void PushInt32(int32_t value) { Push(value); }
    void PushInt64(int64_t value) { Push(value); }
    void PushUInt8(uint8_t value) { Push(value); }
    void PushUInt16(uint16_t value) { Push(value); }
    void PushUInt32(uint32_t value) { Push(value); }
    void PushUInt64(uint64_t value) { Push(value); }
    void PushFloat(float value) { Push(value); }

    /// What is too long for its length is logged and refused.
    void PushString(std::string_view value, bool addLen = true) { PushArray(AsBytes(value), addLen); }
    void PushArray(ByteView buffer, bool addLen = true);
    void PushArray(ByteView buffer, int32_t offset, int32_t size) { PushArray(buffer, true, offset, size); }
    void PushArray(ByteView buffer, bool addLen, int32_t offset, int32_t size);
    void PushStream(const Stream* buffer);

    // The argument sets only how a shortage is logged; the result is false or 0 in any case. Since
    // 0 may also be a stored value, a caller who must tell them apart checks count() first.
    bool PopBool() { return Pop<uint8_t>(Debuger::log) != 0; }
    int8_t PopInt8() { return Pop<int8_t>(Debuger::log); }
    int16_t PopInt16() { return Pop<int16_t>(Debuger::log); }
    int32_t PopInt32() { return Pop<int32_t>(Debuger::logError); }
    int64_t PopInt64() { return Pop<int64_t>(Debuger::log); }
    uint8_t PopUInt8() { return Pop<uint8_t>(); }
    uint16_t PopUInt16() { return Pop<uint16_t>(); }
    uint32_t PopUInt32() { return Pop<uint32_t>(); }
    uint64_t PopUInt64() { return Pop<uint64_t>(); }
    float PopFloat() { return Pop<float>(); }
    uint8_t PeekUInt8() const { return Peek<uint8_t>(); }
    uint16_t PeekUInt16() const { return Peek<uint16_t>(); }
    uint32_t PeekUInt32() const { return Peek<uint32_t>(); }

    /// Text comes back valid, and without zero characters.
    std::optional<std::string> PopString() { return Cleaned(PopArray()); }
    // Expects text without a length in front, as PushString writes it when addLen is false.
    std::optional<std::string> PopString(uint16_t popLen) { return Cleaned(PopArray(popLen)); }
    // The length is peeked, not popped, so that Take can move past length and bytes in one step or
    // not at all. If even the length is short, the peek gives 0, and Take still asks for its two
    // bytes and fails.
    std::optional<Bytes> PopArray() { return Take(sizeof(uint16_t), PeekUInt16()); }
    std::optional<Bytes> PopArray(int32_t arrayLen);
    std::optional<Stream> PopStream();

private:
    template <class T>
    void Push(T value) {
        // The width is that of T, so the type chosen by the caller fixes the format. Doubling
        // keeps regrowth rare: a full buffer of 32 becomes 64.
        Append({reinterpret_cast<const uint8_t*>(&value), sizeof value}, 2 * mBuffer.size());
    }

    template <class T>
    T Peek(Debuger::eLogType shortage = Debuger::logException) const {
        T value{};
        // A copy, since the unread bytes may lie at an address that is not aligned for T.
        if (Has(sizeof value, shortage)) std::memcpy(&value, Unread().data(), sizeof value);
        return value;
    }

    template <class T>
    T Pop(Debuger::eLogType shortage = Debuger::logException) {
        const T value = Peek<T>(shortage);
        // Peek gives 0 for short data and for a real 0 alike, so the size is compared again before
        // moving.
        if (Unread().size() >= sizeof value) mStartIndex += sizeof value;
        return value;
    }

    bool Has(size_t byteCount, Debuger::eLogType shortage) const;
    void Append(ByteView bytes, size_t grownCapacity);
    std::optional<Bytes> Take(size_t skipped, size_t byteCount);
    static std::optional<std::string> Cleaned(const std::optional<Bytes>& bytes);

    // Its size is the capacity; the bytes that count lie between the two indexes.
    Bytes mBuffer;
    size_t mStartIndex = 0;
    size_t mEndIndex = 0;
};

}  // namespace ZebPack
