/*
 * Drives the exchange from both ends, through the bytes its requests send and through the replies
 * dispatched into it. The reply tests wrap protobuf messages with Reply, pass them to
 * MallProtoDispatcher and then look at the ExchangeMgr singleton, the messages raised and the log.
 * The listing that a reply leaves in the singleton steers what follows: whether a query is
 * answered locally, which request a vanished offer repeats and which offer a favourite reply
 * marks. Whatever a window still holds of a replaced listing has to stay intact.
 */
#include "items/Item.h"
#include "items/ItemEvents.h"
#include "items/ItemManager.h"
#include "items/ItemTestTables.h"
#include "items/UIHelperItems.h"
#include "items/trade/ExchangeManager.h"
#include "items/trade/ExchangeMgr.h"
#include "items/trade/MallProtoDispatcher.h"
#include "net/Messages.h"
#include "proto/kexchangeproto.pb.h"
#include "support/base/Hex.h"
#include "support/game/WireTest.h"
#include "support/game/WorldTest.h"
#include "ui/UIEvents.h"
#include "ui/UIHelper.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr ItemIndex kSword{1, 1, 1, 1};

/// A reply as record 216 carries it: the module, the reply's kind, the message.
Bytes Reply(uint8_t proto, const google::protobuf::Message& message) {
    Bytes body = {static_cast<uint8_t>(MallProtoMallId::Exchange), proto};
    const Bytes serialized = SerializeMessage(message);
    body.insert(body.end(), serialized.begin(), serialized.end());
    return body;
}

using ExchangeWire = WireTest;

TEST_F(ExchangeWire, RequestsHaveTheirLayouts) {
    EnterGame();
    ExchangeManager& market = ExchangeManager::Instance();
    // Two length bytes follow AE and count themselves but not AE: 0D is 13 of the 14 bytes. Then
    // come the module, 02, the kind of request and the protobuf fields. 300 takes two bytes as a
    // varint, AC 02, because 0x2C + 2 * 128 = 300.
    EXPECT_THAT(SentBy([&] {
                    market.RequestPublishCommodity(300, 1, 25, 2);
                    market.RequestRevokeCommodity(7);
                    market.RequestBuyCommodity(7, 3);
                    market.RequestAddFavoriteCommodity(7);
                    market.RequestRemoveFavoriteCommodity(7);
                    market.RequestQueryCommodity(7);
                    market.RequestQueryPublishCommodityInfo(300, 2);
                }),
                ElementsAre("AE 0D 00 02 01 08 AC 02 10 01 18 19 20 02", "AE 06 00 02 02 08 07",
                            "AE 08 00 02 03 08 07 10 03", "AE 06 00 02 04 08 07", "AE 06 00 02 05 08 07",
                            "AE 06 00 02 06 08 07", "AE 09 00 02 0B 08 AC 02 10 02"));
}

TEST_F(ExchangeWire, BareAndAllDefaultRequestsStillGoOut) {
    EnterGame();
    ExchangeManager& market = ExchangeManager::Instance();
    // A request without a message carries one zero byte in its place. Zero fields are normally
    // left out, which would leave the first favourites query with no body, so its first field is
    // written out as 08 00.
    EXPECT_THAT(SentBy([&] {
                    market.RequestQuerySelfCommodities();
                    market.RequestQuerySelfTransactions();
                    market.RequestOpenOneBox();
                    // The first page of favourites in status Public: every field is zero.
                    market.RequestQuerySelfFavoriteCommodities(0, 0);
                    market.RequestQuerySelfFavoriteCommodities(2, 1);
                }),
                ElementsAre("AE 05 00 02 08 00", "AE 05 00 02 0A 00", "AE 05 00 02 0C 00", "AE 06 00 02 09 08 00",
                            "AE 08 00 02 09 08 02 10 01"));
}

TEST_F(ExchangeWire, ListQueriesCarryTheirFilters) {
    EnterGame();
    ExchangeManager& market = ExchangeManager::Instance();
    // Field 5, led by 28, is 1, 2 and 3 for the three calls in turn. Arguments of zero are absent
    // from the request and from its filter, the nested message led by 42 and its length. A kind of
    // -1 takes ten bytes as a varint.
    EXPECT_THAT(SentBy([&] {
                    market.RequestQueryItemCommodities(2, 1, 1, 1, 0, 0x0100200300000004, 3, 4, 0, 30, 0,
                                                       QueryOption::None);
                    market.RequestQueryPetCommodities(1, 1, 0, 0, 2, -1, 0, 0, 11);
                    market.RequestQueryWineCommodities(4, 3, 1, 2, 0, 55);
                }),
                ElementsAre(
                    // Page 0 is absent; the filter is detail 3, quality 4, level 30.
                    "AE 20 00 02 07 08 02 10 01 18 01 20 84 80 80 80 B0 80 88 80 01 28 01 30 01 42 06 08 03 10 04 "
                    "20 1E",
                    // The template twice: as the kind, widened with its sign, and in the filter.
                    "AE 26 00 02 07 08 01 10 01 20 FF FF FF FF FF FF FF FF FF 01 28 02 38 02 42 0D 08 FF FF FF FF "
                    "FF FF FF FF FF 01 20 0B",
                    // No filter field at all.
                    "AE 10 00 02 07 08 04 10 03 18 01 20 37 28 03 30 02"));
}

TEST_F(ExchangeWire, AFreshListingAnswersTheSameQueryUntilABuy) {
    EnterGame();
    ExchangeMgr& market = ExchangeMgr::Instance();
    const auto query = [&] {
        market.C2SQueryItemCommodities(eExchangeBuyType::Book, 1, eCommodityStatus::Valid, 1, 1, 77, 0, 0);
    };
    ASSERT_EQ(SentBy(query).size(), 1u);
    Kprotocol::QueryCommoditiesResponse page;
    // The page echoes the query's arguments, with 3 standing for Book, so the listing it leaves
    // can answer that query.
    page.set_commodity_category(3);
    page.set_commodity_subcategory(1);
    page.set_commodity_status(1);
    page.set_commodity_type(77);
    page.set_option(1);
    page.set_sort(1);
    MallProtoDispatcher::DispatchProto(Reply(7, page));
    // Subscribed after the page has arrived, so the one announcement counted comes from the query
    // that is answered locally.
    int32_t announced = 0;
    Subscriptions subscriptions;
    subscriptions.Add<int32_t>(MessengerKeyDefine::Key_ExchangeQueryCommodities, [&](int32_t) { ++announced; });

    // A listing still answers 3 seconds after its page came, but no longer after the 6 seconds
    // further down.
    RunSeconds(3);
    EXPECT_THAT(SentBy(query), IsEmpty());
    EXPECT_EQ(announced, 1);
    // The last argument forces a request even though the listing is fresh.
    EXPECT_EQ(SentBy([&] {
                  market.C2SQueryItemCommodities(eExchangeBuyType::Book, 1, eCommodityStatus::Valid, 1, 1, 77, 0, 0,
                                                 true);
              }).size(),
              1u);
    // Makes the listing fresh again, so that the next request is due to the buy and not to age.
    MallProtoDispatcher::DispatchProto(Reply(7, page));
    MallProtoDispatcher::DispatchProto(Reply(3, Kprotocol::BuyCommodityResponse()));
    EXPECT_EQ(SentBy(query).size(), 1u) << "a buy changes the listing";
    MallProtoDispatcher::DispatchProto(Reply(7, page));
    RunSeconds(6);
    EXPECT_EQ(SentBy(query).size(), 1u);
    // The listener writes to a local variable, so it has to go before the test returns.
    subscriptions.RemoveAll();
}

TEST_F(ExchangeWire, AnOfferThatHasGoneRefreshesTheListingShown) {
    EnterGame();
    // Makes the favourites the listing shown. The refreshes below must repeat its page and status,
    // both 1.
    Kprotocol::QuerySelfFavoriteCommoditiesResponse favourites;
    favourites.set_page(1);
    favourites.set_commodity_status(1);
    MallProtoDispatcher::DispatchProto(Reply(9, favourites));
    ASSERT_EQ(ExchangeMgr::Instance().CurQueryCommoditiesData()->mMainType, eExchangeBuyType::Attention);

    Kprotocol::RevokeCommodityResponse revoked;
    revoked.set_result(static_cast<int32_t>(ExError::InvalidCommodity));
    bool succeeded = true;
    Subscriptions subscriptions;
    subscriptions.Add<bool>(MessengerKeyDefine::Key_ExchangeRevokeCommodity, [&](bool ok) { succeeded = ok; });
    // The favourites again, forced although the listing is fresh, then the own stall.
    EXPECT_THAT(SentBy([&] { MallProtoDispatcher::DispatchProto(Reply(2, revoked)); }),
                ElementsAre("AE 08 00 02 09 08 01 10 01", "AE 05 00 02 08 00"));
    EXPECT_FALSE(succeeded);

    // A failed buy refreshes the listing alone; the query for the own stall goes with a failed
    // revoke.
    Kprotocol::BuyCommodityResponse bought;
    bought.set_result(static_cast<int32_t>(ExError::CommodityUnavailable));
    EXPECT_THAT(SentBy([&] { MallProtoDispatcher::DispatchProto(Reply(3, bought)); }),
                ElementsAre("AE 08 00 02 09 08 01 10 01"));

    // A wing-rune page keeps its echo without filter bytes, and a pet page is asked for with its own filter: both
    // again at once.
    Kprotocol::QueryCommoditiesResponse runes;
    runes.set_commodity_category(static_cast<int32_t>(eExchangeBuyType::WingRune));
    runes.set_commodity_subcategory(3);
    runes.set_commodity_status(1);
    runes.set_commodity_type(55);
    runes.set_option(3);
    runes.set_sort(1);
    Kprotocol::QueryCommoditiesResponse pets = runes;
    pets.set_commodity_category(static_cast<int32_t>(eExchangeBuyType::Pet));
    pets.set_commodity_subcategory(1);
    pets.set_commodity_type(5);
    pets.set_option(2);
    // The refresh is rebuilt from the echoed fields, so type 55 returns as 37 in hex. The rune
    // request has no filter, while the pet request gets 42 02 08 05, a filter whose first field is
    // the echoed type 5.
    for (const auto& [page, refresh] :
         {std::pair{runes, "AE 10 00 02 07 08 04 10 03 18 01 20 37 28 03 30 01"},
          std::pair{pets, "AE 14 00 02 07 08 01 10 01 18 01 20 05 28 02 30 01 42 02 08 05"}}) {
        MallProtoDispatcher::DispatchProto(Reply(7, page));
        EXPECT_THAT(SentBy([&] { MallProtoDispatcher::DispatchProto(Reply(3, bought)); }), ElementsAre(refresh));
    }
    subscriptions.RemoveAll();
}

TEST_F(ExchangeWire, AListingsOwnErrorAsksForNothingAgain) {
    EnterGame();
    // A gone offer would refresh these two listings forced, and the error reply would then come back for ever.
    Kprotocol::QuerySelfFavoriteCommoditiesResponse favourites;
    // The first reply has no error and sets up a listing that could be repeated. Without it, the
    // silence after the second reply would prove nothing.
    favourites.set_commodity_status(1);
    MallProtoDispatcher::DispatchProto(Reply(9, favourites));
    favourites.set_result(static_cast<int32_t>(ExError::InvalidCommodity));
    EXPECT_THAT(SentBy([&] { MallProtoDispatcher::DispatchProto(Reply(9, favourites)); }), IsEmpty());

    Kprotocol::QueryCommoditiesResponse pets;
    pets.set_commodity_category(static_cast<int32_t>(eExchangeBuyType::Pet));
    pets.set_commodity_subcategory(1);
    pets.set_commodity_status(1);
    pets.set_option(2);
    MallProtoDispatcher::DispatchProto(Reply(7, pets));
    pets.set_result(static_cast<int32_t>(ExError::CommodityUnavailable));
    EXPECT_THAT(SentBy([&] { MallProtoDispatcher::DispatchProto(Reply(7, pets)); }), IsEmpty());
    EXPECT_EQ(ExchangeMgr::Instance().CurQueryCommoditiesData()->mMainType, eExchangeBuyType::Pet);
}

// Offers a stack of swords at a price for each piece. The item's id is 900 plus the offer's, so
// offer 8 holds item 908, which later checks rely on.
Kprotocol::Commodity Offer(int32_t id, uint32_t count = 1, int32_t price = 10) {
    Kprotocol::Commodity offer;
    offer.set_id(id);
    offer.set_currency(price);
    offer.set_currency_type(1);
    offer.set_status(1);
    offer.set_data_type(static_cast<int32_t>(eCommodityType::PropItem));
    offer.set_data(ViewOf(900 + id, kSword, count).SerializeAsString());
    return offer;
}

// Turns the exchange's messages into lines of text, so that a test can check which came and in
// what order, and keeps screen tips apart. The listeners capture this, which is why the destructor
// removes them.
class ExchangeReplies : public WorldTest {
protected:
    ExchangeReplies() {
        subscriptions.Add<std::string>(MessengerKeyDefine::Key_PushScreenTips,
                                       [this](const std::string& tip) { tips.push_back(tip); });
        subscriptions.Add<int32_t>(MessengerKeyDefine::Key_ExchangeQueryCommodities,
                                   [this](int32_t status) { events.push_back(Format("listing {0}", status)); });
        subscriptions.Add<int32_t>(MessengerKeyDefine::Key_ExchangeFavoriteOperation,
                                   [this](int32_t id) { events.push_back(Format("favourite {0}", id)); });
        subscriptions.Add<int32_t, bool>(MessengerKeyDefine::Key_ExchangeBuyCommodity, [this](int32_t id, bool ok) {
            events.push_back(Format("bought {0} {1}", id, ok));
        });
        subscriptions.Add<>(MessengerKeyDefine::Key_ExchangePublishCommodity,
                            [this] { events.push_back("published"); });
        subscriptions.Add<>(MessengerKeyDefine::Key_ExchangeQuerySelfCommodities,
                            [this] { events.push_back("stall"); });
    }
    ~ExchangeReplies() override { subscriptions.RemoveAll(); }

    void SetUp() override {
        WorldTest::SetUp();
        log.Take(LogLevel::Warning);
    }

    void Dispatch(const Bytes& body) { MallProtoDispatcher::DispatchProto(body); }

    // The page counts from zero here, as in the reply itself. Sub-category, status, type, option
    // and the last page are fixed, and that status of 1 is what the event line "listing 1" shows.
    void Page(int32_t page, int32_t category, std::initializer_list<Kprotocol::Commodity> offers, int32_t result = 0) {
        Kprotocol::QueryCommoditiesResponse reply;
        reply.set_result(result);
        reply.set_commodity_category(category);
        reply.set_commodity_subcategory(1);
        reply.set_commodity_status(1);
        reply.set_commodity_type(5);
        reply.set_option(1);
        reply.set_page(page);
        reply.set_max_page(3);
        ExchangeClient::QueryCommodityOptionsItem filter;
        reply.set_data(filter.SerializeAsString());
        for (const auto& offer : offers) *reply.add_commodities() = offer;
        Dispatch(Reply(7, reply));
    }

    ExchangeMgr& market = ExchangeMgr::Instance();
    Subscriptions subscriptions;
    std::vector<std::string> tips;
};

TEST_F(ExchangeReplies, RecordsAreRoutedByModuleAndKind) {
    Page(0, 2, {Offer(5)});
    Kprotocol::AddOrRemoveFavoriteCommodityResponse favourite;
    favourite.set_commodity_id(5);
    // Marking an offer twice raises the event twice, but the favourite is counted once.
    Dispatch(Reply(4, favourite));
    Dispatch(Reply(4, favourite));
    EXPECT_TRUE((*market.CurQueryCommoditiesData()->mCommodities)[0]->IsFavorite);
    EXPECT_EQ((*market.CurQueryCommoditiesData()->mCommodities)[0]->FavoriteCount, 1);
    Dispatch(Reply(5, favourite));
    EXPECT_FALSE((*market.CurQueryCommoditiesData()->mCommodities)[0]->IsFavorite);
    // Offer 6 is not on the page, 13 is a kind without a handler, and module 1 is not the
    // exchange, so none of these records adds an event.
    favourite.set_commodity_id(6);
    Dispatch(Reply(4, favourite));
    Dispatch(Reply(13, favourite));
    Dispatch({1, 4});
    EXPECT_THAT(events, ElementsAre("listing 1", "favourite 5", "favourite 5", "favourite 5"));

    // A successful publish has no bytes of its own.
    Dispatch({2, 1});
    EXPECT_THAT(events.back(), "published");
    // Both routing bytes are required. A shorter record throws, whereas an unknown kind is passed
    // over.
    for (const Bytes& cut : {Bytes{}, Bytes{2}}) EXPECT_THROW(Dispatch(cut), FormatError) << cut.size();
}

TEST_F(ExchangeReplies, PagesCountFromOneAndLeaveOutOffersWithoutGoods) {
    Kprotocol::Commodity unknown = Offer(6);
    unknown.set_data_type(9);
    // Page 2 of the reply is shown as 3. Category 7 falls to Custom, while 4 further down is
    // WingRune. The offer of kind 9 is dropped without taking its neighbour along.
    Page(2, 7, {Offer(5, 3), unknown});
    const Ref<ExchangeQueryCommoditiesData> listing = market.CurQueryCommoditiesData();
    EXPECT_EQ(listing->mCurPage, 3);
    EXPECT_EQ(listing->mCurMaxPage, 3);
    EXPECT_EQ(listing->mMainType, eExchangeBuyType::Custom);
    EXPECT_EQ(listing->mCommodityType, 5u);
    ASSERT_TRUE(listing->mQueryItemData);
    ASSERT_EQ(listing->mCommodities->Count(), 1);
    EXPECT_EQ((*listing->mCommodities)[0]->Count(), 3);
    EXPECT_THAT(log.Take(LogLevel::Warning), ElementsAre("exchange commodity 6 of kind 9 has no goods to show"));
    Page(0, 4, {});
    EXPECT_EQ(market.CurQueryCommoditiesData()->mMainType, eExchangeBuyType::WingRune);

    // The own stall keeps it, so that it can still be revoked; the result is not looked at.
    Kprotocol::QuerySelfCommoditiesResponse stall;
    stall.set_result(7);
    stall.set_cur_box_num(2);
    stall.set_max_box_num(8);
    *stall.add_commodities() = unknown;
    Dispatch(Reply(8, stall));
    EXPECT_EQ(market.CurStallData()->mCurStallCount, 2);
    EXPECT_EQ(market.CurStallData()->mCommodites.Count(), 1);
}

TEST_F(ExchangeReplies, AReplacedPageLeavesWhatAWindowStillHoldsWhole) {
    constexpr ItemIndex kRedGem{26, 1, 2, 1};
    Kprotocol::Commodity socketed = Offer(12);
    Kprotocol::KVIEWITEMINFO view = ViewOf(912, kSword);
    // A socket sends just the particular type and the level of its gem; the genre 26 and detail 1
    // are filled in when the view is read.
    auto& socket = *view.add_socket();
    socket.set_status(1);
    socket.set_particular(kRedGem.nParticular);
    socket.set_level(kRedGem.nLevel);
    socketed.set_data(view.SerializeAsString());
    Page(0, 2, {Offer(5, 3), Offer(6, 4), Offer(7, 2), socketed});
    const auto onPage = [&](int32_t at) { return (*market.CurQueryCommoditiesData()->mCommodities)[at]; };
    // The item alone, a whole offer and a gem without its sword are held, each of which must
    // outlive the page by itself.
    const Ref<Item> shownItem = onPage(0)->PropItem;
    const Ref<CommodityItem> chosenOffer = onPage(1);
    // A tip shows the gem in a socket, and no longer the sword around it.
    const Ref<Item> shownGem = onPage(3)->PropItem->gemData[0].mGem;
    // The counts 5, 6 and 1 differ from the earlier 3, 4 and 2, so an old item reused for the new
    // page would show in the checks below.
    Page(1, 2, {Offer(8, 5), Offer(9, 6), Offer(10, 1)});
    for (const auto& [item, count] : {std::pair{shownItem, 3}, std::pair{chosenOffer->PropItem, 4}}) {
        ASSERT_TRUE(item);
        EXPECT_FALSE(item->IsReturned());
        EXPECT_EQ(item->count, count);
        EXPECT_EQ(item->index, kSword);
    }
    EXPECT_EQ(chosenOffer->CommodityId, 6);
    ASSERT_TRUE(shownGem);
    EXPECT_FALSE(shownGem->IsReturned());
    EXPECT_EQ(shownGem->index, kRedGem);

    // Here the listing itself is held. The next page must fill another object, or the loop below
    // would find offer 11 in it.
    const Ref<ExchangeQueryCommoditiesData> shownPage = market.CurQueryCommoditiesData();
    Page(2, 2, {Offer(11, 7)});
    std::vector<std::pair<uint32_t, int32_t>> kept;
    for (const Ref<CommodityItem>& offer : *shownPage->mCommodities)
        kept.emplace_back(offer->PropItem->id, offer->Count());
    EXPECT_THAT(kept, ElementsAre(std::pair(908u, 5), std::pair(909u, 6), std::pair(910u, 1)));
    EXPECT_EQ(onPage(0)->PropItem->id, 911u);
    EXPECT_EQ(onPage(0)->Count(), 7);
}

TEST_F(ExchangeReplies, EachOfferShowsOnlyWhatItsOwnViewHolds) {
    // Offer 5 gets an enhancement and a gem, and the plain offers have neither. Alternating them
    // puts each plain view right behind a rich one, where a leftover value would show.
    Kprotocol::Commodity enhanced = Offer(5);
    Kprotocol::KVIEWITEMINFO view = ViewOf(905, kSword);
    view.set_enhance(5);
    auto& socket = *view.add_socket();
    socket.set_status(1);
    socket.set_particular(2);
    socket.set_level(1);
    enhanced.set_data(view.SerializeAsString());
    // The views of a page are read one after another, and may be read into the same message.
    Page(0, 2, {enhanced, Offer(6), enhanced, Offer(7)});
    std::vector<std::tuple<int32_t, bool>> shown;
    for (const Ref<CommodityItem>& offer : *market.CurQueryCommoditiesData()->mCommodities)
        shown.emplace_back(offer->PropItem->enhance, bool(offer->PropItem->gemData[0].mGem));
    EXPECT_THAT(shown,
                ElementsAre(std::tuple(5, true), std::tuple(0, false), std::tuple(5, true), std::tuple(0, false)));
}

TEST_F(ExchangeReplies, AnOfferMadeWhereAReplacedOneWasKeepsNothingOfIt) {
    Page(0, 2, {Offer(5, 3)});
    // A tip still shows the item, though not the offer.
    const Ref<Item> shownItem = (*market.CurQueryCommoditiesData()->mCommodities)[0]->PropItem;
    // Lets go of offer 5 while its item is still held.
    Page(1, 2, {});
    Kprotocol::Commodity unknown = Offer(6);
    unknown.set_data_type(9);
    // An offer of kind 9 brings no goods. Had it taken over those of offer 5, it would be listed
    // and not dropped with a warning.
    Page(2, 2, {unknown});
    EXPECT_TRUE(market.CurQueryCommoditiesData()->mCommodities->IsEmpty());
    EXPECT_THAT(log.Take(LogLevel::Warning), ElementsAre("exchange commodity 6 of kind 9 has no goods to show"));
    EXPECT_EQ(shownItem->count, 3);
}

TEST_F(ExchangeReplies, AListingsOwnErrorDoesNotAskForItAgain) {
    Page(0, 2, {Offer(5)});
    // The failed reply becomes the listing itself: it shows a tip, logs a warning and leaves an
    // empty page where offer 5 was.
    Page(0, 2, {}, static_cast<int32_t>(ExError::InvalidCommodity));
    EXPECT_THAT(tips, ElementsAre("商品已不存在"));
    EXPECT_THAT(log.Take(LogLevel::Warning), ElementsAre("exchange error InvalidCommodity"));
    EXPECT_TRUE(market.CurQueryCommoditiesData()->mCommodities->IsEmpty());
}

TEST_F(ExchangeReplies, APublishFailureShowsItsOwnTipThenTheFailure) {
    Kprotocol::PublishCommodityResponse reply;
    // A full bag has a text of its own, which comes before the general failure. No "published"
    // event follows.
    reply.set_result(static_cast<int32_t>(ExError::NoEnoughBagSpace));
    Dispatch(Reply(1, reply));
    EXPECT_THAT(tips, ElementsAre("背包已滿，請先整理背包", "上架失敗"));
    EXPECT_THAT(events, IsEmpty());
    reply.set_result(static_cast<int32_t>(ExError::InvalidPrice));
    Dispatch(Reply(1, reply));
    EXPECT_THAT(tips.back(), "上架失敗");
    EXPECT_THAT(log.Take(LogLevel::Warning),
                ElementsAre("exchange error NoEnoughBagSpace", "exchange error InvalidPrice"));
}

TEST_F(ExchangeReplies, BuysNameTheCheapestOfferLeft) {
    Kprotocol::BuyCommodityResponse reply;
    reply.set_result(static_cast<int32_t>(ExError::NoEnoughCoin));
    // This reply names an id without attaching the offer, so the event carries 8 but no cheapest
    // offer is kept. The second reply attaches it. Not even the lack of coins raises a screen tip.
    reply.set_lowest_price_commodity_id(8);
    Dispatch(Reply(3, reply));
    EXPECT_FALSE(market.CurLowestPriceCommodityItem());
    reply.set_result(0);
    *reply.mutable_lowest_price_commodity() = Offer(8);
    Dispatch(Reply(3, reply));
    EXPECT_EQ(market.CurLowestPriceCommodityItem()->CommodityId, 8);
    EXPECT_THAT(events, ElementsAre("bought 8 False", "bought 8 True"));
    EXPECT_THAT(tips, IsEmpty());
}

TEST_F(ExchangeReplies, PublishTermsBoundThePriceInSinglePrecision) {
    Kprotocol::QueryPublishCommodityInfoResponse reply;
    reply.set_id(12);
    reply.set_type(2);
    reply.set_currency(100);
    // The float -0.2f lies slightly below -0.2. In double precision 100 * (1 - 0.2f) would stay
    // just under 80 and be cut to 79, while single precision rounds it to 80.
    reply.set_currency_lower_percent(-0.2f);
    reply.set_currency_upper_percent(0.5f);
    reply.set_tax(0.05f);
    reply.set_publish_currency(3);
    reply.set_valid_time(86400);
    Dispatch(Reply(11, reply));
    const Ref<ExchangeSellData> terms = market.CurSellData();
    EXPECT_EQ(terms->mUnitPriceRange.nMin, 80);
    EXPECT_EQ(terms->mUnitPriceRange.nMax, 150);
    EXPECT_EQ(terms->mFee, 3);
    EXPECT_EQ(terms->mValidTime, 86400);
    EXPECT_EQ(terms->mCommodity->CommodityId, 12);
}

TEST_F(ExchangeReplies, TheTradeRecordHasALineForEachSettledDeal) {
    Kprotocol::QuerySelfTransactionsResponse reply;
    // Three pieces at 10 less a tax of 2 give the 28 in the line.
    Kprotocol::Transaction& sold = *reply.add_transactions();
    sold.set_status(static_cast<int32_t>(eTransactionStatus::Finished));
    sold.set_is_seller(1);
    sold.set_tax(2);
    *sold.mutable_commodity() = Offer(5, 3);
    // A deal under review is not settled and adds no line.
    reply.add_transactions()->set_status(static_cast<int32_t>(eTransactionStatus::Review));
    Dispatch(Reply(10, reply));
    EXPECT_EQ(market.CurSelfTransactions(), Format("[572508]售出 {0} x3，獲得{1} 28（稅 2）[-]",
                                                   ItemManager::GetColorStr("青鋒劍", PropQuality::Blue, false),
                                                   UIHelper::ParseCurrency2LabelName(1)));

    // A unit price times a stack that passes what 32 bits hold.
    Kprotocol::QuerySelfTransactionsResponse dear;
    // Without is_seller the line reads as a purchase. 50 * 100,000,000 is 5,000,000,000, beyond
    // the 4,294,967,295 that even an unsigned 32-bit number holds.
    Kprotocol::Transaction& bought = *dear.add_transactions();
    bought.set_status(static_cast<int32_t>(eTransactionStatus::Finished));
    *bought.mutable_commodity() = Offer(6, 50, 100'000'000);
    Dispatch(Reply(10, dear));
    EXPECT_THAT(market.CurSelfTransactions(),
                testing::EndsWith("花費" + UIHelper::ParseCurrency2LabelName(1) + " 5000000000[-]"));

    Kprotocol::QuerySelfTransactionsResponse reviews;
    // Each reply replaces the whole record, so one with nothing settled empties it and the
    // purchase does not linger.
    reviews.add_transactions()->set_status(static_cast<int32_t>(eTransactionStatus::Review));
    Dispatch(Reply(10, reviews));
    EXPECT_EQ(market.CurSelfTransactions(), "");
}

TEST_F(ExchangeReplies, AnOpenedBoxNeedsAStallAndLogoutForgetsEverything) {
    // Without a stall there is nowhere to put the new count, and the reply passes without an
    // event. Once a stall has arrived, the same reply sets 3 and announces the stall again.
    Kprotocol::OpenOneBoxResponse opened;
    opened.set_cur_box_num(3);
    Dispatch(Reply(12, opened));
    EXPECT_THAT(events, IsEmpty());
    Dispatch(Reply(8, Kprotocol::QuerySelfCommoditiesResponse()));
    Dispatch(Reply(12, opened));
    EXPECT_EQ(market.CurStallData()->mCurStallCount, 3);
    EXPECT_THAT(events, ElementsAre("stall", "stall"));

    Page(0, 2, {Offer(5)});
    Kprotocol::BuyCommodityResponse bought;
    *bought.mutable_lowest_price_commodity() = Offer(8);
    Dispatch(Reply(3, bought));
    Dispatch(Reply(11, Kprotocol::QueryPublishCommodityInfoResponse()));
    Kprotocol::QuerySelfTransactionsResponse deals;
    // Unlike a deal under review, a rejected one gets a line, which gives the logout a record to
    // clear.
    Kprotocol::Transaction& rejected = *deals.add_transactions();
    rejected.set_status(static_cast<int32_t>(eTransactionStatus::Reject));
    *rejected.mutable_commodity() = Offer(5);
    Dispatch(Reply(10, deals));
    // Makes sure that these values were there, as finding them empty after the logout would
    // otherwise mean nothing.
    ASSERT_TRUE(market.CurLowestPriceCommodityItem() && market.CurSellData());
    ASSERT_NE(market.CurSelfTransactions(), "");
    market.OnLogout();
    EXPECT_FALSE(market.CurStallData());
    EXPECT_FALSE(market.CurQueryCommoditiesData());
    EXPECT_FALSE(market.CurLowestPriceCommodityItem());
    EXPECT_FALSE(market.CurSellData());
    EXPECT_EQ(market.CurSelfTransactions(), "");
}

}  // namespace
