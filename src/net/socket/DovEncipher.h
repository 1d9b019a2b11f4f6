#pragma once

#include <array>

#include "base/Bytes.h"

/// The scrambler of packet payloads: an XOR with a stream that depends only on a key and the payload's length.
class DovEncipher {
public:
    static constexpr uint32_t uNumOfPubKeys = 5679;

    /// These must equal the server's.
    struct Settings {
        std::array<uint32_t, uNumOfPubKeys> g_uPublicKeys{};
        uint32_t keyMask = 0;
        uint32_t keyAddend = 0;
        uint32_t streamAddend = 0;
    };

    /// Takes the place of the configuration file's "scrambler", which is otherwise read at first use.
    static void Configure(const Settings& settings);

    static uint32_t NE_GETKEY(uint32_t seed);

    /// Scrambles in place; a second call undoes it. The key never advances.
    static void Ozr_DecodeEncode(std::span<uint8_t> buffer, uint32_t key);
    static void Ozr_EncodeBuf(std::span<uint8_t> buffer, uint32_t key) { Ozr_DecodeEncode(buffer, key); }
    static void Ozr_DecodeBuf(std::span<uint8_t> buffer, uint32_t key) { Ozr_DecodeEncode(buffer, key); }
};
