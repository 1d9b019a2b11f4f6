#include "net/socket/DovEncipher.h"

#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/ClientConfig.h"
#include "base/Errors.h"
#include "base/Format.h"

namespace {

constinit std::optional<DovEncipher::Settings> sSettings;

DovEncipher::Settings ReadSettings() try {
    const nlohmann::json& section = ClientConfig::Section("scrambler");
    return {section.at("table"), section.at("keyMask"), section.at("keyAddend"), section.at("streamAddend")};
} catch (const nlohmann::json::exception& error) {
    throw FormatError(Format("The configuration's \"scrambler\" needs a table of {0} numbers and three constants: {1}",
                             DovEncipher::uNumOfPubKeys, error.what()));
}

const DovEncipher::Settings& CurrentSettings() {
    if (!sSettings) sSettings = ReadSettings();
    return *sSettings;
}

}  // namespace

void DovEncipher::Configure(const Settings& settings) { sSettings = settings; }

uint32_t DovEncipher::NE_GETKEY(uint32_t seed) {
    const uint32_t mixed = (seed ^ CurrentSettings().keyMask) + CurrentSettings().keyAddend;
    return ~(mixed << 24 | (mixed & 0x00FFFF00) | mixed >> 24);
}

void DovEncipher::Ozr_DecodeEncode(std::span<uint8_t> buffer, uint32_t key) {
    const Settings& settings = CurrentSettings();
    uint8_t* next = buffer.data();
    for (uint32_t wordsLeft = buffer.size() / sizeof key; wordsLeft-- > 0; next += sizeof key) {
        key = settings.g_uPublicKeys[(key + wordsLeft) % uNumOfPubKeys] + settings.streamAddend;
        uint32_t word;
        std::memcpy(&word, next, sizeof word);
        word ^= key;
        std::memcpy(next, &word, sizeof word);
    }
    const size_t trailing = buffer.size() % sizeof key;
    key ^= settings.g_uPublicKeys[trailing];
    for (uint8_t& byte : buffer.last(trailing)) {
        byte ^= static_cast<uint8_t>(key);
        key >>= 8;
    }
}
