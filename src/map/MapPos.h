#pragma once

#include <optional>
#include <string>

#include "base/Marks.h"

/// How a transfer point is used: by stepping on it, by flying, or by carriage.
enum class MapPosType : int32_t { emNone = -1, emTrap, emFly, emCheFu };

/// A place on a map's ground plane, in world units: `posY` is the engine's z.
struct REFLECTED MapPos {
    /// The line to arrive on; 0 for any.
    int32_t serverId = 0;
    int32_t areaMask = 1;
    int32_t mapId = 0;
    float posX = 0;
    float posY = 0;
    /// Whether a transfer to the map is preferred to walking.
    bool TransferFirst = true;
    MapPosType type = MapPosType::emNone;

    /// Stands for no position.
    static MapPos Empty() { return {}; }
    bool IsEmpty() const { return Equals(Empty()); }
    static bool IsNullOrEmpty(const std::optional<MapPos>& pos) { return !pos || pos->IsEmpty(); }

    MapPos SetValue(int32_t mapId, float posX, float posY, int32_t serverId = 0, MapPosType type = MapPosType::emNone,
                    int32_t areaMask = 0);
    void Clear() { *this = Empty(); }
    MapPos Copy(const MapPos& target) { return *this = target; }
    bool Equals(const MapPos& other) const { return *this == other; }
    bool operator==(const MapPos&) const = default;
    std::string ToString() const;
};
