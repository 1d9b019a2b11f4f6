#include "core/GameUtils.h"

#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "data/StringsMgr.h"
#include "engine/navigation/Navigation.h"
#include "map/MapManager.h"
#include "world/npc/Npc.h"

namespace {

constexpr uint32_t kDirectionSteps = 64;
constexpr float kWalkableSearchRadius = 150;
constexpr int32_t kNewestVersion = 99999999;

template <class Coordinate>
Vector3 PositionOnMap(int32_t mapId, Coordinate x, Coordinate y) {
    const Ref<MapSettingInfo> map = MapManager::Instance().GetMapSettingInfo(mapId);
    if (!map) return {};
    return Vector3(x, 0, y) / GameUtils::ServerToEngineScale + Vector3(map->offsetX, 0, map->offsetY);
}

}  // namespace

void GameUtils::EngineToServerPosition(Vector3 position, int32_t& mpsX, int32_t& mpsY) {
    mpsX = ToInt(position.x * ServerToEngineScale);
    mpsY = ToInt(position.z * ServerToEngineScale);
}

Vector3 GameUtils::ServerToEnginePosition(uint32_t x, uint32_t y, float height) {
    return {static_cast<float>(x) / ServerToEngineScale, height, static_cast<float>(y) / ServerToEngineScale};
}

Vector3 GameUtils::ServerToEnginePosition(int32_t mapId, int32_t x, int32_t y) { return PositionOnMap(mapId, x, y); }

Vector3 GameUtils::ServerToEnginePosition(int32_t mapId, uint32_t x, uint32_t y) { return PositionOnMap(mapId, x, y); }

namespace {

Quaternion TurnOf(uint32_t dir) {
    return AngleAxis(static_cast<float>(kDirectionSteps - dir) * (360.0f / kDirectionSteps), kUp);
}

}  // namespace

Quaternion GameUtils::ServerToEngineDirection(uint32_t dir) {
    // Every record of an entity's state gives its direction, nearly always one of the steps.
    static const std::array<Quaternion, kDirectionSteps + 1> kSteps = [] {
        std::array<Quaternion, kDirectionSteps + 1> steps;
        for (uint32_t step = 0; step <= kDirectionSteps; ++step) steps[step] = TurnOf(step);
        return steps;
    }();
    return dir <= kDirectionSteps ? kSteps[dir] : TurnOf(dir);
}

float GameUtils::GetNpcDistance(const Ref<Npc>& npcA, const Ref<Npc>& npcB) {
    return std::sqrt(GetNpcDistanceSqr(npcA, npcB));
}

float GameUtils::GetNpcDistanceSqr(const Ref<Npc>& npcA, const Ref<Npc>& npcB) {
    return SquaredLength(npcB->GetPosition() - npcA->GetPosition());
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
    return numbers;
}

int32_t GameUtils::VersionParse(std::string_view info) {
    const List<std::string> parts = Text::Split(info, '.');
    if (parts.Count() != 3) return kNewestVersion;
    int32_t version = 0;
    for (const std::string& part : parts) {
        const std::optional<int32_t> number = TryParse<int32_t>(part);
        if (!number) return kNewestVersion;
        version = version * 100 + *number;
    }
    return version;
}

Color GameUtils::HexToColor(std::string_view hex) {
    const std::optional<Color> color = Color::FromHex(hex.substr(0, 6));
    if (!color) throw FormatError(Format("\"{0}\" is not a colour", hex));
    return *color;
}

std::string GameUtils::GetFixedTime(int32_t lastTime) {
    static constexpr std::pair<int32_t, std::string_view> kUnits[] = {
        {365 * kSecondsPerDay, "C_STR_TIMEDESC_YEAR"}, {30 * kSecondsPerDay, "C_STR_TIMEDESC_MONTH"},
        {kSecondsPerDay, "C_STR_TIMEDESC_DAY"},        {kSecondsPerHour, "C_STR_TIMEDESC_HOUR"},
        {kSecondsPerMinute, "C_STR_TIMEDESC_MINUTES"}, {1, "C_STR_TIMEDESC_SECONDS"},
    };
    for (const auto& [seconds, key] : kUnits)
        if (lastTime >= seconds) return Format("{0}{1}", lastTime / seconds, StringsMgr::Get(key));
    return "";
}

std::string GameUtils::GetChineseTime(int64_t seconds) {
    const int64_t hours = seconds % kSecondsPerDay / kSecondsPerHour;
    const int64_t minutes = seconds % kSecondsPerHour / kSecondsPerMinute;
    if (seconds >= kSecondsPerDay) return StringsMgr::Get("Time_Day", seconds / kSecondsPerDay, hours, minutes);
    if (hours > 0) return StringsMgr::Get("Time_Hour", hours, minutes);
    if (minutes > 0) return StringsMgr::Get("Time_Minute", minutes);
    return StringsMgr::Get("Time_Seconds", seconds);
}

std::string GameUtils::ShowTimeString(DateTime time) {
    return StringsMgr::Get("TIME_DESC_YMDHM", time.Year(), time.Month(), time.Day(), time.Hour(), time.Minute());
}

std::string GameUtils::ShowYMDTimeString(DateTime time) {
    return StringsMgr::Get("TIME_DESC_YMD", time.Year(), time.Month(), time.Day());
}

std::string GameUtils::ShowHMSTimeString(DateTime time) {
    return StringsMgr::Get("TIME_DESC_HMS", time.Hour(), time.Minute(), time.Second());
}
