/*
 * Fills and clears the data that describes one skill's presentation. `OnStart` sets trial values
 * through `InitTestData`, and `UpdateData` then puts a real skill, its attacker and its start time
 * in their place.
 */
#include "combat/skills/casting/SkillDataTransmit.h"

#include "actors/Actor.h"
#include "combat/skills/FightSkillManager.h"
#include "engine/scene/Random.h"
#include "engine/scene/Time.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcManager.h"

void SkillDataTransmit::InitTestData() {
    m_nSkillID = 131;
    m_nSkillLevel = 1;
    m_nAttackActionID = 1;
    m_nAttackEffectID = 6;
    m_fAttackEffectDelayTime = 0.5f;
    m_nInjureActionID = Random::Range(1, 3);
    m_nInjureActionLevel = 1;
    m_nInjureEffectID = -1;
    m_fInjureEffectDelayTime = 0.1f;
    const Ref<Actor> actor = GetComponent<Actor>();
    // The attacker is the entity of the actor on the same object, and stays empty without one.
    m_attack = actor ? NpcManager::Instance().GetNpc(actor->userId) : nullptr;
}

bool SkillDataTransmit::UpdateData(int32_t skillId, int32_t level, const Ref<Npc>& attacker) {
    constexpr float kRadiusScale = 0.01f;
    m_skillTmeplate = FightSkillManager::Instance().GetOriginalTemplate(skillId);
    // The other fields keep their former values here, but the template is already empty.
    if (!m_skillTmeplate) return false;
    m_nSkillID = skillId;
    m_nSkillLevel = level;
    m_attack = attacker;
    m_skillBeginTime = Time::Now();
    // A table radius of 250 becomes 2.5.
    m_skillRadio = static_cast<float>(m_skillTmeplate->m_nAttackRadius) * kRadiusScale;
    return true;
}

void SkillDataTransmit::ResetAll() {
    m_nSkillID = m_nSkillLevel = m_nAttackActionID = m_nAttackEffectID = 0;
    m_nInjureActionID = m_nInjureActionLevel = m_nInjureEffectID = 0;
    m_skillBeginTime = m_fAttackEffectDelayTime = m_fInjureEffectDelayTime = 0;
    m_preCastTime = m_cdTime = m_animationTime = m_skillSpeed = m_skillRadio = 0;
    m_attack = nullptr;
}
