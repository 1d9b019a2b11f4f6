#pragma once

#include "base/Bytes.h"
#include "base/Log.h"
#include "core/Singleton.h"
#include "proto/TradeEnums.h"

class Item;
struct PetItem;
class WineRuneItem;

namespace Kprotocol {
class Commodity;
}

/// The kinds of the player market's requests, and of their replies, within the mall records.
enum class ExchangeClientProtocol : uint8_t {
    PublishCommodity = 1,
    RevokeCommodity = 2,
    BuyCommodity = 3,
    AddFavoriteCommodity = 4,
    RemoveFavoriteCommodity = 5,
    QueryCommodity = 6,
    QueryCommodities = 7,
    QuerySelfCommodities = 8,
    QuerySelfFavoriteCommodities = 9,
    QuerySelfTransactions = 10,
    QueryPublishCommodityInfo = 11,
    OpenOneBox = 12,
};

/// Which filter message a listing query carries in its data, as its `option`; the reply echoes both.
enum class ExchangeQueryFilter : int32_t {
    Item = 1,
    Pet = 2,
    WingRune = 3,
};

/// The player market's side of the mall records: its requests, its replies by kind, and the goods inside offers.
class ExchangeManager final : public Singleton<ExchangeManager> {
public:
    using SortOption = ::SortOption;
    using QueryOption = ::QueryOption;

    // ---- Requests. Each goes out at once, or not at all when the game server is not connected

    void RequestPublishCommodity(uint32_t itemIndexOrPetId, int32_t dataType, int32_t pricePerUnit, int32_t num);
    void RequestRevokeCommodity(int32_t commodityId);
    void RequestBuyCommodity(int32_t commodityId, int32_t num);
    void RequestAddFavoriteCommodity(int32_t commodityId);
    void RequestRemoveFavoriteCommodity(int32_t commodityId);
    void RequestQueryCommodity(int32_t commodityId);
    void RequestQueryItemCommodities(int32_t category, int32_t subCategory, int32_t status, int32_t sortOption,
                                     int32_t page, uint64_t commodityType, int32_t detailType, int32_t quality,
                                     int32_t attrNum, int32_t level, int32_t enhanceLevel, QueryOption queryOption);
    void RequestQueryPetCommodities(int32_t category, int32_t subCategory, int32_t status, int32_t sortOption,
                                    int32_t page, int32_t templateId, int32_t series, int32_t skillNum, int32_t level);
    void RequestQueryWineCommodities(int32_t category, int32_t subCategory, int32_t status, int32_t sortOption,
                                     int32_t page, uint64_t commodityType);
    void RequestQuerySelfCommodities();
    void RequestQuerySelfFavoriteCommodities(int32_t page, int32_t status);
    void RequestQuerySelfTransactions();
    void RequestQueryPublishCommodityInfo(uint32_t itemIndexOrPetId, int32_t dataType);
    void RequestOpenOneBox();

    // ---- Replies, each given the message that follows its kind

    /// A reply: its kind, then its message. A body without its kind is refused; kinds the market does not know are
    /// dropped.
    static void HandleExchangeProtocol(ByteView body);

    void HandlePublishCommodity(ByteView message);
    void HandleRevokeCommodity(ByteView message);
    void HandleBuyCommodity(ByteView message);
    void HandleAddFavoriteCommodity(ByteView message);
    void HandleRemoveFavoriteCommodity(ByteView message);
    void HandleQueryCommodity(ByteView message);
    void HandleQueryCommodities(ByteView message);
    void HandleQuerySelfCommodities(ByteView message);
    void HandleQuerySelfFavoriteCommodities(ByteView message);
    void HandleQuerySelfTransactions(ByteView message);
    void HandleQueryPublishCommodityInfo(ByteView message);
    void HandleOpenOneBox(ByteView message);

    // ---- The goods of an offer, by its kind. A payload that does not parse throws `FormatError`

    static bool IsPet(const Kprotocol::Commodity& commodity);
    static bool IsItem(const Kprotocol::Commodity& commodity);
    static bool IsWineRune(const Kprotocol::Commodity& commodity);
    /// None when its template is unknown.
    static Ref<PetItem> GetPet(const Kprotocol::Commodity& commodity);
    /// Not registered with the items; none when its template is unknown.
    static Ref<Item> GetItem(const Kprotocol::Commodity& commodity);
    static Ref<WineRuneItem> GetWineItem(const Kprotocol::Commodity& commodity);
};
