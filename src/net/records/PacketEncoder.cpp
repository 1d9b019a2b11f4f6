/*
 * Writes into a borrowed buffer, claiming the room for a whole field before any of its bytes are
 * written.
 */
#include "net/records/PacketEncoder.h"

#include <algorithm>

#include "base/Errors.h"

void PacketEncoder::Reset(std::span<uint8_t> buffer, size_t offset) {
    if (offset >= buffer.size()) throw ArgumentError("Invalid offset value.");
    mBuffer = buffer;
    mStart = mOffset = offset;
}

void PacketEncoder::Pack(ByteView bytes) {
    if (bytes.empty()) throw ArgumentError("Size must be larger than 0.");
    std::ranges::copy(bytes, Claim(bytes.size()).begin());
}

void PacketEncoder::PackCStyleString(std::string_view text, bool addTerminator) {
    // Pack refuses an empty block, so empty text goes straight to the terminator, or writes
    // nothing without one.
    if (!text.empty()) Pack(AsBytes(text));
    if (addTerminator) Pack(uint8_t{0});
}

void PacketEncoder::PackFixedSizeString(std::string_view text, size_t size) {
    if (size == 0) throw ArgumentError("Size must be greater than zero.");
    const std::span<uint8_t> field = Claim(size);
    // The copy returns where the text stopped, and the rest is zeroed: "abc" in 5 bytes gets two
    // zeros.
    std::fill(std::ranges::copy(text.substr(0, size), field.begin()).out, field.end(), 0);
}

// A second encoder covers just the bytes packed so far, so this one's offset stays put. With 7
// bytes packed, a word fits at offset 5, but 6 throws.
void PacketEncoder::Patch(size_t offset, uint16_t value) { PacketEncoder(mBuffer.first(mOffset), offset).Pack(value); }

std::span<uint8_t> PacketEncoder::Claim(size_t size) {
    if (size > mBuffer.size() - mOffset) throw ArgumentError("Buffer capacity insufficient for packing.");
    mOffset += size;
    return mBuffer.subspan(mOffset - size, size);
}
