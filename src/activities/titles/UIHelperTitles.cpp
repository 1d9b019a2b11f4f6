/*
 * Fills widgets that the caller already owns with a player's title. For the ability title, the
 * level is turned into an icon name, and the overload for an item hides the description and hands
 * its icon to the overload for a sprite. For the title over the head, the label is styled and
 * fitted first, because the places of the two ornaments are worked out from its final width.
 */
#include "activities/titles/UIHelperTitles.h"

#include "activities/titles/AbilityTitleMgr.h"
#include "base/Log.h"
#include "ui/UIManager.h"
#include "ui/controls/UIMainGeneralItem.h"
#include "widgets/WidgetSprite.h"
#include "widgets/text/WidgetLabel.h"

namespace {

constexpr int32_t kTitleFontSize = 24;

// The fit comes last, since it depends on the atlas and sprite name; SetHudTitle reads the width
// straight afterwards.
void ShowTitleSprite(const Ref<WidgetSprite>& sprite, const std::string& name) {
    sprite->SetAtlas(UIManager::TitleAtlas());
    sprite->SetSpriteName(name);
    sprite->FitToContent();
}

}  // namespace

bool UIHelper::SetABTitle(const Ref<WidgetSprite>& sprite, int32_t abLevel) {
    if (!sprite) return false;
    const std::string icon = AbilityTitleMgr::GetAbTitleIcon(abLevel);
    if (icon.empty()) {
        // Level 0 is the ordinary case of having no title, so only other levels without an icon
        // are logged.
        if (abLevel != 0) Log::Info("SetABTitle Faild !! there is no abLevel {0}", abLevel);
        return false;
    }
    sprite->GetTransform()->SetLocalScale(Vector3(1));
    ShowTitleSprite(sprite, icon);
    return true;
}

bool UIHelper::SetABTitle(const Ref<UIMainGeneralItem>& item, int32_t abLevel) {
    if (!item) return false;
    // The description is hidden even if the level turns out to have no icon.
    if (item->Description) item->Description->Owner()->SetActive(false);
    return SetABTitle(item->Icon, abLevel);
}

bool UIHelper::SetHudTitle(const Ref<TitleSetting::TitleLevelAttr>& hudTitleData, const Ref<WidgetLabel>& titleLabel,
                           const Ref<WidgetSprite>& leftSpr, const Ref<WidgetSprite>& rightSpr) {
    if (!hudTitleData || !titleLabel || !leftSpr || !rightSpr) {
        // Only the text is cleared here; ornaments that were already showing stay as they are.
        if (titleLabel) titleLabel->SetText("");
        return false;
    }
    titleLabel->SetFont(UIManager::Instance().Font);
    titleLabel->SetFontSize(kTitleFontSize);
    titleLabel->SetOverflow(LabelOverflow::Grow);
    titleLabel->SetGradientTop(hudTitleData->gradientTopColor);
    titleLabel->SetGradientBottom(hudTitleData->gradientBottomColor);
    titleLabel->SetText(hudTitleData->szTitleName);
    titleLabel->FitToContent();

    ShowTitleSprite(leftSpr, hudTitleData->szTitleImage);
    ShowTitleSprite(rightSpr, hudTitleData->szTitleImage);
    leftSpr->SetFlip(Flip::Horizontal);
    // Half of each width puts the ornament's centre where its edge meets the label's: a label 100
    // wide and an ornament 30 wide give 50 + 15 = 65, so the ornaments go to -65 and 65. The left
    // width serves for both because they show the same sprite.
    const int32_t reach = titleLabel->Width() / 2 + leftSpr->Width() / 2;
    const Vector3 centre = titleLabel->GetTransform()->LocalPosition();
    leftSpr->GetTransform()->SetLocalPosition(Vector3(-reach, centre.y, centre.z));
    rightSpr->GetTransform()->SetLocalPosition(Vector3(reach, centre.y, centre.z));
    return true;
}
