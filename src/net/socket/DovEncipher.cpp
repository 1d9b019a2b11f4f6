#include "net/socket/DovEncipher.h"

#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>

#include "base/Errors.h"
#include "base/Format.h"
#include "core/defines/ClientConfig.h"

namespace {

constexpr uint32_t kTableSize = DovEncipher::uNumOfPubKeys;

/// Each word of a stream picks the next, so dividing for every word would take as long as all else that is done with
/// a packet. The remainders are worked out beforehand, and the table is laid out twice so that the sum of two needs
/// none.
struct Scrambler : DovEncipher::Settings {
    explicit Scrambler(const Settings& settings) : Settings(settings) {
        for (size_t index = 0; index < words.size(); ++index) {
            words[index] = g_uPublicKeys[index % kTableSize] + streamAddend;
            remainders[index] = words[index] % kTableSize;
        }
    }

    std::array<uint32_t, 2 * kTableSize> words;
    std::array<uint16_t, 2 * kTableSize> remainders;
};

constinit std::optional<Scrambler> sScrambler;

DovEncipher::Settings ReadSettings() try {
    const nlohmann::json& section = ClientConfig::Section("scrambler");
    return {section.at("table"), section.at("keyMask"), section.at("keyAddend"), section.at("streamAddend")};
} catch (const nlohmann::json::exception& error) {
    throw FormatError(Format("The configuration's \"scrambler\" needs a table of {0} numbers and three constants: {1}",
                             DovEncipher::uNumOfPubKeys, error.what()));
}

const Scrambler& TheScrambler() {
    if (!sScrambler) sScrambler.emplace(ReadSettings());
    return *sScrambler;
}

}  // namespace

void DovEncipher::Configure(const Settings& settings) { sScrambler.emplace(settings); }

uint32_t DovEncipher::NE_GETKEY(uint32_t seed) {
    const uint32_t mixed = (seed ^ TheScrambler().keyMask) + TheScrambler().keyAddend;
    return ~(mixed << 24 | (mixed & 0x00FFFF00) | mixed >> 24);
}

void DovEncipher::Ozr_DecodeEncode(std::span<uint8_t> buffer, uint32_t key) {
    const Scrambler& scrambler = TheScrambler();
    uint32_t remainder = key % kTableSize;
    uint8_t* next = buffer.data();
    for (uint32_t wordsLeft = buffer.size() / sizeof key; wordsLeft-- > 0; next += sizeof key) {
        uint32_t index = remainder + wordsLeft % kTableSize;
        if (key + wordsLeft < key) [[unlikely]]
            index = (key + wordsLeft) % kTableSize;  // the sum wraps at 32 bits
        key = scrambler.words[index];
        remainder = scrambler.remainders[index];
        uint32_t word;
        std::memcpy(&word, next, sizeof word);
        word ^= key;
        std::memcpy(next, &word, sizeof word);
    }
    const size_t trailing = buffer.size() % sizeof key;
    key ^= scrambler.g_uPublicKeys[trailing];
    for (uint8_t& byte : buffer.last(trailing)) {
        byte ^= static_cast<uint8_t>(key);
        key >>= 8;
    }
}
