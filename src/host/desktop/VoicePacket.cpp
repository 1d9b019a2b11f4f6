/*
 * Turns a voice packet into the bytes of a datagram and back. Write and Read share one fixed
 * layout, so a change to the order or width of a field must be made in both.
 */
#include "host/desktop/VoicePacket.h"

namespace {

// Lowest byte first: the 32-bit value 0x0102 goes out as 02 01 00 00, whatever the machine's own
// order.
template <class T>
void Put(Bytes& bytes, T value) {
    for (size_t index = 0; index < sizeof(T); ++index) bytes.push_back(static_cast<uint8_t>(value >> (8 * index)));
}

// The caller makes sure that sizeof(T) bytes follow `at`.
template <class T>
T Get(ByteView bytes, size_t at) {
    T value = 0;
    for (size_t index = 0; index < sizeof(T); ++index) value |= static_cast<T>(bytes[at + index]) << (8 * index);
    return value;
}

}  // namespace

Bytes VoicePacket::Write() const {
    Bytes bytes;
    bytes.reserve(kHeadBytes + frame.size());
    bytes.push_back(kVersion);
    bytes.push_back(static_cast<uint8_t>(kind));
    Put(bytes, sender);
    Put(bytes, sequence);
    bytes.insert(bytes.end(), frame.begin(), frame.end());
    return bytes;
}

std::optional<VoicePacket> VoicePacket::Read(ByteView bytes) {
    if (bytes.size() < kHeadBytes || bytes[0] != kVersion) return std::nullopt;
    const auto kind = static_cast<VoiceKind>(bytes[1]);
    if (kind != VoiceKind::Hello && kind != VoiceKind::Speech && kind != VoiceKind::Music) return std::nullopt;
    // A hello has no sound, and a sound at least one byte.
    const ByteView frame = bytes.subspan(kHeadBytes);
    if (frame.empty() != (kind == VoiceKind::Hello)) return std::nullopt;
    // The sender starts at 2, the sequence at 2 + 8 = 10, and the frame at 10 + 4 = 14.
    return VoicePacket{.kind = kind,
                       .sender = Get<uint64_t>(bytes, 2),
                       .sequence = Get<uint32_t>(bytes, 10),
                       .frame = Bytes(frame.begin(), frame.end())};
}
