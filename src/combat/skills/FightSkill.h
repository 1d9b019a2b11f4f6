#pragma once

#include "base/Dictionary.h"
#include "base/List.h"
#include "base/Log.h"
#include "base/Ref.h"
#include "combat/attributes/MagicAttrib.h"
#include "world/npc/NpcRelation.h"

enum class NPC_ATTRIB : int32_t { mana, stamina, life, maxmana, maxstamina, maxlife, energy };

enum class KE_STATE_REPLACETYPE : int32_t {
    emKEREPLACETYPE_NONE,
    emKEREPLACETYPE_FORCE,
    emKEREPLACETYPE_LEVEL,
    emKEREPLACETYPE_TIME,
    emKEREPLACETYPE_RELATION,
    emKEREPLACETYPE_MAGICVALUE,
    emKEREPLACETYPE_FIRSTREC,
    emKEREPLACETYPE_SUPERPOSE,
    emKEREPLACETYPE_NUM,
};

enum class KE_SKILL_TYPE : int32_t {
    emKSKILL_TYPE_NONE,
    emKSKILL_TYPE_MELEE,
    emKSKILL_TYPE_INSTANTSINGLE,
    emKSKILL_TYPE_PASSIVITYSTATE,
    emKSKILL_TYPE_INSTANTMISSILE,
    emKSKILL_TYPE_MISSILE,
    emKSKILL_TYPE_LIGHTNING_CHAIN,
    emKSKILL_TYPE_RELATION,
    emKSKILL_TYPE_SHARE_DAMAGE,
    emKSKILL_TYPE_NUM,
};

/// One row of the skill table.
class FightSkillTemplate final : public Object {
public:
    std::string actionName;
    bool IsNormalAttack() const {
        Unbuilt("FightSkillTemplate::IsNormalAttack");
        return false;
    }

    /// Descriptions with numbered placeholders, and the values for those: by placeholder, then by level.
    std::string redius, cooldown, proprety;
    Dictionary<int32_t, Dictionary<int32_t, float>> dictRediusValue, dictCoolDownValue, dictPropretyValue;
};

/// One skill at one level.
class FightSkill final : public Object {
public:
    int32_t GetID() const {
        Unbuilt("FightSkill::GetID");
        return 0;
    }
    int32_t GetLevel() const {
        Unbuilt("FightSkill::GetLevel");
        return 0;
    }
    KE_SKILL_TYPE GetSkillType() const {
        Unbuilt("FightSkill::GetSkillType");
        return {};
    }
    int32_t GetValue1() const {
        Unbuilt("FightSkill::GetValue1");
        return 0;
    }
    int32_t GetValue2Memo() const {
        Unbuilt("FightSkill::GetValue2Memo");
        return 0;
    }
    int32_t GetChildSkillId() const {
        Unbuilt("FightSkill::GetChildSkillId");
        return 0;
    }
    int32_t GetFlySkillId() const {
        Unbuilt("FightSkill::GetFlySkillId");
        return 0;
    }
    int32_t GetAttackRadius() const {
        Unbuilt("FightSkill::GetAttackRadius");
        return 0;
    }
    int32_t GetFlySkillCastInterval() const {
        Unbuilt("FightSkill::GetFlySkillCastInterval");
        return 0;
    }
    int32_t GetEventSkillLevel() const {
        Unbuilt("FightSkill::GetEventSkillLevel");
        return 0;
    }
    int32_t GetStateSpecialId() const {
        Unbuilt("FightSkill::GetStateSpecialId");
        return 0;
    }
    bool IsAoeSkill() const {
        Unbuilt("FightSkill::IsAoeSkill");
        return false;
    }
    bool IsNormal() const {
        Unbuilt("FightSkill::IsNormal");
        return false;
    }
    bool IsForbitCancle() const {
        Unbuilt("FightSkill::IsForbitCancle");
        return false;
    }
    bool IsDamage() const {
        Unbuilt("FightSkill::IsDamage");
        return false;
    }
    bool IsMissileSkill() const {
        Unbuilt("FightSkill::IsMissileSkill");
        return false;
    }
    int32_t GetDelayPerCast(bool) const {
        Unbuilt("FightSkill::GetDelayPerCast");
        return 0;
    }
    int32_t GetMissileGenerateTime(int32_t, int32_t) const {
        Unbuilt("FightSkill::GetMissileGenerateTime");
        return 0;
    }
    int32_t GetPreCastEffectId(bool, bool) const {
        Unbuilt("FightSkill::GetPreCastEffectId");
        return 0;
    }
    int32_t GetPreCastAudioId(bool) const {
        Unbuilt("FightSkill::GetPreCastAudioId");
        return 0;
    }
    KNPC_RELATION_SET GetTargetRelation() const {
        Unbuilt("FightSkill::GetTargetRelation");
        return {};
    }
    List<MagicAttrib> GetStateMagic() const {
        Unbuilt("FightSkill::GetStateMagic");
        return {};
    }
    List<int32_t> GetConflictingStateList() const {
        Unbuilt("FightSkill::GetConflictingStateList");
        return {};
    }
    KE_STATE_REPLACETYPE GetStateGroupReplaceType() const {
        Unbuilt("FightSkill::GetStateGroupReplaceType");
        return {};
    }

    bool IsRunToTarget() const {
        Unbuilt("FightSkill::IsRunToTarget");
        return false;
    }
};
