#pragma once

#include "base/Ref.h"
#include "core/GameUtils.h"

class Npc;

/// The distances between entities.
namespace REFLECTED GameUtils {

/// Height counts.
float GetNpcDistance(const Ref<Npc>& npcA, const Ref<Npc>& npcB);
float GetNpcDistanceSqr(const Ref<Npc>& npcA, const Ref<Npc>& npcB);

}  // namespace REFLECTED GameUtils
