/*
 * Keeps a ledger of summed levels per enchantment and derives from it the rows for each skill.
 * Each add and each successful removal rebuilds the derived map from nothing, so the two can't
 * drift apart.
 */
#include "world/npc/NpcEnhant.h"

#include "combat/skills/enchantments/SkillEnhantManager.h"

bool NpcEnhant::AddEnhant(int32_t enhantId, int32_t enhantLevel) {
    mDicEnhant.GetOrAdd(enhantId) += enhantLevel;
    UpdateSkillEnchant();
    return true;
}

bool NpcEnhant::RemoveEnhant(int32_t enhantId, int32_t enhantLevel) {
    int32_t* level = mDicEnhant.Find(enhantId);
    if (!level || (*level -= enhantLevel) < 0) return false;
    if (*level == 0) mDicEnhant.Remove(enhantId);
    UpdateSkillEnchant();
    return true;
}

void NpcEnhant::ResetAll() {
    mDicEnhant.Clear();
    mDicSkillEnhant.Clear();
}

void NpcEnhant::UpdateSkillEnchant() {
    mDicSkillEnhant.Clear();
    for (const auto& [id, level] : mDicEnhant) {
        // Looked up by the sum: adding 2 and then 3 takes the rows of level 5 alone.
        const auto definition = SkillEnhantManager::Instance().GetEnhant(id, level);
        if (!definition) continue;
        for (const auto& [skillId, row] : definition->GetEnhantSkillMap())
            if (Rows& rows = mDicSkillEnhant.GetOrAdd(skillId); !rows.Contains(row)) rows.Add(row);
    }
}
