/*
 * Appends byte arrays at the end of the stream's buffer and takes them out from its start. Arrays,
 * text and nested streams share one path: PushArray writes the optional length and hands the bytes
 * to Append, while the pops let Has check the whole need before Take moves the start. A refused
 * push or a short read therefore leaves both indexes as they were.
 */
#include "assets/library/Stream.h"

#include <bit>

#include "base/Text.h"

static_assert(std::endian::native == std::endian::little, "Values are copied as they lie in memory");

namespace ZebPack {

void Stream::PushArray(ByteView buffer, bool addLen) {
    if (addLen && buffer.size() > UINT16_MAX)
        return Debuger::LogError("{0} bytes are too many for a 16-bit length", buffer.size());
    // A copy, since the bytes may be this stream's own.
    const Bytes bytes(buffer.begin(), buffer.end());
    if (addLen) PushUInt16(static_cast<uint16_t>(bytes.size()));
    // The capacity counts the new bytes too: 40 bytes without a length, pushed into an empty
    // 32-byte buffer, grow it to 2 * (32 + 40) = 144.
    Append(bytes, 2 * (mBuffer.size() + bytes.size()));
}

void Stream::PushArray(ByteView buffer, bool addLen, int32_t offset, int32_t size) {
    // The sum is made in 64 bits, since two large int32_t values would overflow.
    if (offset < 0 || size < 0 || int64_t{offset} + size > std::ssize(buffer)) return Debuger::Log(popErrorLog);
    PushArray(buffer.subspan(offset, size), addLen);
}

void Stream::PushStream(const Stream* buffer) {
    if (!buffer) return Debuger::Log(popErrorLog);
    PushArray(buffer->Unread());
}

std::optional<Bytes> Stream::PopArray(int32_t arrayLen) {
    if (arrayLen < 0) throw ArgumentError("An array cannot have a negative length");
    return Take(0, arrayLen);
}

std::optional<Stream> Stream::PopStream() {
    const std::optional<Bytes> bytes = PopArray();
    if (!bytes) return std::nullopt;
    Stream nested(static_cast<int32_t>(bytes->size()));
    nested.PushArray(*bytes, false);
    return nested;
}

bool Stream::Has(size_t byteCount, Debuger::eLogType shortage) const {
    const bool enough = Unread().size() >= byteCount;
    if (!enough) Debuger::Write(shortage, popErrorLog);
    return enough;
}

void Stream::Append(ByteView bytes, size_t grownCapacity) {
    const size_t end = mEndIndex + bytes.size();
    // The larger of the two counts: 8 bytes into a capacity of 1 need 8, though doubling gives 2.
    if (end > mBuffer.size()) AddMem(static_cast<int64_t>(std::max(end, grownCapacity)));
    std::ranges::copy(bytes, mBuffer.begin() + std::exchange(mEndIndex, end));
}

std::optional<Bytes> Stream::Take(size_t skipped, size_t byteCount) {
    // With a length of 5 and 3 bytes behind it, 7 are needed and 5 are there, so the length stays
    // unread too.
    if (!Has(skipped + byteCount, Debuger::logException)) return std::nullopt;
    const ByteView taken = Unread().subspan(skipped, byteCount);
    mStartIndex += skipped + byteCount;
    return Bytes(taken.begin(), taken.end());
}

std::optional<std::string> Stream::Cleaned(const std::optional<Bytes>& bytes) {
    if (!bytes) return std::nullopt;
    std::u32string characters = Text::Decode(AsText(*bytes));
    std::erase(characters, U'\0');
    return Text::Encode(characters);
}

}  // namespace ZebPack
