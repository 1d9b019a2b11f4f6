#pragma once

#include <optional>
#include <string>

/// What the skill tip is to show next.
struct SkillTipsData {
    int32_t SkillId = 0;
    int32_t SkillLevel = 0;
    /// When empty, the skill's own description of that level is shown.
    std::string CurSkillDescription;
    std::string NextSkillDescription;

    /// Replaces the pending record, and calls for the tip.
    static void PushSkillTipsData(int32_t skillId, int32_t skillLevel, const std::string& curDescription,
                                  const std::string& nextDescription);
    static std::optional<SkillTipsData> PopLastTipsData();
};
