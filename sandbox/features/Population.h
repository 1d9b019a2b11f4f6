#pragma once

#include "base/Math.h"
#include "sandbox/World.h"

namespace sandbox {

/// Rows of the sample's table "npc".
enum class Breed : uint32_t { Elder = 1, Merchant = 2, Herb = 3, Boar = 101, Bandit = 102, BanditChief = 103 };

/// In an entity's state: while it stands, it now and then runs to another point near its home.
struct Wandering {
    /// In world units.
    Vector2 home;
    /// With none, it stays where it is.
    float radius = 0;
};

/// At full life, standing at a point in world units, and not yet in the world.
Entity MakeEntity(Breed breed, uint32_t mapId, Vector2 place, float wanderRadius = 0);

}  // namespace sandbox
