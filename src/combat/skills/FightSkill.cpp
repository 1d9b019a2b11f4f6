/*
 * Answers questions about one skill at one level from its template: when its missiles start, which
 * level its event skills have, and what its cast shows and plays. `Init` must succeed first, since
 * the other methods read the template unchecked.
 */
#include "combat/skills/FightSkill.h"

#include "combat/skills/FightSkillManager.h"
#include "engine/scene/Random.h"

bool FightSkill::Init(const Enchantments*) {
    mTemplate = FightSkillManager::Instance().GetSkillLevelTemplate(mSkillId, mSkillLevel);
    if (!mTemplate) return false;
    mMagic = New<FightSkillMagic>(mSkillId, mSkillLevel);
    return true;
}

// Styles are bits: a mask of 6 and a style of 2 share one, so the skill counts.
bool FightSkill::IsAoeSkill() const { return (FightSkillManager::Instance().aoeSkillStyle() & GetSkillStyle()) > 0; }

int32_t FightSkill::GetMissileGenerateTime(int32_t nNo, uint32_t /*launcherId*/) const {
    using enum eMissilesGenerateStyle;
    const int32_t wait = mTemplate->nWaitTime;
    const int32_t gap = mTemplate->nMissilesGenerateData;
    switch (GetMissileGenrateStyle()) {
        case SKILL_MGS_NULL: return wait;
        case SKILL_MGS_SAMETIME: return wait + gap;
        case SKILL_MGS_ORDER: return wait + nNo * gap;
        // With a wait of 10, a gap of 4 and missile 2, this is 16 plus a random part of up to 4,
        // so it scatters around the 18 of the plain order.
        case SKILL_MGS_RANDONORDER: return wait + nNo * gap - gap / 2 + Random::Range(0, gap);
        case SKILL_MGS_RANDONSAME: return wait + Random::Range(0, gap);
        case SKILL_MGS_CENTEREXTENDLINE:
            // The middle missile starts first: five missiles with a wait of 10 and a gap of 3
            // start at 16, 13, 10, 13 and 16 for the numbers 0 to 4.
            return GetChildSkillNum() < 2 ? wait : wait + gap * std::abs(nNo - GetChildSkillNum() / 2);
    }
    return 0;
}

int32_t FightSkill::GetEventSkillLevel() const {
    constexpr int32_t kOwnLevel = -1;
    // A level of 0 is kept, and `Missile::CastVanishSkills` then casts nothing for it.
    return mTemplate->m_nEventSkillLevel == kOwnLevel ? mSkillLevel : mTemplate->m_nEventSkillLevel;
}

int32_t FightSkill::GetPreCastEffectId(bool bMan, bool bRide) const {
    if (bMan) return bRide ? mTemplate->m_nManRideCastEffectID : mTemplate->m_nManCastEffectID;
    return bRide ? mTemplate->m_nFMRideCastEffectID : mTemplate->m_nFMCastEffectID;
}

int32_t FightSkill::GetPreCastAudioId(bool bMan) const {
    return bMan ? mTemplate->m_nManCastAudioID : mTemplate->m_nFMCastAudioID;
}
