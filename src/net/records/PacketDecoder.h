#pragma once

#include <cstring>
#include <string>
#include <string_view>

#include "base/Bytes.h"

/// Reads what `PacketEncoder` writes. Throws `ArgumentError` rather than read past the end.
class PacketDecoder {
public:
    explicit PacketDecoder(ByteView buffer, size_t offset = 0) { Reset(buffer, offset); }

    void Reset(ByteView buffer, size_t offset = 0);

    template <class Number>
        requires std::is_arithmetic_v<Number>
    Number Unpack() {
        Number value;
        std::memcpy(&value, Take(sizeof value).data(), sizeof value);
        return value;
    }

    uint8_t UnpackByte() { return Unpack<uint8_t>(); }
    int16_t UnpackShort() { return Unpack<int16_t>(); }
    uint16_t UnpackUShort() { return Unpack<uint16_t>(); }
    int32_t UnpackInt() { return Unpack<int32_t>(); }
    uint32_t UnpackUInt() { return Unpack<uint32_t>(); }
    int64_t UnpackInt64() { return Unpack<int64_t>(); }

    Bytes UnpackByteArray(size_t size);
    /// Fills the whole target.
    void UnpackByteArray(std::span<uint8_t> target);
    /// With `trim`, the text ends at its first zero.
    std::string UnpackString(size_t size, bool trim = true);
    /// Up to a zero or `maxLength` bytes; one more byte is skipped either way.
    std::string UnpackCStyleString(size_t maxLength);

    /// The text before its first zero.
    static std::string_view Trim(std::string_view text) { return text.substr(0, text.find('\0')); }

    /// The next bytes, uncopied.
    ByteView Take(size_t size) {
        InspectRaw(size);
        mOffset += size;
        return mBuffer.subspan(mOffset - size, size);
    }

    void InspectRaw(size_t size) const {
        if (size == 0 || size > Remaining()) [[unlikely]]
            Refuse(size);
    }

    /// Lets only the next `size` bytes be read from now on.
    void Limit(size_t size);
    void SkipRest() { mOffset = mBuffer.size(); }

    size_t Remaining() const { return mBuffer.size() - mOffset; }
    size_t Offset() const { return mOffset; }
    size_t DecodedBytes() const { return mOffset - mStart; }

private:
    [[noreturn]] static void Refuse(size_t size);

    ByteView mBuffer;
    size_t mStart = 0;
    size_t mOffset = 0;
};
