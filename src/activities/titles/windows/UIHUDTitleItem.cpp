/*
 * Fills a list entry by joining a title's settings with the player's own record of it, whose
 * status picks the marks and the background's tint.
 */
#include "activities/titles/windows/UIHUDTitleItem.h"

#include "activities/titles/PlayerTitle.h"
#include "proto/PlayerEnums.h"
#include "world/player/Player.h"

void UIHUDTitleItem::SetItem(const Ref<TitleSetting::TitleLevelAttr>& settingData) {
    using enum KE_TITLE_STATUS;
    CurTitleSettingData = settingData;
    // The settings must not be null, as their category is read here.
    CurTitlePlayerData = Player::me()->mTitle->GetTitleById(settingData->mCategoryId);
    // One that is not owned looks like one that has expired.
    const auto status =
        CurTitlePlayerData ? static_cast<KE_TITLE_STATUS>(CurTitlePlayerData->byTitleStatus) : emTITLE_EXPIRED;
    mEquipSpr->SetActive(status == emTITLE_CURRENT);
    mTipObj->SetActive(status == emTITLE_UNACTIVE);
    mBgSpr->SetSpriteName("ch_select_2");
    // Black marks expired and unowned titles alike.
    mBgSpr->SetColor(status == emTITLE_EXPIRED ? Color::Black() : Color::White());
}
