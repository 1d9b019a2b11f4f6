/*
 * Loads the mall's tables into a catalogue in memory and answers lookups on it. "MallStructure"
 * gives the zones and their pages, "warelist" the wares, and "vipcount" adds VIP data to wares
 * already loaded, which is why it has to come after "warelist". Each ware row is filed both by id
 * and by zone and page, and the two indexes share one object, so VIP data written through one is
 * seen through the other. Whether a ware is on sale or its page open is not stored but worked out
 * from the server's time when asked.
 */
#include "items/trade/IBShopSettingDataMgr.h"

#include "activities/TimeFrameProxy.h"
#include "base/Errors.h"
#include "base/Format.h"
#include "core/GameUtils.h"
#include "data/TabFileEx.h"
#include "world/player/Player.h"

namespace {

/// "MallStructure" has a second header row.
constexpr int32_t kAfterDescriptions = 3;
// Covers the columns "nVipLevel0" to "nVipLevel21".
constexpr int32_t kVipLevels = 22;
constexpr int32_t kOpenState = 1;

/// A whole-number column, with what an empty cell gives.
struct NumberColumn {
    std::string_view name;
    int32_t ShopWareSettingData::*member;
    int32_t fallback;
};

// ReadWare fills the members by walking this list, so a further whole-number column needs only a
// row here. The limits fall back to -1 rather than 0, which keeps an empty cell apart from a
// written 0.
constexpr NumberColumn kNumbers[] = {
    {"WareId", &ShopWareSettingData::WareId, 0},
    {"commodityWeightValue", &ShopWareSettingData::WeightValue, 0},
    {"nOrgPrice", &ShopWareSettingData::OrgPrice, 0},
    {"PersonalLimits", &ShopWareSettingData::PersonalMaxCount, -1},
    {"PersonalLimitsRefreshType", &ShopWareSettingData::PersonalRefreshType, -1},
    {"ServerLimites", &ShopWareSettingData::ServerMaxCount, -1},
    {"ServerLimitedRefreshType", &ShopWareSettingData::ServerRefreshType, -1},
    {"nRecommend", &ShopWareSettingData::Recommend, 0},
    {"nBindType", &ShopWareSettingData::BindType, 0},
    {"nTimeFrameStartSale", &ShopWareSettingData::nTimeFrameStartSale, 0},
    {"nTimeFrameEndSale", &ShopWareSettingData::nTimeFrameEndSale, 0},
    {"ShowLevel", &ShopWareSettingData::nShowLevel, 0},
    {"needcouplelevel", &ShopWareSettingData::nNeedCouplelevel, -1},
};

/// Zones, pages and currencies are bytes: a larger number keeps its low eight bits.
using ByteColumn = std::pair<std::string_view, uint8_t ShopWareSettingData::*>;
constexpr ByteColumn kBytes[] = {
    {"ZoneType", &ShopWareSettingData::ZoneType},
    {"WareType", &ShopWareSettingData::WareType},
    {"nCurrencyType", &ShopWareSettingData::CurrencyType},
};

/// "nParam1" to "nParam3".
constexpr int32_t kConditionParams = 3;
constexpr int32_t kNoParam = -1;
constexpr int32_t kNoDiscount = -1;

/// The columns of "warelist", found once for the table.
struct WareColumns : TabColumns {
    using TabColumns::TabColumns;

    // Entry i belongs to entry i of kNumbers, and likewise for bytes and kBytes; ReadWare relies
    // on the shared index.
    std::array<TabColumn, std::size(kNumbers)> numbers = Find(kNumbers, &NumberColumn::name);
    std::array<TabColumn, std::size(kBytes)> bytes = Find(kBytes, &ByteColumn::first);
    TabColumn genre = Find("nGenre"), detailType = Find("nDetailType"), particular = Find("nParticular"),
              level = Find("nLevel"), conditionType = Find("nConditionType");
    std::array<TabColumn, kConditionParams> conditionParams = Numbered<kConditionParams>("nParam{0}");
    TabColumn discount = Find("szDiscount");
};

/// The columns of "vipcount", found once for the table.
struct VipCountColumns : TabColumns {
    using TabColumns::TabColumns;

    TabColumn wareId = Find("WareId");
    // Numbered from 0, so that the index of a column is the VIP level itself, as LoadVipCount uses
    // it.
    std::array<TabColumn, kVipLevels> counts = Numbered<kVipLevels>("nVipLevel{0}", 0);
};

// Builds a ware from one row without filing it anywhere. The VIP members keep their defaults until
// "vipcount" is loaded, and pageSettingData stays empty until IsOpen needs it.
Ref<ShopWareSettingData> ReadWare(const TabRow& row, const WareColumns& columns) {
    const Ref<ShopWareSettingData> ware = New<ShopWareSettingData>();
    for (size_t index = 0; index < std::size(kNumbers); ++index)
        (*ware).*kNumbers[index].member = row.Int(columns.numbers[index], kNumbers[index].fallback);
    for (size_t index = 0; index < std::size(kBytes); ++index)
        (*ware).*kBytes[index].second = static_cast<uint8_t>(row.Int(columns.bytes[index]));
    ware->GDPL = ItemIndex::CreateNew(row.Int(columns.genre), row.Int(columns.detailType), row.Int(columns.particular),
                                      row.Int(columns.level));
    // A number that ConditionEnum does not name is kept as it stands, so code that switches on the
    // type must allow for other values.
    ware->ConditionType = static_cast<ShopWareSettingData::ConditionEnum>(row.Int(columns.conditionType));
    for (int32_t index = 0; index < kConditionParams; ++index)
        ware->ConditionParams[index] = row.Int(columns.conditionParams[index], kNoParam);
    // Read as a whole number and only then made a float, which lets it be compared exactly with
    // the list price. An empty cell gives -1, meaning no discount.
    ware->DisCountValue = static_cast<float>(row.Int(columns.discount, kNoDiscount));
    return ware;
}

}  // namespace

// ---- Zones and pages

Ref<IBWarePageSettingDatas> IBShopZoneWareSettingDatas::GetWarePageDatas(uint8_t id) const {
    // WareTypeList and _warePageDatas hold the same ids, so checking the list is enough before
    // indexing the dictionary.
    if (!WareTypeList.Contains(id)) throw ArgumentError(Format("Zone {0} has no page {1}.", ZoneType, id));
    return _warePageDatas[id];
}

void IBShopZoneWareSettingDatas::AddWarePageData(const Ref<IBWarePageSettingDatas>& page) {
    // Returning before either container is touched keeps the two in step and each page id in them
    // once.
    if (WareTypeList.Contains(page->Id)) return;
    _warePageDatas.Add(page->Id, page);
    WareTypeList.Add(page->Id);
}

// ---- Wares

bool ShopWareSettingData::CanShow() const { return Player::me()->GetLevel() >= nShowLevel; }

bool ShopWareSettingData::IsOpen() {
    // The page is looked up once and then kept on the ware. When the lookup throws, nothing is
    // kept and the next call tries again, so "MallStructure" must be loaded before a call can
    // succeed.
    if (!pageSettingData) {
        const Ref<IBShopZoneWareSettingDatas> zone = IBShopSettingDataMgr::Instance().GetWareDataByZoneType(ZoneType);
        if (!zone) throw ArgumentError(Format("The mall has no zone {0}.", ZoneType));
        pageSettingData = zone->GetWarePageDatas(WareType);
    }
    // The time frame's state is asked on each call, so a page can open or close while the game
    // runs. An empty key skips the question.
    return pageSettingData->TimeKey.empty() || TimeFrameProxy::GetState(pageSettingData->TimeKey) == kOpenState;
}

// ---- Loading

void IBShopSettingDataMgr::OnLoadConfig(std::string_view config, ByteView data) {
    const TabFileEx table(data);
    // A table of any other name changes nothing.
    if (config == "MallStructure") LoadBaseData(table);
    if (config == "warelist") LoadWareList(table);
    if (config == "vipcount") LoadVipCount(table);
}

IBShopZoneWareSettingDatas& IBShopSettingDataMgr::CreateZoneSettingData(uint8_t zoneType) {
    // A reference to the dictionary's own slot, so assigning the new zone below also stores it.
    Ref<IBShopZoneWareSettingDatas>& zone = _mDatas.GetOrAdd(zoneType);
    if (!zone) {
        zone = New<IBShopZoneWareSettingDatas>();
        zone->ZoneType = zoneType;
    }
    return *zone;
}

void IBShopSettingDataMgr::LoadBaseData(const TabFileEx& table) {
    const TabColumn zoneColumn = table.Column("MallpageType"), plate = table.Column("MallplateType"),
                    plateName = table.Column("MallplateName"), timeKey = table.Column("TimeKey");
    // Rows with zones and pages 2/1, 2/3 and 1/1 give the zone list 2, 1, with pages 1, 3 in zone
    // 2. An empty zone or page cell counts as 1.
    for (const TabRow& row : table.Rows(kAfterDescriptions)) {
        const auto zoneType = static_cast<uint8_t>(row.Int(zoneColumn, 1));
        const Ref<IBWarePageSettingDatas> page = New<IBWarePageSettingDatas>();
        page->Id = static_cast<uint8_t>(row.Int(plate, 1));
        page->Name = row.String(plateName);
        page->TimeKey = row.String(timeKey);
        CreateZoneSettingData(zoneType).AddWarePageData(page);
        // Keeps each zone once, in the order of first rows; GetWareDataByZoneType goes by this
        // list.
        if (!_mZoneTypeList.Contains(zoneType)) _mZoneTypeList.Add(zoneType);
    }
}

void IBShopSettingDataMgr::LoadWareList(const TabFileEx& table) {
    const WareColumns columns(table);
    for (const TabRow& row : table.Rows()) {
        const Ref<ShopWareSettingData> ware = ReadWare(row, columns);
        // A later row with the same WareId takes the place of the earlier one in this dictionary,
        // while the page's list below keeps a row for each.
        _mWareDataDict.Set(ware->WareId, ware);
        _mZoneDataDict.GetOrAdd(ware->ZoneType).GetOrAdd(ware->WareType).Add(ware);
    }
}

void IBShopSettingDataMgr::LoadVipCount(const TabFileEx& table) {
    const VipCountColumns columns(table);
    for (const TabRow& row : table.Rows()) {
        const Ref<ShopWareSettingData> ware = GetWareDataById(row.Int(columns.wareId));
        // The lowest level with a count other than 0 settles both members. With 0 for levels 0 to
        // 2, 5 for level 3 and 10 for level 4, the ware gets NeedVipLvl 3 and VipBuyCount 5. A row
        // of zeros leaves the ware as it was.
        for (int32_t level = 0; level < kVipLevels; ++level) {
            const int32_t count = row.Int(columns.counts[level]);
            if (count == 0) continue;
            // A row for a ware that "warelist" lacks is passed over.
            if (ware) {
                ware->NeedVipLvl = static_cast<uint8_t>(level);
                ware->VipBuyCount = static_cast<uint8_t>(count);
            }
            break;
        }
    }
}

// ---- Lookups

Ref<ShopWareSettingData> IBShopSettingDataMgr::GetWareDataById(int32_t wareId) const {
    return _mWareDataDict.GetOr(wareId);
}

std::optional<List<Ref<ShopWareSettingData>>> IBShopSettingDataMgr::GetShopWareDataList(uint8_t zoneType,
                                                                                        uint8_t wareType) const {
    const auto* zone = _mZoneDataDict.Find(zoneType);
    const List<Ref<ShopWareSettingData>>* wares = zone ? zone->Find(wareType) : nullptr;
    if (!wares) return std::nullopt;
    return *wares;
}

Ref<IBShopZoneWareSettingDatas> IBShopSettingDataMgr::GetWareDataByZoneType(uint8_t zoneType) const {
    // An unknown zone gives an empty reference instead of an exception; IsOpen turns that into its
    // ArgumentError.
    if (!_mZoneTypeList.Contains(zoneType)) return {};
    return _mDatas.GetOr(zoneType);
}

int32_t IBShopSettingDataMgr::GetFirstShopWareDataWareID(uint8_t wareType) const {
    // The first match follows the dictionary's own order, not WeightValue or Recommend. No match
    // gives 0 here but -1 in GetWareId and GetWareIdByGroup, so callers can't test them alike.
    for (const auto& [id, ware] : _mWareDataDict)
        if (ware->WareType == wareType && IsWareItemInSaleTime(*ware)) return ware->WareId;
    return 0;
}

int32_t IBShopSettingDataMgr::GetWareId(int32_t Genre, int32_t DetailType, int32_t Particular, int32_t Level,
                                        uint8_t ZoneType) const {
    const ItemIndex index = ItemIndex::CreateNew(Genre, DetailType, Particular, Level);
    for (const auto& [id, ware] : _mWareDataDict)
        if (ware->GDPL == index && (ZoneType == 0 || ware->ZoneType == ZoneType)) return ware->WareId;
    return -1;
}

int32_t IBShopSettingDataMgr::GetWareIdByGroup(const ItemIndex& itemIndex, const List<int32_t>& wareTypes) const {
    // Without pages the search is left to GetWareId over all zones, which does not look at the
    // sale time as the search by page does.
    if (wareTypes.IsEmpty())
        return GetWareId(itemIndex.nGenre, itemIndex.nDetailType, itemIndex.nParticular, itemIndex.nLevel, 0);
    // The order of wareTypes is the order of preference: a match on an earlier page wins over one
    // on a later page.
    for (const int32_t wareType : wareTypes) {
        const auto page = static_cast<uint8_t>(wareType);
        for (const auto& [zoneType, pages] : _mZoneDataDict) {
            const List<Ref<ShopWareSettingData>>* wares = pages.Find(page);
            if (!wares) continue;
            for (const Ref<ShopWareSettingData>& ware : *wares)
                if (ware->GDPL == itemIndex && IsWareItemInSaleTime(*ware)) return ware->WareId;
            // Ends the search of this page after the first zone that has it, even without a match.
            // If zones 1 and 2 both have page 3 and zone 1 comes first, an item sold only in zone
            // 2 is not found there, and the next page is tried.
            break;
        }
    }
    return -1;
}

List<Ref<ShopWareSettingData>> IBShopSettingDataMgr::GetDiscountZoneType(const ItemIndex& itemIndex,
                                                                         bool discount) const {
    List<Ref<ShopWareSettingData>> found;
    // Collects from all zones and pages. A discount value of 0 counts as undiscounted just like
    // -1, and a ware whose discount equals its price counts as discounted.
    for (const auto& [zoneType, pages] : _mZoneDataDict)
        for (const auto& [wareType, wares] : pages)
            for (const Ref<ShopWareSettingData>& ware : wares)
                if (ware->GDPL == itemIndex && IsWareItemInSaleTime(*ware) && (ware->DisCountValue > 0) == discount)
                    found.Add(ware);
    return found;
}

bool IBShopSettingDataMgr::IsWareItemInSaleTime(const ShopWareSettingData& wareItem) {
    // Wares without sale days are settled before any clock is read.
    if (wareItem.nTimeFrameStartSale < 1 && wareItem.nTimeFrameEndSale < 1) return true;
    const DateTime now = GameUtils::UnixTimeToDateTime(GameUtils::GetTime());
    const DateTime start = GameUtils::UnixTimeToDateTime(TimeFrameProxy::GetStartServerTime());
    // Sale days are spans of 24 hours from the server's start, not calendar days, and the first is
    // day 1. At 2.5 days after the start the division gives 2 and the sale day is 3.
    const int64_t saleDay = (now.UnixMilliseconds() - start.UnixMilliseconds()) / (int64_t{kSecondsPerDay} * 1000) + 1;
    // The end day is excluded: with start 3 and end 5 the ware is on sale on days 3 and 4. With
    // start 0 and end 5 it is on sale from day 1 to day 4.
    return saleDay >= wareItem.nTimeFrameStartSale && saleDay < wareItem.nTimeFrameEndSale;
}
