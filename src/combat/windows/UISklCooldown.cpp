/*
 * Keeps an icon's cooldown in step with one skill of the own player. ShowSkill sets the state from
 * scratch, and the messages then adjust it for the skill that WatchedSkill names. Derived views
 * decide in RefreshSkl which skill that is to show.
 */
#include "combat/windows/UISklCooldown.h"

#include "combat/CombatEvents.h"
#include "combat/skills/FightSkillManager.h"
#include "combat/skills/casting/NpcSkill.h"
#include "core/GameUtils.h"
#include "ui/icons/DynamicAtlasMgr.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace Event = MessengerKeyDefine;

void SkillCooldownView::OnCreate() {
    UICooldown::OnCreate();
    mSubscriptions.Add<float>(Event::Key_SkillCommonCD, {this, &SkillCooldownView::OnCommonCooldown});
    mSubscriptions.Add<int32_t, int32_t>(Event::Key_SklCooldown, {this, &SkillCooldownView::OnSklCooldown});
    mSubscriptions.Add<int32_t, int32_t>(Event::Key_SklCooldownDec, {this, &SkillCooldownView::OnSklCooldownDec});
    // The call is virtual, so these two messages reach the RefreshSkl of the derived view.
    mSubscriptions.Add<>(Event::Key_UpdatePlayerSkillSetting, {this, &SkillCooldownView::RefreshSkl});
    mSubscriptions.Add<>(Event::Key_OnSkillChange, {this, &SkillCooldownView::RefreshSkl});
}

bool SkillCooldownView::ShowSkill(int32_t skillId) {
    EndCurUpdate();
    const Ref<FightSkill> skill = FightSkillManager::Instance().GetSkill(skillId, 1);
    if (skill && SkillIcon) DynamicAtlasMgr::Instance().SetUISprite(SkillIcon, skill->GetSkillIcon());
    // The remaining time comes from the player's skill list, so a view opened in the middle of a
    // cooldown shows the rest of it. A missing skill sets 0. The player must have an entity here
    // when the skill exists.
    SetCDTime(skill ? GameUtils::ServerToEngineTime(Player::me()->npc->skillList->GetLeftCDTime(skillId)) : 0);
    return static_cast<bool>(skill);
}

void SkillCooldownView::OnSklCooldown(int32_t skillId, int32_t ticks) {
    if (skillId != WatchedSkill() || ticks <= 0) return;
    SetCDTime(GameUtils::ServerToEngineTime(ticks));
    // The watched skill's use also starts the common cooldown, which goes to all subscribed views,
    // this one included. Its length is read from the skill at level 1.
    if (const Ref<FightSkill> skill = FightSkillManager::Instance().GetSkill(skillId, 1))
        Messenger<float>::Broadcast(Event::Key_SkillCommonCD, skill->GetCommonCooldownTime());
}

void SkillCooldownView::OnSklCooldownDec(int32_t skillId, int32_t ticks) {
    if (skillId == WatchedSkill() && ticks > 0) DecCDTime(GameUtils::ServerToEngineTime(ticks));
}

void UISklCooldown::RefreshSkl() {
    // ShowSkill reads the entity's skill list, hence the test.
    if (Player::me()->npc) ShowSkill(SkillId);
}
