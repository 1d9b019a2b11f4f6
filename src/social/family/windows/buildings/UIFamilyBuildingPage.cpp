/*
 * Shows the family's buildings as tabs and starts their upgrades. A toggle's name gives the
 * building index, which OnToggleValueChange keeps as the selection and UpdageInfoPage uses to fill
 * the page from the settings and the player's family. The upgrade button passes through a rights
 * check and a Lua fund check before the request is sent. FamilyMsg_RefreshMainPage redraws the
 * selected page, the tab levels and the notices while the window is active.
 */
#include "social/family/windows/buildings/UIFamilyBuildingPage.h"

#include "base/Numbers.h"
#include "core/Messenger.h"
#include "data/StringsMgr.h"
#include "lua/LuaScriptMgr.h"
#include "social/SocialEvents.h"
#include "social/family/FamilyManager.h"
#include "social/family/FamilySettingMgr.h"
#include "ui/UIHelper.h"
#include "ui/UIManager.h"
#include "ui/controls/UIGeneralItem.h"
#include "ui/icons/DynamicAtlasMgr.h"
#include "widgets/WidgetSprite.h"
#include "widgets/controls/Toggle.h"
#include "widgets/controls/WidgetButton.h"
#include "widgets/text/WidgetLabel.h"

namespace {

namespace Key = MessengerKeyDefine;

// Building indices run from 0 to 5; index 0 has its own upgrade right and is exempt from the
// family level limit on notices.
constexpr int32_t kHall = 0;
constexpr int32_t kBuildings = 6;

FamilySettingMgr& Settings() { return FamilySettingMgr::Instance(); }

}  // namespace

void UIFamilyBuildingPage::OpenWindow(const Ref<WidgetFont>& font, const Ref<UIInfo>& info) {
    UIBase::OpenWindow(font, info);
    UIHelper::AddBtnClickEvent(closeBtn, this, "Close");
    Show(1);
}

void UIFamilyBuildingPage::CloseWindow() { UIBase::CloseWindow(); }

void UIFamilyBuildingPage::OnActivate() {
    UpdateBtnState();
    UpdateRedNotice();
    Messenger<>::AddListener(Key::FamilyMsg_RefreshMainPage, {this, &UIFamilyBuildingPage::UpdateItem});
}

void UIFamilyBuildingPage::OnDeactivate() {
    Messenger<>::RemoveListener(Key::FamilyMsg_RefreshMainPage, {this, &UIFamilyBuildingPage::UpdateItem});
    _mCurSelctIndex = -1;
}

// The argument counts from 1 while toggles and building indices count from 0, so Show(1) selects
// building 0. Values below 1 or above the number of toggles are out of range.
void UIFamilyBuildingPage::Show(int32_t index) { toggles[index - 1]->SetValue(true); }

void UIFamilyBuildingPage::OnToggleValueChange(const Ref<Toggle>& toggle) {
    // A toggle being switched off is ignored, so it cannot overwrite the selection made by the one
    // switched on.
    if (!toggle->Value()) return;
    _mCurSelctIndex = Parse<int8_t>(toggle->Name());
    UpdageInfoPage(_mCurSelctIndex);
}

void UIFamilyBuildingPage::UpdateItem() {
    UpdageInfoPage(_mCurSelctIndex);
    UpdateBtnState();
    UpdateRedNotice();
}

// Index 0 asks for the right to upgrade the family and 1 to 5 for the right to upgrade a building.
// With -1, when no tab is selected, neither branch runs.
void UIFamilyBuildingPage::OnClickBtn() {
    if (_mCurSelctIndex == kHall)
        CheckMyRight(FamilyRights::UpgradeFamily);
    else if (_mCurSelctIndex > kHall && _mCurSelctIndex < kBuildings)
        CheckMyRight(FamilyRights::UpgradeBuilding);
}

void UIFamilyBuildingPage::CheckMyRight(FamilyRights rRight) {
    if (!FamilyManager::CheckSelfMemberRight(rRight)) {
        UIManager::PushScreenTip(FamilyManager::GetInvalidRightDesc(rRight));
        return;
    }
    const Ref<LuaFunction> fundTest = LuaScriptMgr::GetLuaMemberInPath<Ref<LuaFunction>>("Family.CheckMinFamilyFund");
    // A missing Lua function counts as a failed check and leads to the fund tip. The selected
    // index is cast straight to FamilyBuildingType, so the enum values have to follow the order of
    // the tabs.
    if (fundTest && fundTest->Call<bool>())
        FamilyManager::Instance().UpgradeBuilding(static_cast<FamilyBuildingType>(_mCurSelctIndex));
    else
        UIManager::PushScreenTip(StringsMgr::Get("CheckFamilyFundDes"));
}

void UIFamilyBuildingPage::UpdageInfoPage(int32_t index) {
    const Ref<BaseBuildingSetting> setting = Settings().GetBaseBuildingSetting(index);
    if (!setting) return;
    mBuildingName->SetText(setting->BuildingName);
    const Ref<Family> own = FamilyManager::Instance().SelfFamily;
    // Without a family the page shows the building's name and stops, since the rest depends on the
    // family's levels and stocks.
    if (!own) return;
    const int32_t level = own->BuildingLv[index];
    mBuidingLevel->SetText(std::to_string(level));
    if (const Ref<BaseBuildingSetting::UpgradeData> step = setting->GetUpgradeData(level)) {
        const bool canRise = level < setting->MaxLevel;
        if (canRise) {
            // The arguments are swapped by the pattern: a need of 500 with 300 in stock reads
            // "300/500".
            mUpgradeCostMoney->SetText(Format("{1}/{0}", step->moneyNeed, own->FamilyMoney));
            mUpgradeCostWood->SetText(Format("{1}/{0}", step->woodNeed, own->FamilyWood));
        }
        mUpgradeButton->SetIsEnabled(canRise);
        UIHelper::SetActive(mMaxDesc, !canRise);
        UIHelper::SetActive(mNotMaxDesc, canRise);
        mCurAwardLbl->SetText(setting->GetDesc(level).value_or(""));
    }
    // At level 10 of 10 the test is 10 < 11, so the fixed text replaces the description of a level
    // that does not exist.
    mNextAwardLbl->SetText(setting->MaxLevel < level + 1 ? StringsMgr::Get("G_ScriptFuns_0")
                                                         : setting->GetDesc(level + 1).value_or(""));
    // Level 0 means not yet built, and the button then carries a different text.
    btnLabel->SetText(StringsMgr::Get(level == 0 ? "C_STR_BTNSTATE1" : "C_STR_BTNSTATE2"));
}

void UIFamilyBuildingPage::UpdateBtnState() {
    const Ref<Family> own = FamilyManager::Instance().SelfFamily;
    for (int32_t index = 0; index < toggles.Count(); ++index) {
        // Hidden children are included so that tabs whose content is switched off are updated too.
        const Ref<UIGeneralItem> item = toggles[index]->Owner()->GetComponentInChildren<UIGeneralItem>(Hidden::Include);
        const Ref<BaseBuildingSetting> setting = Settings().GetBaseBuildingSetting(index);
        if (!item) continue;
        if (setting && item->Icon) DynamicAtlasMgr::Instance().SetUISprite(item->Icon, setting->BuildingIconName);
        if (item->Description)
            item->Description->SetText(std::to_string(own->BuildingLv[index]) + StringsMgr::Get("G_STR_LEVEL"));
    }
}

void UIFamilyBuildingPage::UpdateRedNotice() {
    if (!FamilyManager::CheckSelfMemberRight(FamilyRights::UpgradeBuilding)) return;
    const Ref<Family> own = FamilyManager::Instance().SelfFamily;
    // Stops at the shorter of the notice list and the six buildings.
    for (int32_t index = 0; index < RedNotices.Count() && index < kBuildings; ++index) {
        const int32_t level = own->BuildingLv[index];
        // Apart from building 0, a building has to be below the family's level: at family level 3
        // a building at level 2 may show its notice, and one at level 3 does not.
        const bool can =
            FamilySettingMgr::CheckBuildCanUpgrade(index, level) && (index == kHall || level < own->Level());
        UIHelper::SetActive(RedNotices[index], can);
    }
}
