#pragma once

#include "base/Log.h"
#include "base/Object.h"

/// The skills of one entity.
class NpcSkill final : public Object {
public:
    int32_t GetSkillLevel(int32_t /*skillId*/) const {
        Unbuilt("NpcSkill::GetSkillLevel");
        return 0;
    }
};
