#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>

#include "base/DateTime.h"
#include "base/List.h"
#include "base/Marks.h"
#include "base/Math.h"

/// Turns the server's integers into engine values and back: positions in 1/128 of a world unit on the ground plane,
/// directions in 64 steps, and speeds and durations in ticks of 1/18 s. What reads the map table, the entities or the
/// string table is declared beside them, in the folders above, which reopen the namespace: the forms with a map id in
/// map/GameUtilsMapPositions.h, the entities' distances in world/npc/GameUtilsDistances.h and the texts of times in
/// data/GameUtilsTexts.h. Scripts see all of them as one table.
namespace REFLECTED GameUtils {

inline constexpr float ServerToEngineScale = 128;
/// The rate of the logic clock, which the servers keep and `GameManagers::gameFrameCount` counts.
inline constexpr uint32_t TicksPerSecondInServer = 18;
inline constexpr float FramePerSecondInServer = TicksPerSecondInServer;
inline constexpr float SecondPerFrameInServer = 1 / FramePerSecondInServer;

/// Cuts towards zero.
void EngineToServerPosition(Vector3 position, int32_t& mpsX, int32_t& mpsY);
Vector3 ServerToEnginePosition(uint32_t x, uint32_t y, float height);
/// Three integers are a map id and a point on it, whose forms a file must include from map/GameUtilsMapPositions.h;
/// without them such a call would take the height for a coordinate.
template <std::integral MapId, std::integral X, std::integral Y>
Vector3 ServerToEnginePosition(MapId mapId, X x, Y y) = delete;
inline float ServerToEnginePosition(int32_t pixel) { return static_cast<float>(pixel) / ServerToEngineScale; }
inline Vector3 EditToEnginePosition(int32_t x, int32_t y) { return Vector3(x, 0, y); }
Quaternion ServerToEngineDirection(uint32_t dir);
/// The fastest ordinary run, in server units.
inline constexpr int32_t kFastestRun = 127;
/// `isLimit` holds it to the fastest ordinary run.
inline float ServerToEngineSpeed(int32_t speed, bool isLimit) {
    return static_cast<float>(isLimit ? std::min(speed, kFastestRun) : speed) * FramePerSecondInServer /
           ServerToEngineScale;
}
inline float ServerToEngineTime(int32_t serverFrame) {
    return static_cast<float>(serverFrame) * SecondPerFrameInServer;
}

/// The area mask of plain ground.
inline constexpr int32_t kWalkableArea = 1;
/// The nearest point that can be walked on, or `curPos` when there is none within reach.
Vector3 ToFixPosition(Vector3 curPos, int32_t areaNav);

/// Logs the first text that is not an integer, and then gives nothing.
std::optional<List<int32_t>> ParseToInt(const List<std::string>& val);
/// "1.2.3" is 10203; anything malformed is newer than every version.
int32_t VersionParse(std::string_view info);
/// Opaque, from the first six digits. Throws `FormatError`.
Color HexToColor(std::string_view hex);

/// In the device's zone.
DateTime UnixTimeToDateTime(int64_t unixtime);
/// The server's Unix time.
int64_t GetTime();

}  // namespace REFLECTED GameUtils
