#pragma once

#include <vector>

#include "base/Math.h"
#include "sandbox/World.h"

namespace sandbox {

/// Row 4 of the sample's table "npc": the cart of an escort.
inline constexpr uint32_t kCartTemplate = 4;

/// An escort on the village's road: the cart that drives from point to point, in world units, and the bandits, players
/// of another camp who fight, who wait beside the road.
struct Escort {
    uint32_t cartId = 0;
    std::vector<uint32_t> bandits;
};

/// Sets the cart on the first point of `road`; it drives on to each next one, and stops at the last.
Escort StartEscort(GameServer& game, uint32_t mapId, std::vector<Vector2> road, std::vector<Vector2> ambush);

}  // namespace sandbox
