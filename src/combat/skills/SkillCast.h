#pragma once

#include "base/Log.h"
#include "base/Ref.h"

struct CMD_PARAM;

/// Plays a cast: its missiles, or its entity's dash.
class SkillCast {
public:
    static bool Cast(int32_t, int32_t, const CMD_PARAM&, int32_t, bool) {
        Unbuilt("SkillCast::Cast");
        return false;
    }
};
