// The chamber of commerce: a few goods at prices of its own, bought with copper coins up to a daily limit, and taken
// back at the same price. A request at a price that is no longer the commodity's is refused as stale, and the client
// then asks for the price list.

#include "sandbox/features/Chamber.h"

#include <map>

#include "items/trade/MallProtoHeader.h"
#include "net/Messages.h"
#include "proto/kchamberproto.pb.h"
#include "sandbox/Sandbox.h"
#include "sandbox/features/Bag.h"

namespace sandbox {
namespace {

using ChamberClient::BuyResponse;
using ChamberClient::SellResponse;

// Serves the chamber's part of the mall protocol: OnMall picks the requests meant for it and
// passes each payload to the handler that parses it and replies. Prices belong to the game and are
// shared by all sessions, while the amounts bought belong to each role. Buy and Sell do the checks
// and the exchange and return a result code, which their Answer wrappers send together with the
// current price and the client's own figures. SetChamberPrice can move a price between two
// requests, which is why a request has to name the price it expects.
constexpr eCurrencyType kMoney = eCurrencyType::EC_TYPE_TONGQIAN;

struct Good {
    ItemIndex index;
    int32_t price = 0;
    int32_t dailyLimit = 0;
};

/// One price list for everybody.
struct Prices {
    std::map<int32_t, Good> goods = {
        {ChamberGoods::kPotion, {SampleItems::kPotion, 30, 20}},
        {ChamberGoods::kHerb, {SampleItems::kHerb, 12, 50}},
        {ChamberGoods::kTusk, {SampleItems::kTusk, 45, 10}},
    };
};

/// What each role has bought today, by commodity.
struct Bought {
    std::map<int32_t, int32_t> counts;
};

Prices& PricesOf(GameServer& game) { return game.state.Get<Prices>(); }

void Answer(Session& session, Mall::ChamberClientProtocol kind, const ProtoMessage& message) {
    session.Send(S2CProto::s2c_mall, {MallProtoMallId::Chamber, kind}, message);
}

// Lists the goods by ascending id, as the map keeps them. The limit sent is the full one, not what
// the role has left.
void AnswerPage(GameServer& game, Session& session) {
    ChamberClient::PricePageResponse page;
    for (const auto& [id, good] : PricesOf(game).goods) {
        auto& commodity = *page.add_commodities();
        commodity.set_commodity_id(id);
        commodity.set_price(good.price);
        commodity.set_daily_limit(good.dailyLimit);
    }
    Answer(session, Mall::ChamberClientProtocol::PricePage, page);
}

// Answers in the order asked. Ids without a commodity are left out, so the list can be shorter
// than the request.
void AnswerList(GameServer& game, Session& session, ByteView data) {
    ChamberClient::PriceListRequest request;
    MergeMessage(request, data);
    ChamberClient::PriceListResponse list;
    for (const int32_t id : request.commodity_ids()) {
        const auto found = PricesOf(game).goods.find(id);
        if (found == PricesOf(game).goods.end()) continue;
        auto& info = *list.add_price_list();
        info.set_commodity_id(id);
        info.set_price(found->second.price);
        info.set_daily_limit(found->second.dailyLimit);
    }
    Answer(session, Mall::ChamberClientProtocol::PriceList, list);
}

// Tests the request step by step and changes money, bag and count only once it has passed. For
// potions at 30 with a limit of 20, a role that has bought 18 is refused 3 more, since 21 exceeds
// 20, but gets 2 for 60 coins.
BuyResponse::BuyResult Buy(GameServer& game, Session& session, const ChamberClient::BuyRequest& request) {
    const auto found = PricesOf(game).goods.find(request.commodity_id());
    if (found == PricesOf(game).goods.end()) return BuyResponse::PriceInvalid;
    const Good& good = found->second;
    if (request.price() != good.price) return BuyResponse::PriceTimeout;
    if (request.count() <= 0) return BuyResponse::CountInvalid;
    // A reference into the map, created as 0 on the first purchase, so the addition at the end
    // updates the stored count. It comes after the commodity check, which keeps unknown ids out of
    // the saved counts.
    int32_t& bought = session.role->state.Get<Bought>().counts[request.commodity_id()];
    if (bought + request.count() > good.dailyLimit) return BuyResponse::DailyLimit;
    const int32_t cost = good.price * request.count();
    if (MoneyOf(session, kMoney) < cost) return BuyResponse::CurrencyInsufficient;
    GiveMoney(session, kMoney, -cost);
    GiveItem(session, good.index, request.count());
    bought += request.count();
    return BuyResponse::Succeed;
}

void AnswerBuy(GameServer& game, Session& session, ByteView data) {
    ChamberClient::BuyRequest request;
    MergeMessage(request, data);
    BuyResponse response;
    response.set_commodity_id(request.commodity_id());
    response.set_buy_result(Buy(game, session, request));
    // Looked up anew, so after a stale request the client sees the valid price beside the one it
    // sent. An unknown commodity gives 0.
    response.set_price(ChamberPriceOf(game, request.commodity_id()));
    response.set_client_price(request.price());
    response.set_client_count(request.count());
    Answer(session, Mall::ChamberClientProtocol::BuyResponse, response);
}

// Selling leaves the count of purchases alone, so returning goods doesn't free any of the daily
// limit. Two tusks at 45 bring 90 coins.
SellResponse::SellResult Sell(GameServer& game, Session& session, const ChamberClient::SellRequest& request) {
    const auto found = PricesOf(game).goods.find(request.commodity_id());
    if (found == PricesOf(game).goods.end()) return SellResponse::InvalidItem;
    if (request.price() != found->second.price) return SellResponse::PriceTimeout;
    // TakeItems both tests and takes, so it has to be the last check, and a count of zero or less
    // doesn't reach it.
    if (request.count() <= 0 || !TakeItems(session, found->second.index, request.count()))
        return SellResponse::StackInsufficient;
    GiveMoney(session, kMoney, found->second.price * request.count());
    return SellResponse::Succeed;
}

void AnswerSell(GameServer& game, Session& session, ByteView data) {
    ChamberClient::SellRequest request;
    MergeMessage(request, data);
    SellResponse response;
    response.set_commodity_id(request.commodity_id());
    response.set_sell_result(Sell(game, session, request));
    response.set_price(ChamberPriceOf(game, request.commodity_id()));
    response.set_client_price(request.price());
    response.set_client_count(request.count());
    Answer(session, Mall::ChamberClientProtocol::SellResponse, response);
}

void OnMall(GameServer& game, Session& session, ByteView record) {
    const auto request = Protocol::Read<MallProtoHeader>(record);
    // The mall's message is shared by several modules; those of others are left without an answer
    // here.
    if (request.module_id != static_cast<uint8_t>(MallProtoMallId::Chamber)) return;
    switch (static_cast<Mall::ChamberClientProtocol>(request.proto_id)) {
        case Mall::ChamberClientProtocol::PricePage: return AnswerPage(game, session);
        case Mall::ChamberClientProtocol::BuyRequest: return AnswerBuy(game, session, request.data);
        case Mall::ChamberClientProtocol::SellRequest: return AnswerSell(game, session, request.data);
        case Mall::ChamberClientProtocol::PriceList: return AnswerList(game, session, request.data);
        default: return;
    }
}

// Only the counts are saved with the role. The prices are not part of it, as they belong to the
// game.
const Feature kChamber("Chamber", [](Sandbox& sandbox) {
    GameServer& game = sandbox.game;
    // What a role bought counts against the limit of each commodity for that role.
    sandbox.roles.Keep("chamber", {[](Role& role) { return nlohmann::json(role.state.Get<Bought>().counts); },
                                   [](Role& role, const nlohmann::json& kept) {
                                       role.state.Get<Bought>().counts = kept.get<std::map<int32_t, int32_t>>();
                                   }});
    // The handler holds the game by reference, so the game must outlive it.
    game.On(C2SProto::c2s_mall, [&game](Session& session, ByteView record) { OnMall(game, session, record); });
});

}  // namespace

// The commodity must exist, since at() throws for an unknown id, whereas ChamberPriceOf returns 0.
// Clients aren't told of the change; they learn it from their next answer.
void SetChamberPrice(GameServer& game, int32_t commodityId, int32_t price) {
    PricesOf(game).goods.at(commodityId).price = price;
}

int32_t ChamberPriceOf(GameServer& game, int32_t commodityId) {
    const auto found = PricesOf(game).goods.find(commodityId);
    return found == PricesOf(game).goods.end() ? 0 : found->second.price;
}

}  // namespace sandbox
