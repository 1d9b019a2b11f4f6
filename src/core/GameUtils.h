#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/DateTime.h"
#include "base/List.h"
#include "base/Marks.h"
#include "base/Math.h"

class Npc;

/// Turns the server's integers into engine values and back: positions in 1/128 of a world unit on the ground plane,
/// directions in 64 steps, and speeds and durations in ticks of 1/18 s. What reads the map table, the entities or the
/// string table is defined beside them, in the folders above.
class REFLECTED GameUtils {
public:
    static constexpr float ServerToEngineScale = 128;
    /// The rate of the logic clock, which the servers keep and `GameManagers::gameFrameCount` counts.
    static constexpr uint32_t TicksPerSecondInServer = 18;
    static constexpr float FramePerSecondInServer = TicksPerSecondInServer;
    static constexpr float SecondPerFrameInServer = 1 / FramePerSecondInServer;

    /// Cuts towards zero.
    static void EngineToServerPosition(Vector3 position, int32_t& mpsX, int32_t& mpsY);
    static Vector3 ServerToEnginePosition(uint32_t x, uint32_t y, float height);
    /// These add the map's offset; an unknown map gives the zero position.
    static Vector3 ServerToEnginePosition(int32_t mapId, int32_t x, int32_t y);
    static Vector3 ServerToEnginePosition(int32_t mapId, uint32_t x, uint32_t y);
    static float ServerToEnginePosition(int32_t pixel) { return static_cast<float>(pixel) / ServerToEngineScale; }
    static Vector3 EditToEnginePosition(int32_t x, int32_t y) { return Vector3(x, 0, y); }
    static Quaternion ServerToEngineDirection(uint32_t dir);
    /// The fastest ordinary run, in server units.
    static constexpr int32_t kFastestRun = 127;
    /// `isLimit` holds it to the fastest ordinary run.
    static float ServerToEngineSpeed(int32_t speed, bool isLimit) {
        return static_cast<float>(isLimit ? std::min(speed, kFastestRun) : speed) * FramePerSecondInServer /
               ServerToEngineScale;
    }
    static float ServerToEngineTime(int32_t serverFrame) {
        return static_cast<float>(serverFrame) * SecondPerFrameInServer;
    }

    /// Height counts.
    static float GetNpcDistance(const Ref<Npc>& npcA, const Ref<Npc>& npcB);
    static float GetNpcDistanceSqr(const Ref<Npc>& npcA, const Ref<Npc>& npcB);
    /// The area mask of plain ground.
    static constexpr int32_t kWalkableArea = 1;
    /// The nearest point that can be walked on, or `curPos` when there is none within reach.
    static Vector3 ToFixPosition(Vector3 curPos, int32_t areaNav);

    /// Logs the first text that is not an integer, and then gives nothing.
    static std::optional<List<int32_t>> ParseToInt(const List<std::string>& val);
    /// "1.2.3" is 10203; anything malformed is newer than every version.
    static int32_t VersionParse(std::string_view info);
    /// Opaque, from the first six digits. Throws `FormatError`.
    static Color HexToColor(std::string_view hex);

    /// In the device's zone.
    static DateTime UnixTimeToDateTime(int64_t unixtime);
    /// The server's Unix time.
    static int64_t GetTime();
    /// A duration in its largest unit only.
    static std::string GetFixedTime(int32_t lastTime);
    /// A duration in days, hours and minutes.
    static std::string GetChineseTime(int64_t seconds);
    static std::string ShowTimeString(DateTime time);
    static std::string ShowYMDTimeString(DateTime time);
    static std::string ShowHMSTimeString(DateTime time);
};
