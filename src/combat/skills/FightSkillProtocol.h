#pragma once

#include "base/Bytes.h"
#include "base/Marks.h"

/// The own player's skill channel to the server. No request is kept pending: whatever it changes is reported.
class REFLECTED FightSkillProtocol {
public:
    enum class KE_FIGHTSKILL_RESULT : int32_t { emFIGHTSKILL_RESETPOTENTIAL, emFIGHTSKILL_RESETSKILLPOINT };

    /// Drops the record while the own player has no entity.
    NOT_REFLECTED static void OnFightSkillExtend(ByteView body);

    static void ApplyC2SAddSkillPoint(int32_t skillId, int32_t routeId);
    static void ApplyC2SResetSkillPoint();
    static void ApplyC2SResetPotentialPoint();
};
