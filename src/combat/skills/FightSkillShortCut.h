#pragma once

#include "core/Messenger.h"
#include "core/managers/ManagerBasic.h"

/// The skills on the own player's shortcut slots, which the server keeps as task values.
class REFLECTED FightSkillShortCut final : public Manager<FightSkillShortCut> {
public:
    static constexpr int32_t TSKGID = 4;
    /// Slots count from 1.
    static constexpr int32_t SKILLSLOT_MAX_COUNT = 10;

    bool InitMgr() override;
    void UnInitMgr() override;
    void OnValueChange(int32_t groupId, int32_t taskId, int32_t value);

    /// 0 for an empty slot, or one that is not there.
    int32_t GetSkillIdBySlot(int32_t slot) const;
    bool IsSkillInSlot(int32_t skillId) const;
    /// Only the server changes a slot.
    void SetSkill2Slot(int32_t /*skillId*/, int32_t /*slot*/) {}

private:
    Subscriptions mSubscriptions;
};
