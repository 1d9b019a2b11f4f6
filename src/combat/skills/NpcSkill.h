/*
 * Offers an entity's skill operations as inline calls that pass their own name to Unbuilt and,
 * where a result is due, have zero, false or null as their return value. None of them reads or
 * changes the object, whose only data are the two public members for skill bonuses and
 * enchantments.
 */
#pragma once

#include "base/Log.h"
#include "base/Math.h"
#include "base/Object.h"
#include "combat/skills/FightSkillAdditionManager.h"
#include "world/npc/NpcEnhant.h"

class FightSkill;
class Npc;

/// The skills of one entity.
class NpcSkill final : public Object {
public:
    // The entity is not kept, so the object holds no reference that could outlive it.
    explicit NpcSkill(Npc&) {}

    int32_t GetSkillLevel(int32_t /*skillId*/) const {
        Unbuilt("NpcSkill::GetSkillLevel");
        return 0;
    }

    void ResetAll() { Unbuilt("NpcSkill::ResetAll"); }
    // The level may be left out, in which case -1 is passed.
    Ref<FightSkill> GetFightSkill(int32_t, int32_t /*level*/ = -1) {
        Unbuilt("NpcSkill::GetFightSkill");
        return nullptr;
    }
    bool HasLearnSkill(int32_t) const {
        Unbuilt("NpcSkill::HasLearnSkill");
        return false;
    }
    bool CheckCastCost(int32_t) {
        Unbuilt("NpcSkill::CheckCastCost");
        return false;
    }
    bool CanCastOutSkill(int32_t, uint32_t, int32_t, int32_t, bool) {
        Unbuilt("NpcSkill::CanCastOutSkill");
        return false;
    }
    void CastAuraSkill(int32_t, int32_t) { Unbuilt("NpcSkill::CastAuraSkill"); }
    int32_t GetCurNormalSkillId() const {
        Unbuilt("NpcSkill::GetCurNormalSkillId");
        return 0;
    }
    uint32_t GetLastCastNormalSkillTime() const {
        Unbuilt("NpcSkill::GetLastCastNormalSkillTime");
        return 0;
    }
    bool IsNormalSkill(int32_t) const {
        Unbuilt("NpcSkill::IsNormalSkill");
        return false;
    }
    void ResetNormalSkill() { Unbuilt("NpcSkill::ResetNormalSkill"); }
    void AjustNormalSkill() { Unbuilt("NpcSkill::AjustNormalSkill"); }
    void SetNextCastTime(int32_t, uint32_t, uint32_t) { Unbuilt("NpcSkill::SetNextCastTime"); }
    // The target comes first and the skill second. Both are integers that convert into each other,
    // so swapped arguments would still compile.
    bool UseSkill(uint32_t /*targetId*/, int32_t /*skillId*/) {
        Unbuilt("NpcSkill::UseSkill");
        return false;
    }

    void SetSkillLevel(int32_t /*skillId*/, int32_t /*level*/) { Unbuilt("NpcSkill::SetSkillLevel"); }
    void AddSkill(int32_t /*skillId*/, int32_t /*level*/, int32_t /*exp*/, int32_t /*slot*/, bool /*isTemporary*/,
                  uint32_t /*nextCastTime*/) {
        Unbuilt("NpcSkill::AddSkill");
    }

    // Both helpers are created together with the object, so each entity starts with its own pair.
    Ref<FightSkillAdditionManager> skillAddition = New<FightSkillAdditionManager>();
    Ref<NpcEnhant> npcEnhant = New<NpcEnhant>();
    void DecreaseSkillCD(int32_t, int32_t) { Unbuilt("NpcSkill::DecreaseSkillCD"); }

    // Here the skill comes first, unlike in the overload that takes a target.
    bool UseSkill(int32_t /*skillId*/, Vector3 /*point*/) {
        Unbuilt("NpcSkill::UseSkill");
        return false;
    }
};
