/*
 * Both overloads share one template, which puts the server's y on the engine's z axis, divides by
 * the scale and only then adds the map's offset, so offsets count in engine units.
 */
#include "map/GameUtilsMapPositions.h"
#include "map/MapManager.h"

namespace {

template <class Coordinate>
Vector3 PositionOnMap(int32_t mapId, Coordinate x, Coordinate y) {
    const Ref<MapSettingInfo> map = MapManager::Instance().GetMapSettingInfo(mapId);
    if (!map) return {};
    return Vector3(x, 0, y) / GameUtils::ServerToEngineScale + Vector3(map->offsetX, 0, map->offsetY);
}

}  // namespace

Vector3 GameUtils::ServerToEnginePosition(int32_t mapId, int32_t x, int32_t y) { return PositionOnMap(mapId, x, y); }

Vector3 GameUtils::ServerToEnginePosition(int32_t mapId, uint32_t x, uint32_t y) { return PositionOnMap(mapId, x, y); }
