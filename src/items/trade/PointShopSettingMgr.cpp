/*
 * Builds the point shop's pages and plates from a table with up to one plate per row, and answers
 * lookups by page and plate number. Loading keeps ordered id lists beside the dictionaries, so a
 * display can follow the table's order while lookups go by id. CheckCondition uses neither, but
 * takes the ware from the item mall's catalogue and compares its condition with the player's
 * family data.
 */
#include "items/trade/PointShopSettingMgr.h"

#include "data/TabFileEx.h"
#include "items/trade/IBShopSettingDataMgr.h"
#include "social/family/Family.h"
#include "social/family/FamilyManager.h"

namespace {

/// The table has a second header row.
constexpr int32_t kAfterDescriptions = 3;
constexpr int32_t kNoPlate = 0;
constexpr int32_t kDefaultPage = 1;
/// The building whose level a ware may ask for.
constexpr size_t kConditionBuilding = 3;

}  // namespace

void PointShopSettingMgr::OnLoadConfig(std::string_view, ByteView datas) {
    const TabFileEx table(datas);
    const TabColumn pageType = table.Column("MallpageType"), pageName = table.Column("MallpageName"),
                    plateType = table.Column("MallplateType"), plateName = table.Column("MallplateName"),
                    plateExtra = table.Column("MallplateExtra");
    for (const TabRow& row : table.Rows(kAfterDescriptions)) {
        const int32_t majorId = row.Int(pageType, kDefaultPage);
        // GetOrAdd gives a reference to the stored slot, empty on a page's first row, so filling
        // it here stores the page. Only that first row sets the name and the place in
        // MajorTypeList.
        Ref<PointShopPageSettingData>& page = _mMallPageDataDict.GetOrAdd(majorId);
        if (!page) {
            page = New<PointShopPageSettingData>();
            page->MajorId = majorId;
            page->Name = row.String(pageName);
            MajorTypeList.Add(majorId);
        }
        const int32_t minorId = row.Int(plateType, kNoPlate);
        // A row without a plate still declares its page.
        if (minorId == kNoPlate) continue;
        const Ref<PointShopMinorSettingData> plate = New<PointShopMinorSettingData>();
        plate->Minor = minorId;
        plate->Name = row.String(plateName);
        plate->ExtraDesc = row.String(plateExtra);
        // Add comes before the id list, so a repeated plate stops the load without a second entry
        // in the list.
        page->MinorDataDict.Add(minorId, plate);
        page->MinorIdList.Add(minorId);
    }
}

Ref<PointShopPageSettingData> PointShopSettingMgr::GetMajorData(int32_t majorId) const {
    return _mMallPageDataDict.GetOr(majorId);
}

Ref<PointShopMinorSettingData> PointShopSettingMgr::GetMinorData(int32_t major, int32_t minorId) const {
    const Ref<PointShopPageSettingData> page = GetMajorData(major);
    return page ? page->MinorDataDict.GetOr(minorId) : Ref<PointShopMinorSettingData>();
}

bool PointShopSettingMgr::CheckCondition(int32_t nId) {
    using enum ShopWareSettingData::ConditionEnum;
    const Ref<ShopWareSettingData> ware = IBShopSettingDataMgr::Instance().GetWareDataById(nId);
    if (!ware) return true;
    const FamilyManager& family = FamilyManager::Instance();
    switch (ware->ConditionType) {
        case FamilyBuildingLevel:
            if (!FamilyManager::HaveFamily()) return true;
            // The building level is compared with the second parameter, the contribution below
            // with the first.
            return family.SelfFamily->BuildingLv[kConditionBuilding] >= ware->ConditionParams[1];
        case WeeklyContributionSum:
            if (!family.SelfMember) return true;
            return family.SelfMember->WeeklyContributionSum >= ware->ConditionParams[0];
        default: return true;
    }
}
