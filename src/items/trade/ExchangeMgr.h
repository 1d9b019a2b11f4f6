#pragma once

#include "base/Dictionary.h"
#include "base/List.h"
#include "base/Log.h"
#include "core/managers/ManagerBasic.h"
#include "data/TableHandler.h"
#include "items/trade/CommodityItem.h"

class WidgetSprite;

namespace Kprotocol {
class Commodity;
class Transaction;
class PublishCommodityResponse;
class RevokeCommodityResponse;
class BuyCommodityResponse;
class QueryCommodityResponse;
class QueryCommoditiesResponse;
class QuerySelfCommoditiesResponse;
class QuerySelfFavoriteCommoditiesResponse;
class QuerySelfTransactionsResponse;
class QueryPublishCommodityInfoResponse;
class OpenOneBoxResponse;
}  // namespace Kprotocol

namespace google::protobuf {
template <class T>
class RepeatedPtrField;
}

/// The player market.
class REFLECTED ExchangeMgr final : public Manager<ExchangeMgr> {
public:
    // ---- What the server has told (the requests and replies; ExchangeMgrServer.cpp)

    /// The own stall; none until the server has told it.
    const Ref<ExchangeStallData>& CurStallData() const { return mCurStallData; }
    /// The terms of the last good about to be published.
    const Ref<ExchangeSellData>& CurSellData() const { return mCurSellData; }
    /// The listing the market window shows.
    const Ref<ExchangeQueryCommoditiesData>& CurQueryCommoditiesData() const { return mCurQueryCommoditiesData; }
    /// The cheapest offer left of what was last bought; none when the server named none.
    const Ref<CommodityItem>& CurLowestPriceCommodityItem() const { return mLowestPriceCommodityItem; }
    /// The trade record, one line a deal; empty when there is none.
    const std::string& CurSelfTransactions() const { return mTransactionsRecord; }

    void C2SPublishCommodity(uint32_t id, eCommodityType type, int32_t unitPrice, int32_t num);
    void C2SRevokeCommodity(int32_t commodityId, eCommodityType type);
    void C2SBuyCommodity(int32_t commodityId, int32_t num, eCommodityType type);
    /// Adds the offer to the favourites, or takes it off them when it is one.
    void C2SFavoriteCommodityOperation(const Ref<CommodityItem>& item);
    void C2SQueryCommodity(int32_t commodityId);
    /// Asks for the own stall, whose answer is "Key_ExchangeQuerySelfCommodities".
    void C2SQuerySelfCommodities();
    void C2SQuerySelfTransactions();
    void C2SQueryPublishCommodityInfo(uint32_t id, eCommodityType type);
    void C2SOpenOneBox();
    /// Pages count from 1. Unless forced, the query that the current listing answered less than five seconds ago
    /// is answered from it.
    void C2SQueryItemCommodities(eExchangeBuyType mainType, int32_t id, eCommodityStatus status, int32_t sortOption,
                                 int32_t page, uint64_t commodityType, int32_t curLevel, int32_t curPart,
                                 bool force = false);
    void C2SQueryPetCommodities(eExchangeBuyType mainType, int32_t id, eCommodityStatus status, int32_t sortOption,
                                int32_t page, uint64_t commodityType, bool force = false);
    void C2SQueryWingRuneCommodities(eExchangeBuyType mainType, int32_t id, eCommodityStatus status, int32_t sortOption,
                                     int32_t page, uint64_t commodityType, bool force = false);
    void C2SQuerySelfFavoriteCommodities(int32_t page, int32_t status, bool force = false);
    /// Asks again for what the current listing shows.
    void RefreshCommodityList();
    /// Whether the current listing answers this query; there must be one.
    bool IsSameQuery(eExchangeBuyType curType, int32_t curId, int32_t status, uint64_t commodityType, int32_t page,
                     int32_t sort) const;
    /// Tells the player of an error, and refreshes the listing when the offer has gone and `handle` is set. False for
    /// `Ok`.
    bool HandleError(ExError error, bool handle = true);

    NOT_REFLECTED void S2CPublishCommodity(const Kprotocol::PublishCommodityResponse& reply);
    NOT_REFLECTED void S2CRevokeCommodity(const Kprotocol::RevokeCommodityResponse& reply);
    NOT_REFLECTED void S2CBuyCommodity(const Kprotocol::BuyCommodityResponse& reply);
    void S2CFavoriteCommodityOperation(int32_t result, int32_t commodityId, bool add);
    NOT_REFLECTED void S2CQueryCommodity(const Kprotocol::QueryCommodityResponse& reply);
    NOT_REFLECTED void S2CQueryCommodities(const Kprotocol::QueryCommoditiesResponse& reply);
    NOT_REFLECTED void S2CQuerySelfCommodities(const Kprotocol::QuerySelfCommoditiesResponse& reply);
    NOT_REFLECTED void S2CQuerySelfFavoriteCommodities(const Kprotocol::QuerySelfFavoriteCommoditiesResponse& reply);
    NOT_REFLECTED void S2CQuerySelfTransactions(const Kprotocol::QuerySelfTransactionsResponse& reply);
    NOT_REFLECTED void S2CQueryPublishCommodityInfo(const Kprotocol::QueryPublishCommodityInfoResponse& reply);
    NOT_REFLECTED void S2COpenOneBox(const Kprotocol::OpenOneBoxResponse& reply);

    void OnLogout() override;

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

private:
    bool HandleError(int32_t result, bool handle = true);
    /// A listing is reused only while it is fresh.
    bool IsFresh() const;
    void AnnounceListingAgain();
    static List<Ref<CommodityItem>> ListingOffers(const google::protobuf::RepeatedPtrField<Kprotocol::Commodity>& wire);
    static std::string TransactionLine(const Kprotocol::Transaction& deal);

    Ref<ExchangeStallData> mCurStallData;
    Ref<ExchangeSellData> mCurSellData;
    Ref<ExchangeQueryCommoditiesData> mCurQueryCommoditiesData;
    /// On the real-time clock, when the last listing was asked for.
    float mLastQueryCommoditiesTime = 0;
    std::string mTransactionsRecord;
    /// The kind of goods last published, revoked or bought.
    eCommodityType mCurPublichCommodityType = eCommodityType::PropItem;
    Ref<CommodityItem> mLowestPriceCommodityItem;
};
