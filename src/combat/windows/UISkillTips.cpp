/*
 * Opens a skill's tip when a message announces one, taking its content from SkillTipsData. The
 * subscription is made once at creation and outlasts closing, so a hidden tip can still be opened
 * by the next message.
 */
#include "combat/windows/UISkillTips.h"

#include "combat/CombatEvents.h"
#include "combat/UIHelperSkills.h"
#include "combat/skills/FightSkillManager.h"
#include "combat/skills/SkillTipsData.h"
#include "data/StringsMgr.h"
#include "ui/UIHelper.h"
#include "widgets/layout/ScrollView.h"
#include "widgets/text/WidgetLabel.h"

void UISkillTips::OnCreate() {
    mSubscriptions.Add<>(MessengerKeyDefine::Key_OpenSkillTips, {this, &UISkillTips::ShowPendingTip});
    Close();
    UIHelper::AddBtnClickEvent(CloseBtn, this, "Close");
}

void UISkillTips::ShowPendingTip() {
    const std::optional<SkillTipsData> tip = SkillTipsData::PopLastTipsData();
    // Level 1 serves to get the name and the fixed description; the tip's own level goes into the
    // title. Without data or a known skill, the window stays as it was.
    const Ref<FightSkill> skill = tip ? FightSkillManager::Instance().GetSkill(tip->SkillId, 1) : nullptr;
    if (!skill) return;

    RootObj->SetActive(true);
    SkillNameLabel->SetText(StringsMgr::Get("Skilltipstitle", skill->GetFightSkillName(), tip->SkillLevel));
    SkillDesLabel->SetText(skill->GetStaticDes());
    // A description that came with the tip takes precedence over one built from the skill and its
    // level.
    CurSkillMagicLabel->SetText(tip->CurSkillDescription.empty()
                                    ? UIHelper::GetSklDescWithChild(tip->SkillId, tip->SkillLevel)
                                    : tip->CurSkillDescription);
    CurSkillInfoView->ResetPosition();

    NextSkillInfoObj->SetActive(!tip->NextSkillDescription.empty());
    if (tip->NextSkillDescription.empty()) return;
    NextSkillMagicLabel->SetText(tip->NextSkillDescription);
    NextSkillInfoView->ResetPosition();
}
