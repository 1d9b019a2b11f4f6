#pragma once

#include "core/EventName.h"

/// Skills and their cooldowns. A remark gives the arguments with which compiled code uses the event; one without is
/// used with none, or only by scripts.
namespace REFLECTED MessengerKeyDefine {

EVENT(Key_OpenSkillTips);

EVENT(Key_RefreshSklLvInfo);  // int32_t
EVENT(Key_OnSkillChange);
EVENT(Key_LateSkillChange);
EVENT(Key_ChangeSkillLv);  // int32_t, int32_t
EVENT(Key_SetSpinWithMoutTarget);
EVENT(Key_UpdatePlayerSkillSetting);
EVENT(Key_SkillCommonCD);       // float
EVENT(Key_SklCooldown);         // int32_t, int32_t
EVENT(Key_SklCooldownDec);      // int32_t, int32_t
EVENT(Key_SklCooldownskillfx);  // int32_t

EVENT(Key_JumpwordNpc_state);  // Npc, NPC_STATE: a state's floating text over its entity

}  // namespace REFLECTED MessengerKeyDefine
