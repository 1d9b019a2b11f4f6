#pragma once

#include <string>

#include "base/Marks.h"
#include "base/Ref.h"

/// How a transfer point is used: by stepping on it, by flying, or by carriage.
enum class MapPosType : int32_t { emNone = -1, emTrap, emFly, emCheFu };

/// A place on a map's ground plane, in world units: `posY` is the engine's z.
class REFLECTED MapPos : public Object {
public:
    /// The line to arrive on; 0 for any.
    int32_t serverId = 0;
    int32_t areaMask = 1;
    int32_t mapId = 0;
    float posX = 0;
    float posY = 0;
    /// Whether a transfer to the map is preferred to walking.
    bool TransferFirst = true;
    MapPosType type = MapPosType::emNone;

    /// A new position with the starting values, so that no caller can change what is empty.
    static Ref<MapPos> Empty() { return New<MapPos>(); }
    static bool IsNullOrEmpty(const Ref<MapPos>& pos) { return !pos || pos->Equals(Empty()); }

    Ref<MapPos> SetValue(int32_t mapId, float posX, float posY, int32_t serverId = 0,
                         MapPosType type = MapPosType::emNone, int32_t areaMask = 0);
    void Clear() { *this = MapPos(); }
    Ref<MapPos> Copy(const Ref<MapPos>& target);
    virtual bool Equals(const Ref<MapPos>& other) const;
    virtual std::string ToString() const;
};
