// The window manager's notices that show a skill.

#include "base/Text.h"
#include "combat/UIHelperSkills.h"
#include "combat/skills/SkillTipsData.h"
#include "combat/skills/casting/NpcSkill.h"
#include "ui/UIManager.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace {

// Asks ShowSklTipDefault for the level that the own player has in the skill.
constexpr int32_t kOwnSkillLevel = -1;

}  // namespace

void UIManager::ShowSkillTip(int32_t skillId, int32_t level) {
    SkillTipsData::PushSkillTipsData(skillId, level, "", "");
}

void UIManager::ShowSklTipDefault(int32_t skillId, int32_t lv) {
    // This comes before the descriptions, which count from the resolved level: a skill at 4 shows
    // the texts of 4 and 5. A level without a template gives an empty text.
    if (lv == kOwnSkillLevel) lv = Player::me()->npc->skillList->GetSkillLevel(skillId);
    const auto describe = [skillId](int32_t level) {
        return std::string(Text::TrimStart(UIHelper::GetSklDescWithChild(skillId, level), "\n"));
    };
    SkillTipsData::PushSkillTipsData(skillId, lv, describe(lv), describe(lv + 1));
}
