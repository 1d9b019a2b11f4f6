#include "items/trade/ChamberManager.h"

#include "base/Errors.h"
#include "base/Format.h"
#include "core/MessengerKeyDefine.h"
#include "items/ItemEvents.h"
#include "items/trade/MallProtoDispatcher.h"
#include "items/trade/MallProtoHeader.h"
#include "net/Messages.h"
#include "proto/kchamberproto.pb.h"
#include "support/base/Hex.h"
#include "support/game/WireTest.h"

namespace {

using Mall::ChamberManager;
using testing::ElementsAre;
using testing::IsEmpty;

/// A chamber reply as record 216 carries it: the module, the reply's kind, the message.
Bytes ChamberReply(uint8_t proto, const google::protobuf::Message& message) {
    Bytes body = {static_cast<uint8_t>(MallProtoMallId::Chamber), proto};
    const Bytes serialized = SerializeMessage(message);
    body.insert(body.end(), serialized.begin(), serialized.end());
    return body;
}

Bytes BuyReply(int32_t commodity, ChamberClient::BuyResponse::BuyResult result) {
    ChamberClient::BuyResponse response;
    response.set_commodity_id(commodity);
    response.set_buy_result(result);
    response.set_price(12);
    return ChamberReply(3, response);
}

Bytes SellReply(int32_t commodity, ChamberClient::SellResponse::SellResult result) {
    ChamberClient::SellResponse response;
    response.set_commodity_id(commodity);
    response.set_sell_result(result);
    return ChamberReply(5, response);
}

TEST(MallRecord, CarriesModuleKindAndMessageAndRefusesAnEmptyMessage) {
    MallProtoHeader record(MallProtoMallId::Chamber, Mall::ChamberClientProtocol::BuyRequest,
                           FromHex("08 05 10 0A 18 01"));
    EXPECT_EQ(ToHex(record.ToBytes()), "AE 0A 00 01 02 08 05 10 0A 18 01");

    const auto read = Protocol::Read<MallProtoHeader>(FromHex("AE 08 00 02 09 08 02 10 01"));
    EXPECT_EQ(read.module_id, 2);
    EXPECT_EQ(read.proto_id, 9);
    EXPECT_EQ(ToHex(read.data), "08 02 10 01");

    MallProtoHeader empty(MallProtoMallId::Exchange, 8, {});
    EXPECT_THROW(empty.ToBytes(), ArgumentError);
}

TEST(ChamberMessages, ReadListsEitherWayAndKeepResultsTheyDoNotKnow) {
    ChamberClient::PriceListRequest list;
    MergeMessage(list, FromHex("08 01 08 02 08 AC 02"));
    EXPECT_THAT(list.commodity_ids(), ElementsAre(1, 2, 300));

    ChamberClient::BuyResponse response;
    MergeMessage(response, FromHex("10 09"));
    EXPECT_EQ(response.buy_result(), 9);
    EXPECT_EQ(ToHex(SerializeMessage(response)), "10 09");

    ChamberClient::BuyRequest request;
    request.set_price(-1);
    EXPECT_EQ(ToHex(SerializeMessage(request)), "10 FF FF FF FF FF FF FF FF FF 01");
}

using ChamberWire = WireTest;

TEST_F(ChamberWire, RequestsHaveTheirLayoutsAndAllDefaultOnesAreNotSent) {
    EnterGame();
    ChamberManager& chamber = ChamberManager::Instance();
    EXPECT_THAT(SentBy([&] {
                    chamber.RequestBuyCommodity(5, 10, 1);
                    chamber.RequestSellCommodity(7, 100, 2);
                    chamber.RequestPriceList(List<int32_t>{1, 2, 300});
                    chamber.RequestPricePage(3, 4, 2, 9, 20);
                }),
                ElementsAre("AE 0A 00 01 02 08 05 10 0A 18 01", "AE 0A 00 01 04 08 07 18 64 20 02",
                            "AE 0A 00 01 06 0A 04 01 02 AC 02", "AE 0E 00 01 01 08 03 10 04 18 09 20 14 28 02"));

    // Nothing serializes from these, and a record cannot carry nothing; no reply is then awaited.
    chamber._buyCommodityProto = chamber._sellCommodityProto = false;
    EXPECT_THAT(SentBy([&] {
                    chamber.RequestPriceList(List<int32_t>{});
                    chamber.RequestPricePage(0, 0, 0, 0, 0);
                    chamber.RequestBuyCommodity(0, 0, 0);
                    chamber.RequestSellCommodity(0, 0, 0);
                }),
                IsEmpty());
    EXPECT_FALSE(chamber._buyCommodityProto);
    EXPECT_FALSE(chamber._sellCommodityProto);
}

TEST_F(ChamberWire, APurchaseOrSaleWaitsForItsOwnReply) {
    EnterGame();
    ChamberManager& chamber = ChamberManager::Instance();
    EXPECT_THAT(SentBy([&] {
                    chamber.RequestBuyCommodity(5, 10, 1);
                    chamber.RequestBuyCommodity(6, 10, 1);
                    chamber.RequestSellCommodity(7, 100, 2);
                    chamber.RequestSellCommodity(8, 100, 2);
                }),
                ElementsAre("AE 0A 00 01 02 08 05 10 0A 18 01", "AE 0A 00 01 04 08 07 18 64 20 02"));

    // A reply that succeeded, or whose result is not one the chamber knows, only ends the wait; a stale price asks
    // for the commodity's price once.
    EXPECT_THAT(SentBy([&] {
                    MallProtoDispatcher::DispatchProto(BuyReply(5, ChamberClient::BuyResponse::Succeed));
                    chamber.RequestBuyCommodity(6, 10, 1);
                    MallProtoDispatcher::DispatchProto(BuyReply(6, ChamberClient::BuyResponse::PriceTimeout));
                    MallProtoDispatcher::DispatchProto(SellReply(7, ChamberClient::SellResponse::PriceInvalid));
                    MallProtoDispatcher::DispatchProto(SellReply(7, ChamberClient::SellResponse::PriceChanged));
                    MallProtoDispatcher::DispatchProto(BuyReply(6, ChamberClient::BuyResponse::BuyResult{9}));
                }),
                ElementsAre("AE 0A 00 01 02 08 06 10 0A 18 01", "AE 07 00 01 06 0A 01 06", "AE 07 00 01 06 0A 01 07"));
    EXPECT_FALSE(chamber._buyCommodityProto);
    EXPECT_FALSE(chamber._sellCommodityProto);
}

TEST_F(ChamberWire, ARequestThatDidNotGoOutOrWhoseServerIsGoneAwaitsNoReply) {
    EnterGame();
    ChamberManager& chamber = ChamberManager::Instance();
    chamber.RequestBuyCommodity(5, 10, 1);
    chamber.RequestSellCommodity(7, 100, 2);
    Messenger<>::Broadcast(MessengerKeyDefine::Key_Logout);
    EXPECT_FALSE(chamber._buyCommodityProto);
    EXPECT_FALSE(chamber._sellCommodityProto);

    chamber.RequestBuyCommodity(5, 10, 1);
    Messenger<>::Broadcast(MessengerKeyDefine::Key_ExchangeServer);
    EXPECT_FALSE(chamber._buyCommodityProto);

    agent->NetConnectionState = Stage::Gateway;
    chamber.RequestBuyCommodity(5, 10, 1);
    EXPECT_FALSE(chamber._buyCommodityProto) << "the agent dropped it";
    agent->NetConnectionState = Stage::GameServer;
}

TEST(ChamberPrices, PagesReplaceAndListsUpdateThePricesShown) {
    ChamberManager& chamber = ChamberManager::Instance();
    std::vector<std::string> heard;
    Messenger<>::AddListener(MessengerKeyDefine::Key_ChamberPriceChange, [&] { heard.push_back("prices"); });
    Messenger<int32_t, int32_t>::AddListener(MessengerKeyDefine::Key_ChamberBuyResult, [&](int32_t id, int32_t result) {
        heard.push_back(Format("bought {0}: {1}", id, result));
    });
    ChamberClient::PricePageResponse page;
    for (const auto& [id, price] : {std::pair{3, 45}, std::pair{1, 30}}) {
        auto& commodity = *page.add_commodities();
        commodity.set_commodity_id(id);
        commodity.set_price(price);
        commodity.set_daily_limit(10);
    }
    MallProtoDispatcher::DispatchProto(ChamberReply(1, page));
    ChamberClient::PriceListResponse list;
    auto& info = *list.add_price_list();
    info.set_commodity_id(1);
    info.set_price(36);
    MallProtoDispatcher::DispatchProto(ChamberReply(6, list));
    const List<Mall::ChamberPrice> prices = chamber.GetPrices();
    ASSERT_EQ(prices.Count(), 2);
    EXPECT_EQ(prices[0].commodity_id, 3);
    EXPECT_EQ(prices[1].price, 36);
    EXPECT_EQ(prices[1].daily_limit, 0) << "as the list said";

    MallProtoDispatcher::DispatchProto(BuyReply(1, ChamberClient::BuyResponse::DailyLimit));
    EXPECT_THAT(heard, ElementsAre("prices", "prices", "bought 1: 1"));
    Messenger<>::Broadcast(MessengerKeyDefine::Key_Logout);
    EXPECT_TRUE(chamber.GetPrices().IsEmpty()) << "another server's prices";
}

TEST(MallDispatch, RoutesByModuleAndRefusesABodyWithoutItsBytes) {
    ChamberManager& chamber = ChamberManager::Instance();
    chamber._buyCommodityProto = true;
    Bytes exchange = BuyReply(5, ChamberClient::BuyResponse::Succeed);
    exchange[0] = 3;
    MallProtoDispatcher::DispatchProto(exchange);
    EXPECT_TRUE(chamber._buyCommodityProto) << "module 3 is no market";
    Bytes unknownKind = BuyReply(5, ChamberClient::BuyResponse::Succeed);
    unknownKind[1] = 2;
    MallProtoDispatcher::DispatchProto(unknownKind);
    EXPECT_TRUE(chamber._buyCommodityProto) << "2 is a request's kind";

    EXPECT_THROW(MallProtoDispatcher::DispatchProto({}), FormatError);
    EXPECT_THROW(MallProtoDispatcher::DispatchProto(FromHex("01")), FormatError);
    // A reply of no bytes is a message with every field at its default.
    MallProtoDispatcher::DispatchProto(FromHex("01 03"));
    EXPECT_FALSE(chamber._buyCommodityProto);
}

}  // namespace
