#pragma once

#include "core/values/MagicAttribIds.h"
#include "proto/WorldEnums.h"
#include "sandbox/World.h"

namespace sandbox {

/// Whether an entity has life left: a player who falls has none until he gets up again.
bool IsAlive(const Entity& entity);
/// A player who cast a blow a moment ago fights, as the others see.
bool IsInFight(GameServer& game, Entity& player);
/// A player who fights from now on, as though casting without end.
void KeepFighting(GameServer& game, Entity& player);
/// Takes life, with all that follows: a monster turns on its attacker or dies, and a player falls and gets up again.
void Hurt(GameServer& game, Entity& victim, uint32_t attackerId, int64_t damage);
/// Puts a state on an entity for so many ticks. For a slow, `percent` is what it takes off the speed.
void Inflict(GameServer& game, Entity& victim, NPC_STATE state, int32_t ticks, int32_t percent = 0);
/// Puts the lasting state of a skill on an entity for so many ticks, with the one attribute that it changes.
void GrantStateEffect(GameServer& game, Entity& entity, uint32_t skillId, int32_t ticks, MAGIC_ATTRIB attribute,
                      int32_t value);

/// Whether a player stands in a safe area, which each refresh of the view tells: 0 outside, 1 or 2 inside.
struct SafeArea {
    uint32_t state = 0;
};

/// From the next refresh on, the player stands in a safe area of that kind, or in none with 0.
void SetSafeArea(Entity& player, uint32_t state);

/// Tells the own player a skill's new level.
void SetSkillLevel(Session& session, int32_t skillId, int32_t level);
/// Tells the own player the skill points left to spend.
void SetSkillPoints(Session& session, int32_t points);

}  // namespace sandbox
