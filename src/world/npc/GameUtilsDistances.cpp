/*
 * Measures the straight distance between two entities; comparing squared distances with a squared
 * limit saves the root.
 */
#include "world/npc/GameUtilsDistances.h"
#include "world/npc/Npc.h"

float GameUtils::GetNpcDistance(const Ref<Npc>& npcA, const Ref<Npc>& npcB) {
    return std::sqrt(GetNpcDistanceSqr(npcA, npcB));
}

float GameUtils::GetNpcDistanceSqr(const Ref<Npc>& npcA, const Ref<Npc>& npcB) {
    return SquaredLength(npcB->GetPosition() - npcA->GetPosition());
}
