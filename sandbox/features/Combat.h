#pragma once

#include "proto/WorldEnums.h"
#include "sandbox/World.h"

namespace sandbox {

/// A player who cast a blow a moment ago fights, as the others see.
bool IsInFight(GameServer& game, Entity& player);
/// A player who fights from now on, as though casting without end.
void KeepFighting(GameServer& game, Entity& player);
/// Takes life, with all that follows: a monster turns on its attacker or dies, and a player falls and gets up again.
void Hurt(GameServer& game, Entity& victim, uint32_t attackerId, int64_t damage);
/// Puts a state on an entity for so many ticks. For a slow, `percent` is what it takes off the speed.
void Inflict(GameServer& game, Entity& victim, NPC_STATE state, int32_t ticks, int32_t percent = 0);

}  // namespace sandbox
