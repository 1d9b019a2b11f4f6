#pragma once

#include "base/Dictionary.h"
#include "base/List.h"
#include "base/Log.h"
#include "core/managers/ManagerBasic.h"
#include "data/TableHandler.h"
#include "items/trade/CommodityItem.h"

class WidgetSprite;

/// The player market.
class ExchangeMgr final : public Manager<ExchangeMgr> {
public:
    // ---- What the server has told (the requests and replies)

    /// None until the server has told it.
    Ref<ExchangeStallData> CurStallData;

    /// Asks for the own stall, whose answer is "Key_ExchangeQuerySelfCommodities".
    void C2SQuerySelfCommodities() { Unbuilt("ExchangeMgr::C2SQuerySelfCommodities"); }

    // ---- Catalogue, search and sell rules (ExchangeCatalogue.cpp)

    /// Where a kind of goods is browsed.
    struct REFLECTED BrowsePlace {
        eExchangeBuyType mainType = eExchangeBuyType::Attention;
        int32_t subId = 0;
    };

    /// Remembered special-search values, by `eSpecialSearchConditionType`.
    Dictionary<int32_t, int32_t> mSavedData;
    /// Oldest first.
    List<Ref<ExchangeCommodityData>> mSearchHistoryList;
    /// By main category id, or by sub-category id where the table gives one.
    Dictionary<int32_t, Ref<ExchangeCommodityCategory>> mCommodityCategory;
    /// Each main category's sub-categories, in first-seen order.
    Dictionary<int32_t, List<int32_t>> mCategoryCustomIdMap;
    List<Ref<ExchangeCommodityData>> mTotalCommodities;
    CommodityBaseDefineInfo mBaseDefineInfo;

    NOT_REFLECTED void LoadCategoryDes(std::string_view, ByteView data);
    /// After the captions, which would otherwise empty the categories again.
    NOT_REFLECTED void LoadCommodityData(std::string_view, ByteView data);
    NOT_REFLECTED void LoadCommodityBaseInfo(std::string_view, ByteView data);

    /// Ascending.
    List<int32_t> GetBuyCustomMainTypeList() const;
    std::optional<List<int32_t>> GetBuyCustomSubTypeList(int32_t mainId) const;
    Ref<ExchangeCommodityCategory> GetCommodityCategory(int32_t id) const { return mCommodityCategory.GetOr(id); }
    const List<Ref<ExchangeCommodityData>>& AllExchangeCommodityData() const { return mTotalCommodities; }
    Ref<ExchangeCommodityData> GetCommodityData(const ItemIndex& index) const;
    Ref<ExchangeCommodityData> GetCommodityData(int32_t petId) const;
    Ref<ExchangeCommodityData> GetWingRuneCommodityData(int32_t runeId) const;
    /// An item's packed template above 2^32 - 2, a pet's template id below.
    Ref<ExchangeCommodityData> GetCommodityData(uint64_t commodityType) const;
    Ref<ExchangeCommodityData> GetExchangeCommodityData(const Ref<CommodityItem>& commodity) const;
    BrowsePlace GetCategoryInfo(const Ref<ExchangeCommodityData>& data) const;
    std::string GetBuyTypeStr(eExchangeBuyType buyType, int32_t id) const;
    int32_t GetBuyMainTypeId(eExchangeBuyType buyType, int32_t id) const;
    static int32_t GetBuySubTypeId(eExchangeBuyType buyType, int32_t id) {
        return buyType == eExchangeBuyType::Pet ? 1 : id;
    }

    /// The item's packed template, the pet's template id, or the rune record's id.
    uint64_t ToServerCommodityType(const Ref<CommodityItem>& commodity) const;
    uint64_t ToServerCommodityType(const Ref<ExchangeCommodityData>& data) const;
    /// Genre, detail, particular and level in one number, as the server names a kind of item.
    static uint64_t PackItemType(const ItemIndex& index);
    /// Detail and particular keep 11 bits each.
    static ItemIndex UnpackItemType(uint64_t type);

    /// Raises "Key_ExchangeUpdateSearchHistoryList" also when the search was the newest already.
    void AddSearchHistory(const Ref<ExchangeCommodityData>& data);
    const List<Ref<ExchangeCommodityData>>& HistorySearchList() const { return mSearchHistoryList; }

    void SaveSSConditionValue(int32_t index, int32_t data) { mSavedData.Set(index, data); }
    /// -1 when nothing is remembered.
    int32_t GetSSConditionValue(int32_t index) const { return mSavedData.GetOr(index, -1); }
    int32_t GetDefaultConditionValue(eSpecialSearchType type, eSpecialSearchConditionType condition) const;

    bool IsValuableCommodity(const Ref<Item>& item) const;
    bool IsValuableCommodity(const Ref<PetItem>& pet) const;
    bool IsValuableCommodity(const Ref<CommodityItem>& commodity) const;
    /// The goods may be sold on the market at all.
    bool CanSel(const Ref<Item>& item) const;
    bool CanSel(const Ref<PetItem>& pet) const;
    /// The goods may be offered now.
    bool CanSelForDisplay(const Ref<Item>& item) const;
    bool CanSelForDisplay(const Ref<PetItem>& pet) const;
    /// The main bag's items that may be offered now, row by row.
    List<Ref<Item>> GetCanSellItem() const;

    static void SetCommodityStatusSpr(const Ref<WidgetSprite>& sprite, eCommodityStatus status);
};
