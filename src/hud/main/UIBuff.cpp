/*
 * Keeps a label in step with the number of states on the own player that have something to show,
 * and opens a window on a click. Each fixed step asks for a count, but a time stamp turns most of
 * them away, and the widgets are touched only when the number changes.
 */
#include "hud/main/UIBuff.h"

#include "combat/skills/FightSkill.h"
#include "combat/skills/FightSkillManager.h"
#include "combat/states/StateNode.h"
#include "data/StringsMgr.h"
#include "engine/scene/Time.h"
#include "hud/main/ButtonNames.h"
#include "ui/UIHelper.h"
#include "ui/UIManager.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace {

bool IsVisible(const StateNode& state) {
    // A passive state is given no skill, and so fails the test below without a lookup.
    const Ref<FightSkill> skill = state.isPassive ? nullptr : FightSkillManager::Instance().GetSkill(state.skillId, 1);
    return skill && skill->GetStateSpecialId() > 0 && !skill->GetSkillIcon().empty();
}

}  // namespace

void UIBuff::OnCreate() {
    UIHelper::AddBtnClickEvent(SelfBuffButton, this, "OnClickEvent", {Any(SelfBuffButton->Owner())});
    mSelfBuffDesFormat = StringsMgr::Get("SelfBuff_Count");
}

void UIBuff::UpdateSelfBuffCount() {
    const Ref<Npc>& me = Player::me()->npc;
    if (!me || Time::Now() <= mSelfBuffLaskCheckTime) return;
    mSelfBuffLaskCheckTime = Time::Now() + 1;

    int32_t count = 0;
    for (const auto& [skillId, state] : me->dicStates) count += IsVisible(*state);
    // The -1 from before the first count differs from any real count, so even a first 0 sets the
    // widgets.
    if (std::exchange(mSelfBuffCount, count) == count) return;
    NoBuffObj->SetActive(count == 0);
    SelfBuffCountLabel->Owner()->SetActive(count > 0);
    if (count > 0) SelfBuffCountLabel->SetText(Format(mSelfBuffDesFormat, count));
}

void UIBuff::OnClickEvent(const Ref<SceneObject>& obj) {
    if (ButtonKind(*obj) == "icon") UIManager::Instance().OpenUI("UIBuff");
}
