/*
 * Reads fields in sequence from a borrowed view, checking each size before the shared offset
 * moves, so that a refused read leaves the offset where it was.
 */
#include "net/records/PacketDecoder.h"

#include <algorithm>

#include "base/Errors.h"

void PacketDecoder::Reset(ByteView buffer, size_t offset) {
    // An offset at the very end is refused too, so an empty buffer throws even with offset 0.
    if (offset >= buffer.size()) throw ArgumentError("Invalid offset value.");
    mBuffer = buffer;
    mStart = mOffset = offset;
}

Bytes PacketDecoder::UnpackByteArray(size_t size) {
    const ByteView bytes = Take(size);
    return {bytes.begin(), bytes.end()};
}

void PacketDecoder::UnpackByteArray(std::span<uint8_t> target) {
    std::ranges::copy(Take(target.size()), target.begin());
}

std::string PacketDecoder::UnpackString(size_t size, bool trim) {
    const std::string_view text = AsText(Take(size));
    return std::string(trim ? Trim(text) : text);
}

std::string PacketDecoder::UnpackCStyleString(size_t maxLength) {
    InspectRaw(1);
    const std::string_view text = Trim(AsText(mBuffer.subspan(mOffset)).substr(0, maxLength));
    // Text shorter than maxLength must have its zero in the buffer, or this throws. With maxLength
    // 4, "ab" and a zero move the offset by 3, while "abcdef" gives "abcd" and moves it by 5. If
    // "abcd" ends the buffer, there is no extra byte to skip and it moves by 4.
    if (text.size() < maxLength) InspectRaw(text.size() + 1);
    mOffset += std::min(text.size() + 1, Remaining());
    return std::string(text);
}

void PacketDecoder::Limit(size_t size) {
    if (size > Remaining()) Refuse(size);
    // Keeps the front of the view, so mOffset stays valid. Size 0 is allowed, and reads then throw
    // until Reset.
    mBuffer = mBuffer.first(mOffset + size);
}

void PacketDecoder::Refuse(size_t size) {
    throw ArgumentError(size == 0 ? "Decode size must be larger than 0."
                                  : "Raw buffer capacity insufficient for decoding.");
}
