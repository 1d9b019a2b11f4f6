/*
 * Converts server coordinates and directions to engine values, and parses numbers, versions and
 * colours out of text. The functions share no state that changes; the one table, of rotations, is
 * filled on first use. Bad input is met differently by each parser: ParseToInt logs and gives
 * nothing, VersionParse gives a number above ordinary versions, and HexToColor throws.
 */
#include "core/GameUtils.h"

#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "engine/navigation/Navigation.h"

namespace {

constexpr uint32_t kDirectionSteps = 64;
constexpr float kWalkableSearchRadius = 150;
// This is what 9999.99.99 would parse to, so ordinary versions stay below it.
constexpr int32_t kNewestVersion = 99999999;

}  // namespace

// The height is dropped and z becomes the second coordinate: (1.5, 7, 2.25) gives 192 and 288.
void GameUtils::EngineToServerPosition(Vector3 position, int32_t& mpsX, int32_t& mpsY) {
    mpsX = ToInt(position.x * ServerToEngineScale);
    mpsY = ToInt(position.z * ServerToEngineScale);
}

Vector3 GameUtils::ServerToEnginePosition(uint32_t x, uint32_t y, float height) {
    return {static_cast<float>(x) / ServerToEngineScale, height, static_cast<float>(y) / ServerToEngineScale};
}

namespace {

Quaternion TurnOf(uint32_t dir) {
    // Steps count against the engine's angle: 16 becomes 48 * 5.625 = 270 degrees.
    return AngleAxis(static_cast<float>(kDirectionSteps - dir) * (360.0f / kDirectionSteps), kUp);
}

}  // namespace

Quaternion GameUtils::ServerToEngineDirection(uint32_t dir) {
    // Every record of an entity's state gives its direction, nearly always one of the steps.
    static const std::array<Quaternion, kDirectionSteps + 1> kSteps = [] {
        // One entry more than there are steps, because 64 is accepted beside 0; they turn by 0 and
        // 360 degrees.
        std::array<Quaternion, kDirectionSteps + 1> steps;
        for (uint32_t step = 0; step <= kDirectionSteps; ++step) steps[step] = TurnOf(step);
        return steps;
    }();
    return dir <= kDirectionSteps ? kSteps[dir] : TurnOf(dir);
}

Vector3 GameUtils::ToFixPosition(Vector3 curPos, int32_t areaNav) {
    return Navigation::NearestPoint(curPos, kWalkableSearchRadius, areaNav).value_or(curPos);
}

std::optional<List<int32_t>> GameUtils::ParseToInt(const List<std::string>& val) {
    List<int32_t> numbers;
    for (const std::string& text : val) {
        const std::optional<int32_t> number = TryParse<int32_t>(text);
        if (!number) {
            Log::Error("Error int.TryParse Failed: {0}", text);
            return std::nullopt;
        }
        numbers.Add(*number);
    }
    // An empty input gives an empty list, which differs from the nothing of a failure.
    return numbers;
}

int32_t GameUtils::VersionParse(std::string_view info) {
    const List<std::string> parts = Text::Split(info, '.');
    if (parts.Count() != 3) return kNewestVersion;
    int32_t version = 0;
    for (const std::string& part : parts) {
        const std::optional<int32_t> number = TryParse<int32_t>(part);
        if (!number) return kNewestVersion;
        // Each part takes two decimal digits: "1.2.3" goes through 1 and 102 to 10203. The order
        // holds while the second and third parts stay below 100.
        version = version * 100 + *number;
    }
    return version;
}

Color GameUtils::HexToColor(std::string_view hex) {
    // Digits after the sixth, such as an alpha, are ignored, though the error quotes the whole
    // text.
    const std::optional<Color> color = Color::FromHex(hex.substr(0, 6));
    if (!color) throw FormatError(Format("\"{0}\" is not a colour", hex));
    return *color;
}
