/*
 * Passes changes of the shortcut task group on as a broadcast and reads each slot straight from
 * the player's task values, so there is no copy here to keep in step.
 */
#include "combat/skills/FightSkillShortCut.h"

#include "combat/CombatEvents.h"
#include "core/Messenger.h"
#include "tasks/TaskValueMessenger.h"
#include "world/player/Player.h"

bool FightSkillShortCut::InitMgr() {
    mSubscriptions.Add<TaskValueMessenger>({this, &FightSkillShortCut::OnValueChange}, {TSKGID});
    return true;
}

void FightSkillShortCut::UnInitMgr() { mSubscriptions.RemoveAll(); }

void FightSkillShortCut::OnValueChange(int32_t groupId, int32_t, int32_t) {
    if (groupId == TSKGID) Messenger<>::Broadcast(MessengerKeyDefine::Key_UpdatePlayerSkillSetting);
}

int32_t FightSkillShortCut::GetSkillIdBySlot(int32_t slot) const {
    // The slot number is itself the task id; slots 0 and 11 give 0 without touching the player.
    return slot >= 1 && slot <= SKILLSLOT_MAX_COUNT ? Player::me()->GetTaskValue(TSKGID, slot) : 0;
}

bool FightSkillShortCut::IsSkillInSlot(int32_t skillId) const {
    // An id of 0 matches any empty slot.
    for (int32_t slot = 1; slot <= SKILLSLOT_MAX_COUNT; ++slot)
        if (GetSkillIdBySlot(slot) == skillId) return true;
    return false;
}
