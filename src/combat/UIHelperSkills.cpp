/*
 * Builds a skill's description from three texts of its level template, one per line; a repeated
 * skill or a missing template gives an empty string.
 */
#include "combat/UIHelperSkills.h"

#include "base/Log.h"
#include "base/Text.h"
#include "combat/skills/FightSkill.h"
#include "combat/skills/FightSkillManager.h"

std::string UIHelper::GetSklDescWithChild(int32_t sklId, int32_t sklLv, const List<int32_t>& sklIds) {
    if (sklIds.Contains(sklId)) {
        Log::Error("error! sub skill settings made a circle!");
        return "";
    }
    const auto skill = FightSkillManager::Instance().GetSkillLevelTemplate(sklId, sklLv);
    if (!skill) return "";
    const std::string lines = Format("{0}\n{1}\n{2}", GetDesc(skill->redius, skill->dictRediusValue, sklLv),
                                     GetDesc(skill->cooldown, skill->dictCoolDownValue, sklLv),
                                     GetDesc(skill->proprety, skill->dictPropretyValue, sklLv));
    // Empty texts at the front would leave bare newlines, so "\n\nabc" becomes "abc"; an empty
    // text further on keeps its newline.
    return std::string(Text::TrimStart(lines, "\n"));
}
