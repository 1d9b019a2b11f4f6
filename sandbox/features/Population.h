#pragma once

#include <string_view>
#include <vector>

#include "base/Math.h"
#include "sandbox/World.h"

namespace sandbox {

/// Rows of the sample's table "npc".
enum class Breed : uint32_t {
    Elder = 1,
    Merchant = 2,
    Herb = 3,
    /// The cart of an escort.
    Cart = 4,
    Pedlar = 5,
    Storyteller = 6,
    Boar = 101,
    Bandit = 102,
    BanditChief = 103
};

/// Where the pedlar stands in the village, north of the well where the road to the gate begins; in world units.
inline constexpr Vector2 kPedlarHome{38, 46.5f};
/// Where a player's own pedlar sets off, a step aside from the one who stands, so that the two figures and
/// their names stand apart on the screen.
inline constexpr Vector2 kPedlarSetsOff{39.8f, 47};

/// In an entity's state: while it stands, it now and then runs to another point near its home.
struct Wandering {
    /// In world units.
    Vector2 home;
    /// With none, it stays where it is.
    float radius = 0;
};

/// At full life, standing at a point in world units, and not yet in the world.
Entity MakeEntity(Breed breed, uint32_t mapId, Vector2 place, float wanderRadius = 0);

// The sample's other players: roles that no client plays, who walk the village and answer as players would. They are
// kept with the server, and never saved.

/// None for any other name or id.
Role* FindTraveller(GameServer& game, std::string_view name);
Role* FindTraveller(GameServer& game, uint32_t roleId);
std::vector<Role*> TravellersOn(GameServer& game, uint32_t mapId);
/// What the traveller says next to the player of that role, who has written to him.
std::string TravellerAnswer(GameServer& game, uint32_t travellerId, uint32_t toRoleId);

}  // namespace sandbox
