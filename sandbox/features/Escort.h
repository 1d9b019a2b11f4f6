#pragma once

#include <vector>

#include "base/Math.h"
#include "sandbox/World.h"

namespace sandbox {

/// Row 4 of the sample's table "npc": the cart of an escort.
inline constexpr uint32_t kCartTemplate = 4;
/// Within this many world units of its cart, the player guards it.
inline constexpr int32_t kEscortProtectDistance = 10;
/// How long the cart stands at the end of its road before the server ends the escort.
inline constexpr double kEscortRestSeconds = 3;

/// An escort on the village's road: the cart that drives from point to point, in world units, and the bandits, players
/// of another camp who fight, who wait beside the road.
struct Escort {
    uint32_t cartId = 0;
    std::vector<uint32_t> bandits;
};

/// Sets the cart on the first point of `road`; it drives on to each next one, and stops at the last. The player's
/// scripts are told that the escort has begun ("EscortStart"), and, once the cart has stood at the end for
/// `kEscortRestSeconds`, that it has ended ("EscortEnd").
Escort StartEscort(GameServer& game, Session& session, uint32_t mapId, std::vector<Vector2> road,
                   std::vector<Vector2> ambush);

/// How long the pedlar stands at the end of his road before the player no longer protects him.
inline constexpr double kProtectRestSeconds = 3;

/// A pedlar at the start of `road`, who offers his task. Once the player holds it, the task's record names him as the
/// one whom the player protects, and he walks the road; once he has stood at its end for `kProtectRestSeconds`, it
/// names no one, and the task's step of seeing him there is done. Gives his id.
uint32_t StartProtect(GameServer& game, Session& session, uint32_t mapId, std::vector<Vector2> road);

}  // namespace sandbox
