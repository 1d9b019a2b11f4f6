/*
 * Presents one skill at one level by combining a template, which carries the table row's values,
 * with the magic attributes that the scripts give. The constructor stores just the id and level,
 * so `Init` has to succeed before the getters are used: apart from the name and description, those
 * that read the template or the attributes dereference them unchecked. The virtual getters are the
 * values that a subclass can replace, while the plain ones read the template directly. Since one
 * object is handed to many callers, the getters are const and nothing in the class offers a way to
 * change it after `Init`.
 */
#pragma once

#include "combat/skills/FightSkillMagic.h"
#include "combat/skills/FightSkillTemplate.h"

struct EnhantSkillItem;

/// The read-only view of one skill at one level, which `FightSkillManager::GetSkill` hands out and shares.
/// Times count logic ticks, and distances server units.
class REFLECTED FightSkill : public Object {
public:
    using Enchantments = List<Ref<EnhantSkillItem>>;

    // Leaves `mTemplate` and `mMagic` null. `FightSkillManager::GetSkill` calls `Init` straight
    // after this and keeps the object only when that returns true.
    NOT_REFLECTED FightSkill(int32_t id, int32_t level) : mSkillId(id), mSkillLevel(level) {}

    /// False when the skill has no template at its level.
    NOT_REFLECTED virtual bool Init(const Enchantments* enchantments);

    // Callers should use these getters rather than the template's fields, because a subclass may
    // answer with a different value than the template holds.
    virtual NPC_ATTRIB GetCostType() const { return mTemplate->skillCostType; }
    virtual int32_t GetValue1() const { return mTemplate->nValue1; }
    virtual int32_t GetValue2() const { return mTemplate->nValue2; }
    virtual int32_t GetValue2Memo() const { return mTemplate->nValue2Memo; }
    virtual int32_t GetChildSkillId() const { return mTemplate->nChildSkillId; }
    virtual int32_t GetIntervalPerCast() const { return mTemplate->nMinTimePerCast; }
    // `FightSkillSetting::Refine` can replace `nMinTimePerCast` but has no entry for this field,
    // so a level's attributes leave the mounted interval as the row gives it.
    virtual int32_t GetIntervalPerCastOnHorse() const { return mTemplate->nMinTimePerCastOnHorse; }
    // Asks the two virtual getters instead of the template, so that an override of either interval
    // takes effect here too.
    virtual int32_t GetDelayPerCast(bool bRideHorse) const {
        return bRideHorse ? GetIntervalPerCastOnHorse() : GetIntervalPerCast();
    }
    virtual int32_t GetStartSkillId() const { return mTemplate->nStartSkillId; }
    // The `FlySkillId` column fills both `nFlySkillId` and `m_nFlySkillId`; this reads the second.
    virtual int32_t GetFlySkillId() const { return mTemplate->m_nFlySkillId; }
    virtual int32_t GetVanishedSkillId() const { return mTemplate->nVanishedSkillId; }
    virtual int32_t GetCollideSkillId() const { return mTemplate->nCollidSkillId; }
    virtual int32_t GetChildSkillNum() const { return mTemplate->nChildSkillNum; }
    virtual int32_t GetAttackRadius() const { return mTemplate->m_nAttackRadius; }
    virtual int32_t GetCost() const { return mTemplate->cost; }
    virtual int32_t GetStateOverSkillId() const { return mTemplate->nStateOverSkillId; }

    // What it is
    int32_t GetID() const { return mSkillId; }
    int32_t GetLevel() const { return mSkillLevel; }
    KE_SKILL_TYPE GetSkillType() const { return mTemplate->eSkillType; }
    KE_SKILL_FORM GetSkillForm() const { return mTemplate->eSkillForm; }
    KE_FIGHTSKILL_KIND GetSkillKind() const { return mTemplate->m_eFightSkillKind; }
    int32_t GetSkillStyle() const { return mTemplate->nSkillStyle; }
    int32_t GetSkillReqLevel() const { return mTemplate->m_nReqLevel; }
    int32_t GetSkillMaxLevel() const { return mTemplate->m_nMaxLevel; }
    const std::string& GetClassName() const { return mTemplate->className; }
    bool IsNormal() const { return mTemplate->IsNormalAttack(); }
    bool IsMissileSkill() const { return GetSkillType() == KE_SKILL_TYPE::emKSKILL_TYPE_MISSILE; }
    bool IsAoeSkill() const;
    // The template keeps this flag as an integer, and a value above 0 counts as set; 0 and
    // negative numbers do not.
    bool IsDamage() const { return mTemplate->m_bIsDamage > 0; }
    bool IsAura() const { return mTemplate->m_bIsAura > 0; }
    // Falls back to -1, unlike the other integer columns, which fall back to 0.
    int32_t GetAuraTime() const { return mTemplate->m_AuraTime; }

    // When, and at whom, it may be cast
    bool IsForbitCancle() const { return mTemplate->m_bForbitCancle; }
    // Also true for a skill of type `emKSKILL_TYPE_INSTANTSINGLE` whose row says otherwise, since
    // loading forces the field to 1.
    bool IsTargetOnly() const { return mTemplate->m_nTargetOnly > 0; }
    bool PeaceCanUse() const { return mTemplate->m_bPeaseCanUse; }
    bool IsRunToTarget() const { return mTemplate->m_nRunToTarget > 0; }
    int32_t GetHorseLimit() const { return mTemplate->m_nHorseLimited; }
    KNPC_RELATION_SET GetTargetRelation() const { return mTemplate->m_sRelation; }
    /// In seconds.
    float GetCommonCooldownTime() const { return mTemplate->nCommonTime; }

    // Its missiles and events
    eMissileRelativeType GetMissileRelativeType() const { return mTemplate->m_eMissileRelativeType; }
    eMissilesGenerateStyle GetMissileGenrateStyle() const { return mTemplate->eMissilesGenerateStyle; }
    KE_SKILL_STARTPOS GetMissileStartPos() const { return mTemplate->m_eStartPosition; }
    /// How long the missile of this number, from 0, waits.
    int32_t GetMissileGenerateTime(int32_t nNo, uint32_t launcherId) const;
    int32_t GetFlySkillCastInterval() const { return mTemplate->m_nFlyEventTime; }
    int32_t GetEventSkillLevel() const;

    // Its state
    const List<MagicAttrib>& GetStateMagic() const { return mMagic->GetStateMagic(); }
    int32_t GetStateSpecialId() const { return mTemplate->nStateSpecialId; }
    KE_STATE_REPLACETYPE GetStateReplaceType() const { return mTemplate->m_eStateReplaceType; }
    KE_STATE_REPLACETYPE GetStateGroupReplaceType() const { return mTemplate->m_eStateGroupReplaceType; }
    List<int32_t> GetConflictingStateList() const { return mTemplate->m_vecConflictingState; }

    // How it is shown
    int32_t GetPreCastEffectId(bool bMan, bool bRide) const;
    int32_t GetPreCastAudioId(bool bMan) const;
    int32_t GetCastActionId() const { return mTemplate->castActionId; }
    const std::string& GetActionName() const { return mTemplate->actionName; }
    const std::string& GetSkillIcon() const { return mTemplate->szIcon; }
    const std::string& GetStaticDes() const { return mTemplate->szStaticDes; }
    // This and the description below accept a missing template and answer with an empty text, so
    // they work even before `Init`.
    std::string GetFightSkillName() const { return mTemplate ? mTemplate->name : ""; }
    /// With its placeholders.
    std::string GetFightSkillDesc() const { return mTemplate ? mTemplate->proprety : ""; }
    uint8_t GetClientSklType() const { return mTemplate->clientSkillType; }

protected:
    int32_t mSkillId;
    int32_t mSkillLevel;
    Ref<FightSkillTemplate> mTemplate;
    Ref<FightSkillMagic> mMagic;  // its own
};
