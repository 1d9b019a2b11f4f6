#pragma once

#include <string>

#include "base/Log.h"

/// What the skill tip is to show next.
class SkillTipsData {
public:
    static void PushSkillTipsData(int32_t /*skillId*/, int32_t /*skillLevel*/, const std::string& /*curDescription*/,
                                  const std::string& /*nextDescription*/) {
        Unbuilt("SkillTipsData::PushSkillTipsData");
    }
};
