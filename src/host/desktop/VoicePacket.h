#pragma once

#include <cstdint>
#include <optional>

#include "base/Bytes.h"

/// What a datagram of the voice service carries.
enum class VoiceKind : uint8_t {
    /// From a member: where the service reaches him, sent when he joins and now and then after. It has no sound.
    Hello = 0,
    Speech = 1,
    Music = 2,
};

/// One datagram between a member and the voice service, little-endian: a version byte, the kind, an 8-byte sender,
/// a 4-byte sequence number and the compressed frame. From a member, the sender is the key that the service gave his
/// session; from the service, it is the service's number for the member whose sound it passes on. Each kind of
/// sound of a sender counts its frames on its own.
struct VoicePacket {
    static constexpr uint8_t kVersion = 1;
    static constexpr size_t kHeadBytes = 14;

    VoiceKind kind = VoiceKind::Hello;
    uint64_t sender = 0;
    uint32_t sequence = 0;
    Bytes frame;

    Bytes Write() const;
    /// Nothing for bytes that are not a packet of this version.
    static std::optional<VoicePacket> Read(ByteView bytes);
};
