#pragma once

#include "core/GameUtils.h"

/// Server points on a map, which the map table places.
namespace REFLECTED GameUtils {

/// These add the map's offset; an unknown map gives the zero position.
Vector3 ServerToEnginePosition(int32_t mapId, int32_t x, int32_t y);
Vector3 ServerToEnginePosition(int32_t mapId, uint32_t x, uint32_t y);

}  // namespace REFLECTED GameUtils
