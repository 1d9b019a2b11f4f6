// The input is records of the player market, as record 216 carries them: a byte that picks a door, the length of the
// body as one byte, and the body. Door 0 takes the body as it stands: the reply's kind, then its message; the last
// door does the same for the chamber of commerce. The other doors build a reply around an offer: the body's first
// bytes give the kind of goods, the filter's kind and where the goods' bytes end and the filter's begin, so that the
// goods and the filter inside well-formed replies are what is fuzzed.

#include "base/Log.h"
#include "fuzz/Fuzzer.h"
#include "items/trade/ExchangeMgr.h"
#include "items/trade/MallProtoDispatcher.h"
#include "net/Messages.h"
#include "proto/kprotocol.pb.h"
#include "support/game/WorldStage.h"
#include "world/player/Player.h"

namespace {

constexpr size_t kHeadLength = 2;
constexpr size_t kOfferHead = 3;
constexpr int32_t kMostRecords = 64;
constexpr uint8_t kChamber = 1, kExchange = 2;
enum Door : uint8_t { Raw, Page, Stall, Favorites, Deals, Terms, Cheapest, Chamber, kDoors };

Kprotocol::Commodity OfferOf(ByteView body, ByteView& filter, int32_t& option) {
    Kprotocol::Commodity offer;
    if (body.size() < kOfferHead) return offer;
    offer.set_id(body[0]);
    offer.set_data_type(static_cast<int8_t>(body[0]) >> 4);
    option = body[1] % 4;
    const ByteView rest = body.subspan(kOfferHead);
    const size_t split = std::min<size_t>(body[2], rest.size());
    offer.set_data(std::string(AsText(rest.first(split))));
    offer.set_currency(body[2] * 1000);
    offer.set_status(body[1] >> 4);
    filter = rest.subspan(split);
    return offer;
}

void Dispatch(uint8_t proto, const ProtoMessage& reply) {
    Bytes body = {kExchange, proto};
    const Bytes message = SerializeMessage(reply);
    body.insert(body.end(), message.begin(), message.end());
    MallProtoDispatcher::DispatchProto(body);
}

void Enter(uint8_t door, ByteView body) {
    if (door == Raw || door == Chamber) {
        Bytes record = {door == Raw ? kExchange : kChamber};
        record.insert(record.end(), body.begin(), body.end());
        return MallProtoDispatcher::DispatchProto(record);
    }
    ByteView filter;
    int32_t option = 0;
    const Kprotocol::Commodity offer = OfferOf(body, filter, option);
    switch (door) {
        case Page: {
            Kprotocol::QueryCommoditiesResponse page;
            page.set_option(option);
            page.set_data(std::string(AsText(filter)));
            page.set_commodity_category(static_cast<int8_t>(body.empty() ? 0 : body[0]));
            *page.add_commodities() = offer;
            return Dispatch(7, page);
        }
        case Stall: {
            Kprotocol::QuerySelfCommoditiesResponse stall;
            *stall.add_commodities() = offer;
            return Dispatch(8, stall);
        }
        case Favorites: {
            Kprotocol::QuerySelfFavoriteCommoditiesResponse favourites;
            *favourites.add_commodities() = offer;
            return Dispatch(9, favourites);
        }
        case Deals: {
            Kprotocol::QuerySelfTransactionsResponse deals;
            Kprotocol::Transaction& deal = *deals.add_transactions();
            deal.set_status(option % 3);
            deal.set_is_seller(option & 1);
            *deal.mutable_commodity() = offer;
            return Dispatch(10, deals);
        }
        case Terms: {
            Kprotocol::QueryPublishCommodityInfoResponse terms;
            terms.set_currency(offer.currency());
            terms.set_currency_upper_percent(static_cast<float>(option) * 1e9f);
            *terms.add_recommend_commodities() = offer;
            return Dispatch(11, terms);
        }
        default: {
            Kprotocol::BuyCommodityResponse bought;
            *bought.mutable_lowest_price_commodity() = offer;
            return Dispatch(3, bought);
        }
    }
}

void Feed(ByteView input) {
    const WorldStage& world = StandaloneWorld();
    if (!Player::me()->npc) world.AddOwnPlayer();
    ExchangeMgr& market = ExchangeMgr::Instance();
    market.OnLogout();
    for (int32_t count = 0; count < kMostRecords && input.size() >= kHeadLength; ++count) {
        const ByteView body = input.subspan(kHeadLength, std::min<size_t>(input[1], input.size() - kHeadLength));
        Guarded("Record", [&] { Enter(input[0] % kDoors, body); });
        input = input.subspan(kHeadLength + body.size());
    }
    // What the replies left is read as the windows read it, and asked for again as they ask.
    Guarded("Listing", [&] {
        if (const Ref<ExchangeQueryCommoditiesData> listing = market.CurQueryCommoditiesData(); listing) {
            if (listing->mCommodities)
                for (const Ref<CommodityItem>& offer : *listing->mCommodities)
                    (void)(offer->ColorName(), offer->Count());
            market.RefreshCommodityList();
        }
        if (const Ref<ExchangeStallData> stall = market.CurStallData(); stall)
            for (const Ref<CommodityItem>& offer : stall->mCommodites) (void)(offer->ColorName(), offer->Count());
        (void)market.CurSelfTransactions().size();
    });
}

const Fuzzer kFuzzer("MarketRecords", Feed);

}  // namespace
