#pragma once

#include "proto/WorldEnums.h"
#include "sandbox/World.h"

namespace sandbox {

/// Rows of the sample's table "wbhorse".
enum class Horse : uint32_t { Single = 1, Shared = 2 };

/// Gives a player that horse, with a mask, and with wings where they are in no passenger's way.
/// A rider gets off first.
void Equip(GameServer& game, Entity& player, Horse horse);
/// `mode` is not a passenger's; a driver who gets off sets down the passenger.
void Ride(GameServer& game, Entity& player, emRIDEMODE mode);
/// Offers the second seat. A player without a client accepts at once.
void InviteToRide(GameServer& game, Entity& driver, Entity& guest);

/// How long the round over the village takes.
inline constexpr int32_t kFlightTicks = 8 * kTicksPerSecond;
/// Sends a player on that round.
void StartFlight(GameServer& game, Entity& player);

}  // namespace sandbox
