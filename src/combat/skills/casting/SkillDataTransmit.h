#pragma once

#include "engine/scene/Component.h"

class FightSkillTemplate;
class Npc;

/// The presentation data of one skill, for trying out actions and effects. It starts with trial values.
class SkillDataTransmit final : public Component {
public:
    int32_t m_nSkillID = 0;
    int32_t m_nSkillLevel = 0;
    Ref<Npc> m_attack;
    float m_skillBeginTime = 0;
    int32_t m_nAttackActionID = 0, m_nAttackEffectID = 0;
    float m_fAttackEffectDelayTime = 0;
    int32_t m_nInjureActionID = 0, m_nInjureActionLevel = 0, m_nInjureEffectID = 0;
    float m_fInjureEffectDelayTime = 0;
    float m_preCastTime = 0, m_cdTime = 0, m_animationTime = 0, m_skillSpeed = 0, m_skillRadio = 0;
    Ref<FightSkillTemplate> m_skillTmeplate;

    void InitTestData();
    /// False when the skill has no row.
    bool UpdateData(int32_t skillId, int32_t level, const Ref<Npc>& attacker);
    /// Leaves the template, which is shared.
    void ResetAll();

private:
    void OnStart() override { InitTestData(); }
};
