/*
 * Fills a player's card by passing each value to the widget that shows it, with the portrait left
 * wholly to PortraitItem. SetAbTitle decides whether the title plate is visible, and
 * AdjustPosition reads that visibility, so it has to be called after SetAbTitle.
 */
#include "hud/portraits/UIPlayerHeadInfoBase.h"

#include "activities/titles/UIHelperTitles.h"
#include "hud/portraits/UIHeadPortraitItem.h"
#include "ui/UIHelper.h"
#include "widgets/WidgetSprite.h"
#include "widgets/text/WidgetLabel.h"

void UIPlayerHeadInfoBase::SetHeadPortrait(const std::string& playerName, int32_t faction, int32_t sex, bool online) {
    if (PortraitItem) PortraitItem->SetHeadPortrait(playerName, faction, sex, online);
}

void UIPlayerHeadInfoBase::SetHeadPortraitFromIM(const std::string& playerName, const std::string& imUserId,
                                                 int32_t faction, int32_t sex, int32_t serverId) {
    if (PortraitItem) PortraitItem->SetHeadPortraitFromIM(playerName, imUserId, faction, sex, serverId);
}

void UIPlayerHeadInfoBase::SetBaseInfo(const std::string& playerName, int32_t faction, int32_t lvl) {
    if (NameLabel) NameLabel->SetText(playerName);
    if (LvlLabel) LvlLabel->SetText(ToText(lvl));
    UIHelper::SetJobSmallIcon(JobSpr, faction);
}

void UIPlayerHeadInfoBase::SetAbTitle(int32_t abLvl) {
    // The helper's result says whether there is a title to show, and becomes the plate's
    // visibility.
    if (ABTitleBgSpr) ABTitleBgSpr->Owner()->SetActive(UIHelper::SetABTitle(ABTitleBgSpr, abLvl));
}

void UIPlayerHeadInfoBase::AdjustPosition() {
    if (!NameLabel) return;
    const bool hasTitle = ABTitleBgSpr && ABTitleBgSpr->Owner()->Active();
    // With the plate at (10, 20, 0) and an offset of (30, 0, 0) the name goes to (40, 20, 0). Both
    // are local positions, so the sum fits only when name and plate share a parent.
    NameLabel->GetTransform()->SetLocalPosition(
        hasTitle ? ABTitleBgSpr->GetTransform()->LocalPosition() + NameOffsetAbTitle : OnlyDisplayNamePos);
}

void UIPlayerHeadInfoBase::Release() {
    if (PortraitItem) PortraitItem->Release();
}
