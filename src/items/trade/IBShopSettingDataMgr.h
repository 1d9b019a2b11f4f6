#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/Bytes.h"
#include "base/Dictionary.h"
#include "base/List.h"
#include "base/Marks.h"
#include "core/managers/ManagerBasic.h"
#include "core/values/ItemIndex.h"

class TabFileEx;

/// One page of a mall zone, a row of "MallStructure".
class REFLECTED IBWarePageSettingDatas final : public Object {
public:
    uint8_t Id = 0;
    std::string Name;
    /// The time-frame class that opens the page; empty for always open.
    std::string TimeKey;
};

/// One zone of the mall with its pages.
class REFLECTED IBShopZoneWareSettingDatas final : public Object {
public:
    uint8_t ZoneType = 0;
    /// In the order of their first rows.
    List<uint8_t> WareTypeList;

    /// Throws `ArgumentError` for a page that the zone does not list.
    Ref<IBWarePageSettingDatas> GetWarePageDatas(uint8_t id) const;
    /// The first row of a page wins; a later one is ignored.
    void AddWarePageData(const Ref<IBWarePageSettingDatas>& page);

private:
    Dictionary<uint8_t, Ref<IBWarePageSettingDatas>> _warePageDatas;
};

/// One ware of the catalogue, a row of "warelist".
class REFLECTED ShopWareSettingData final : public Object {
public:
    enum class ConditionEnum : int32_t { None = 0, WeeklyContributionSum = 1, FamilyBuildingLevel = 2 };

    int32_t WareId = 0;
    uint8_t ZoneType = 0;
    /// The page within the zone.
    uint8_t WareType = 0;
    int32_t WeightValue = 0;
    ItemIndex GDPL;
    uint8_t CurrencyType = 0;
    int32_t OrgPrice = 0;
    int32_t PersonalMaxCount = -1;
    int32_t PersonalRefreshType = -1;
    int32_t ServerMaxCount = -1;
    /// -1 is no server limit.
    int32_t ServerRefreshType = -1;
    /// 4 marks a ware watched for the free-ware tip.
    int32_t Recommend = 0;
    int32_t StackNum = 1;
    ConditionEnum ConditionType = ConditionEnum::None;
    List<int32_t> ConditionParams{-1, -1, -1};
    int32_t BindType = 0;
    /// Above 0 discounted; equal to the list price, free.
    float DisCountValue = -1;
    /// The VIP level from which the ware may be bought, and how many at it.
    uint8_t NeedVipLvl = 0;
    uint8_t VipBuyCount = 0;
    /// The first sale day, and the first day no longer on sale, counted from the server's start.
    int32_t nTimeFrameStartSale = 0;
    int32_t nTimeFrameEndSale = 0;
    int32_t nShowLevel = 0;
    int32_t nNeedCouplelevel = -1;
    /// The ware's page, found at the first `IsOpen`.
    Ref<IBWarePageSettingDatas> pageSettingData;

    /// The player has reached the level from which the ware is shown.
    bool CanShow() const;
    /// The ware's page has no time key, or its time frame has begun. Throws `ArgumentError` when "MallStructure" lists
    /// neither its zone nor its page.
    bool IsOpen();
};

/// The item mall's catalogue: its zones and pages, its wares and what VIP level each needs.
class REFLECTED IBShopSettingDataMgr final : public Manager<IBShopSettingDataMgr> {
public:
    IBShopSettingDataMgr() = default;

    /// "MallStructure", "warelist" and "vipcount", the last after "warelist".
    NOT_REFLECTED void OnLoadConfig(std::string_view config, ByteView data);

    Ref<ShopWareSettingData> GetWareDataById(int32_t wareId) const;
    const Dictionary<int32_t, Ref<ShopWareSettingData>>& GetWareListData() const { return _mWareDataDict; }
    /// In row order; none when the zone or page has no wares.
    std::optional<List<Ref<ShopWareSettingData>>> GetShopWareDataList(uint8_t zoneType, uint8_t wareType) const;
    const List<uint8_t>& GetZoneTypeList() const { return _mZoneTypeList; }
    /// Empty unless "MallStructure" lists the zone.
    Ref<IBShopZoneWareSettingDatas> GetWareDataByZoneType(uint8_t zoneType) const;

    /// The first ware of that page, in any zone, that is on sale; 0 for none.
    int32_t GetFirstShopWareDataWareID(uint8_t wareType) const;
    /// The first ware of that item, in the zone unless it is 0, whether on sale or not; -1 for none.
    int32_t GetWareId(int32_t Genre, int32_t DetailType, int32_t Particular, int32_t Level, uint8_t ZoneType) const;
    /// The first ware of that item on sale on the first of the pages that has one, each page searched in the first
    /// zone that has it; any ware of the item when no page is given; -1 for none.
    int32_t GetWareIdByGroup(const ItemIndex& itemIndex, const List<int32_t>& wareTypes) const;
    /// Every ware of that item on sale, discounted or not as asked.
    List<Ref<ShopWareSettingData>> GetDiscountZoneType(const ItemIndex& itemIndex, bool discount) const;

    /// Always when the ware has neither sale day; otherwise from its first sale day to before its last, counted in
    /// days from the server's start.
    static bool IsWareItemInSaleTime(const ShopWareSettingData& wareItem);

private:
    void LoadBaseData(const TabFileEx& table);
    void LoadWareList(const TabFileEx& table);
    void LoadVipCount(const TabFileEx& table);
    IBShopZoneWareSettingDatas& CreateZoneSettingData(uint8_t zoneType);

    Dictionary<uint8_t, Dictionary<uint8_t, List<Ref<ShopWareSettingData>>>> _mZoneDataDict;
    Dictionary<int32_t, Ref<ShopWareSettingData>> _mWareDataDict;
    List<uint8_t> _mZoneTypeList;
    Dictionary<uint8_t, Ref<IBShopZoneWareSettingDatas>> _mDatas;
};
