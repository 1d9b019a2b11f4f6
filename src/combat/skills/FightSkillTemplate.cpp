/*
 * Resets a template by filling a default-built one with the fields to be kept and assigning it
 * back whole.
 */
#include "combat/skills/FightSkillTemplate.h"

void FightSkillTemplate::ResetAll() {
    FightSkillTemplate fresh;
    // A default-built template holds 0 here, which no enumerator stands for.
    fresh.m_eStartPosition = KE_SKILL_STARTPOS::emKSKILL_STARTPOS_NPC;
    fresh.nSkillStyle = nSkillStyle;
    fresh.m_eMissileRelativeType = m_eMissileRelativeType;
    fresh.m_bPeaseCanUse = m_bPeaseCanUse;
    fresh.m_nManRideCastEffectID = m_nManRideCastEffectID;
    fresh.m_nFMRideCastEffectID = m_nFMRideCastEffectID;
    fresh.DragSpeedRate = DragSpeedRate;
    *this = fresh;
}
