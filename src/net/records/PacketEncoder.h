#pragma once

#include <array>
#include <bit>
#include <cstring>
#include <string_view>

#include "base/Bytes.h"

static_assert(std::endian::native == std::endian::little, "Numbers go onto the wire as they lie in memory");

/// Writes little-endian fields into a buffer, with no alignment and no tags. Throws `ArgumentError` when it is full.
class PacketEncoder {
public:
    explicit PacketEncoder(std::span<uint8_t> buffer, size_t offset = 0) { Reset(buffer, offset); }

    void Reset(std::span<uint8_t> buffer, size_t offset = 0);

    template <class Number>
        requires std::is_arithmetic_v<Number>
    void Pack(Number value) {
        // Records are packed a byte or a word at a time, so the usual case is written here and not in a call.
        if (sizeof value <= mBuffer.size() - mOffset) [[likely]] {
            std::memcpy(mBuffer.data() + mOffset, &value, sizeof value);
            mOffset += sizeof value;
            return;
        }
        Pack(ByteView(reinterpret_cast<const uint8_t*>(&value), sizeof value));
    }

    /// Numbers that lie one after another, as a record's run of plain fields: written as one block, with one check
    /// for room and one step of the offset, so that no byte waits on the offset that the one before it stepped. Where
    /// they do not all fit, those that do are written before it throws, as one at a time would have left them.
    template <class... Numbers>
        requires(std::is_arithmetic_v<Numbers> && ...)
    void PackEach(Numbers... values) {
        constexpr size_t size = (sizeof(Numbers) + ...);
        const size_t offset = mOffset;
        if (size > mBuffer.size() - offset) [[unlikely]]
            return PackOneByOne(values...);
        std::array<uint8_t, size> run;
        uint8_t* next = run.data();
        ((std::memcpy(next, &values, sizeof values), next += sizeof values), ...);
        std::memcpy(mBuffer.data() + offset, run.data(), size);
        mOffset = offset + size;
    }

    /// Refuses an empty block.
    void Pack(ByteView bytes);
    void PackCStyleString(std::string_view text, bool addTerminator = true);
    /// Exactly `size` bytes: cut, even inside a character, or padded with zeros.
    void PackFixedSizeString(std::string_view text, size_t size);

    /// Overwrites a word that was packed before.
    void Patch(size_t offset, uint16_t value);

    /// Where the next field goes.
    size_t Offset() const { return mOffset; }
    size_t EncodedBytes() const { return mOffset - mStart; }
    std::span<uint8_t> Raw() const { return mBuffer; }

private:
    template <class... Numbers>
    [[gnu::noinline]] void PackOneByOne(Numbers... values) {
        (Pack(values), ...);
    }

    std::span<uint8_t> Claim(size_t size);

    std::span<uint8_t> mBuffer;
    size_t mStart = 0;
    size_t mOffset = 0;
};
