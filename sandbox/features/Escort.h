#pragma once

#include <vector>

#include "app/session/ReconnectManager.h"
#include "base/Math.h"
#include "sandbox/World.h"

namespace sandbox {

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
/// scripts are told that the escort has begun ("EscortStart"), again as he comes back while it lasts, and, once the
/// cart has stood at the end for `kEscortRestSeconds`, that it has ended ("EscortEnd"), as the cart and its bandits are
/// taken off the map.
Escort StartEscort(GameServer& game, Session& session, uint32_t mapId, std::vector<Vector2> road,
                   std::vector<Vector2> ambush);

/// Where the pedlar stops on the village's north road, short of its gate, in world units.
inline constexpr Vector2 kPedlarsStop{40, 68};
/// Within this many world units of his pedlar, the player protects him.
inline constexpr int32_t kProtectDistance = 10;
/// How long a pedlar waits for his player to come back to the game: as long as a client tries to make a lost
/// connection good, the seconds of each attempt that it makes before it gives up.
inline constexpr double kPedlarWaitsSeconds = (ReconnectManager::retryCount - 1) * ReconnectManager::retryInterval;

/// The pedlar who walks to the village's gate for the player of that role, once the player holds the step of his task
/// that sees him there: the task's record names him to the player as the one whom the player protects. Each such player
/// has a pedlar of his own, who sets off from where the pedlar stands by the well, and waits where he is while his
/// player is farther than `kProtectDistance`, has fallen or is out of the game for up to `kPedlarWaitsSeconds`, as
/// when his connection was lost and is made good again. As he comes to the gate with his player, the record names
/// no one, the step is done, and he goes on out of the village. 0 while none walks for the role.
uint32_t PedlarOf(GameServer& game, uint32_t roleId);

}  // namespace sandbox
