#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "base/Bytes.h"
#include "base/List.h"
#include "core/values/CostData.h"
#include "core/values/ItemDefine.h"
#include "core/values/ItemIndex.h"
#include "net/records/MagicRecords.h"
#include "proto/TradeEnums.h"

class Item;
struct PetItem;

namespace Kprotocol {
class Commodity;
}

namespace ExchangeClient {
class QueryCommodityOptionsItem;
class QueryCommodityOptionsPet;
class QueryCommodityOptionsWineRune;
}  // namespace ExchangeClient

/// A wing rune offered on the player market.
class REFLECTED WineRuneItem final : public Object {
public:
    /// The bytes of one additional magic: attribute id, its three values and a position id.
    static constexpr size_t kMagicSize = 12;
    static constexpr size_t kHeadSize = 3;

    int32_t Id = 0;
    /// Keys the rune's script data and the catalogue.
    int32_t RuneId = 0;
    /// Each: attribute id, value 1, value 2, value 3, position id.
    List<std::array<int32_t, 5>> WineMagics;

    /// From the byte form that other players' links carry. None when the bytes end before the rune does.
    static Ref<WineRuneItem> CreateItem(ByteView data, int32_t offset);
};

/// One offer on the player market, or one good of the player's about to be offered.
struct REFLECTED CommodityItem final : Object {
    /// For an own good about to be published, the server id of the item or pet.
    int32_t CommodityId = 0;
    ::eCurrencyType eCurrencyType = ::eCurrencyType::EC_UnKnown;
    /// The unit price.
    int32_t Currency = 0;
    int32_t FavoriteCount = 0;
    bool IsFavorite = false;
    eCommodityStatus CommodityStatus = eCommodityStatus::Public;
    /// When the offer runs out, in seconds of the real-time clock.
    float LeftTime = 0;
    bool IsValuable = false;
    std::string Seller;
    int32_t SellerLevel = 0;
    int32_t SellerFaction = 0;
    int32_t SellerAbLvl = 0;
    eCommodityType CommodityType = eCommodityType::PropItem;
    /// At most the payload of `CommodityType` is set.
    Ref<Item> PropItem;
    Ref<::WineRuneItem> WingruneItem;
    Ref<::PetItem> PetItem;

    /// Also for an offer whose goods cannot be shown: a kind or template unknown here leaves it without payload.
    NOT_REFLECTED static Ref<CommodityItem> CreateCommodityItem(const Kprotocol::Commodity& commodity);
    static Ref<CommodityItem> CreateCommodityItem(const Ref<::PetItem>& pet);
    static Ref<CommodityItem> CreateCommodityItem(const Ref<Item>& item);
    /// The player's own good, looked up by its server id.
    static Ref<CommodityItem> CreateCommodityItem(uint32_t id, eCommodityType type, int32_t price,
                                                  ::eCurrencyType moneyType);
    /// Made new again, for the offers of the next listings to be made in. Only for an offer that nothing else holds.
    NOT_REFLECTED static void ReturnOffer(const Ref<CommodityItem>& offer);

    /// The payload of its kind is there.
    bool HasGoods() const;
    int32_t Count() const;
    /// The goods' name in the colour of their quality; empty without goods.
    std::string ColorName() const;
    void ChangeSelfFavorite(bool add);
};

/// The thresholds of a valuable pet.
struct REFLECTED CommodityBaseDefineInfo final {
    int32_t PetSkillNum = 0;
    int32_t GrowLimit = 0;
    float AptitudePercent = 0;
    int32_t ItemSkillNum = 0;
};

/// One kind of goods that the market trades.
struct REFLECTED ExchangeCommodityData final : Object {
    eCommodityType mType = eCommodityType::PropItem;
    int32_t mPetId = 0;
    int32_t mWingRuneId = 0;
    ItemIndex mItemIndex;
    int32_t Category = 0;
    /// 0 for none.
    int32_t SubCategory = 0;
    /// Looked up once found.
    std::optional<std::string> mName;
    /// `Null` until looked up.
    PropQuality mQlt = PropQuality::Null;

    std::string Name();
    PropQuality PQuality();
    std::string ColorName();
    void SetName(std::string name) { mName = std::move(name); }
    /// The same kind of goods.
    bool IsSameGoods(const ExchangeCommodityData& other) const {
        return mType == other.mType && mPetId == other.mPetId && mWingRuneId == other.mWingRuneId &&
               mItemIndex == other.mItemIndex;
    }
};

/// A browse category of the market.
struct REFLECTED ExchangeCommodityCategory final : Object {
    int32_t mCustomId = 0;
    /// None when the caption table has no row for the id.
    std::optional<std::string> mCustomDes;
    /// In table order; none until the first is added.
    std::optional<List<Ref<ExchangeCommodityData>>> mSubItems;
};

/// The player's own stall.
struct REFLECTED ExchangeStallData final : Object {
    int32_t mCurStallCount = 0;
    int32_t mTotalStallCount = 0;
    List<Ref<CommodityItem>> mCommodites;
    ::eCurrencyType mOpenBoxMoneyType = ::eCurrencyType::EC_UnKnown;
    int32_t mOpenBoxMoney = 0;

    Ref<CommodityItem> GetCommodity(int32_t nId) const;
};

/// The terms of publishing one own good.
struct REFLECTED ExchangeSellData final : Object {
    Ref<CommodityItem> mCommodity;
    /// Both ends included.
    BPT_RANGE mUnitPriceRange;
    float mTax = 0;
    int32_t mFee = 0;
    ::eCurrencyType mFeeMoneyType = ::eCurrencyType::EC_UnKnown;
    int32_t mValidTime = 0;
    List<Ref<CommodityItem>> mOtherSellCommodities;
};

/// The listing the market window shows: a page of a query, one commodity, or the favourites.
struct REFLECTED ExchangeQueryCommoditiesData final : Object {
    eExchangeBuyType mMainType = eExchangeBuyType::Attention;
    int32_t mSubId = 0;
    SortOption mSort = SortOption::Non;
    eCommodityStatus mCommodityStatus = eCommodityStatus::Public;
    /// Counted from 1.
    int32_t mCurPage = 1;
    int32_t mCurMaxPage = 1;
    /// 0 when the listing is not narrowed to one kind of goods.
    uint64_t mCommodityType = 0;
    std::optional<List<Ref<CommodityItem>>> mCommodities;
    /// The filter the server echoed, of the listing's kind only.
    NOT_REFLECTED std::shared_ptr<ExchangeClient::QueryCommodityOptionsItem> mQueryItemData;
    NOT_REFLECTED std::shared_ptr<ExchangeClient::QueryCommodityOptionsPet> mQueryPetData;
    NOT_REFLECTED std::shared_ptr<ExchangeClient::QueryCommodityOptionsWineRune> mQueryWineRuneData;

    Ref<CommodityItem> GetCommodityItem(int32_t nId) const;
};
