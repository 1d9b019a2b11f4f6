#pragma once

#include "activities/titles/TitleSetting.h"
#include "activities/titles/windows/TitleShowItem.h"
#include "widgets/WidgetSprite.h"
#include "widgets/WidgetTexture.h"

/// One entry of the list of titles, which the scripts fill.
class UIHUDTitleItem final : public Component {
public:
    Ref<WidgetTexture> mTitleTex;
    /// The marks of the title that is worn, and of one that has yet to be activated.
    Ref<SceneObject> mEquipSpr, mTipObj;
    Ref<WidgetSprite> mBgSpr, mTitleSpr;
    Ref<TitleShowItem> mTitleItem;
    Ref<TitleSetting::TitleLevelAttr> CurTitleSettingData;
    /// Empty when the player does not own the title.
    Ref<TitleSetting::TitleCoreData> CurTitlePlayerData;

    void SetItem(const Ref<TitleSetting::TitleLevelAttr>& settingData);
    std::string ImgName() const { return CurTitleSettingData ? CurTitleSettingData->szTitleImage : ""; }
};
