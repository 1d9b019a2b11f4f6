/*
 * Feeds auction records to AuctionManager as raw bytes and checks the lists, records, tips and
 * events that follow, then the bytes of its own requests, the sort order of goods and the loading
 * of the auction tables. A list record replaces the goods of one zone and kind, while a result
 * record changes a good that is already held, so tests send a list before a result. Goods can be
 * reached by guid or by place in their list, and the two ways treat ended and bought goods
 * differently.
 */
#include "items/trade/AuctionManager.h"

#include "core/ServerTime.h"
#include "engine/scene/Time.h"
#include "items/Item.h"
#include "items/ItemEvents.h"
#include "items/ItemTestTables.h"
#include "items/trade/AuctionSetting.h"
#include "net/Messages.h"
#include "proto/kprotocol.pb.h"
#include "support/base/Hex.h"
#include "support/base/LogCapture.h"
#include "support/game/WireTest.h"
#include "support/game/WorldTest.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
namespace Event = MessengerKeyDefine;

// In seconds. It and the end times made from it fit in 32 bits, which the cast in GoodList relies
// on.
constexpr int64_t kNow = 1'700'000'000;

struct Sale {
    std::string guid;
    int32_t goodId = 1;
    int32_t showTime = 0;
    // Ten minutes after the fixed time, so a sale given by its guid alone is still running.
    int64_t sellTime = kNow + 600;
};

/// Record 233's body: the sub-id, then the message.
Bytes Body(uint8_t subId, const ProtoMessage& message) {
    Bytes body = {subId};
    const Bytes serialized = SerializeMessage(message);
    body.insert(body.end(), serialized.begin(), serialized.end());
    return body;
}

// The count field is set apart from the entries, so that a test can make the two disagree.
Bytes GoodList(uint32_t zone, uint32_t kind, const std::vector<Sale>& sales, int32_t count = 0) {
    Kprotocol::KAUCTION_PROTO_S2C_SYNGOODLIST list;
    list.set_zone_type(zone);
    list.set_good_type(kind);
    list.set_count(count);
    for (const Sale& sale : sales) {
        Kprotocol::KAUCTION_ITEM_PROTOCOL& item = *list.add_anitem();
        item.set_guid(sale.guid);
        item.set_good_id(sale.goodId);
        item.set_show_time(sale.showTime);
        item.set_sell_time(static_cast<int32_t>(sale.sellTime));
        item.set_compete_price(100);
        item.set_compete_player("聽風");
        // Wider than a byte on purpose: the held good keeps 0xFF of it.
        item.set_flag(0x1FF);
        item.set_base_price(77);
        item.set_currency_type(3);
    }
    return Body(1, list);
}

// Sub-id 2 answers a bid and 3 a purchase. The result code 9 shows that the manager applies a
// result without regard to it, and of the flag 0x102 the low byte, 2, is kept.
Bytes Result(uint8_t subId, const std::string& guid, int32_t price) {
    Kprotocol::KAUCTION_PROTO_S2C_RESULT result;
    result.set_result(9);
    result.set_guid(guid);
    result.set_price(price);
    result.set_benefic_price(40);
    result.set_flag(0x102);
    return Body(subId, result);
}

class Auction : public testing::Test {
protected:
    void SetUp() override {
        // The server's clock stands still, so that a sale that ends now has not ended a moment later.
        Time::SetClock(New<SteppedClock>());
        ServerTime::Init(kNow);
        Messenger<int32_t, int32_t>::AddListener(Event::Key_AuctionGoodList, [this](int32_t zone, int32_t kind) {
            events.push_back(Format("list {0} {1}", zone, kind));
        });
        Messenger<std::string>::AddListener(Event::Key_AuctionCompeteResult,
                                            [this](const std::string& guid) { events.push_back("bid " + guid); });
        Messenger<std::string>::AddListener(Event::Key_AuctionOneTimeResult,
                                            [this](const std::string& guid) { events.push_back("bought " + guid); });
    }

    // Needs a pair that has been listed, even with no goods, since a pair never listed has no
    // value to take.
    std::vector<std::string> Listed(int32_t zone, int32_t kind) const {
        std::vector<std::string> guids;
        const auto goods = auction.GetGoodList(zone, kind);
        for (const Ref<AuctionGoodData>& good : goods.value()) guids.push_back(good->szGuid);
        return guids;
    }

    AuctionManager& auction = AuctionManager::Instance();
    std::vector<std::string> events;
    LogCapture log;
};

TEST_F(Auction, AListReplacesTheGoodsOfItsZoneAndKindAndSetsItsTip) {
    EXPECT_FALSE(auction.GetGoodList(2, 3).has_value()) << "never listed";
    AuctionManager::OnAuction(GoodList(2, 3, {{"a"}, {"b"}}, 5));
    EXPECT_THAT(Listed(2, 3), ElementsAre("a", "b")) << "the entries count, not the count field";
    EXPECT_TRUE(auction.GetButtonTip(2, 3));
    EXPECT_TRUE(auction.GetGroupTip(2));
    EXPECT_FALSE(auction.GetGroupTip(1));
    EXPECT_TRUE(auction.GetAuctionSystemTip());

    const Ref<AuctionGoodData> good = auction.GetItem("a");
    EXPECT_EQ(good->nCompetePrice, 100);
    EXPECT_EQ(good->szCompetePlayer, "聽風");
    EXPECT_EQ(good->byFlag, 0xFF) << "the low 8 bits";
    EXPECT_EQ(good->nBasePrice, 0) << "the table gives the base price";
    EXPECT_EQ(good->byCurrencyType, 0);
    EXPECT_EQ(good->zoneType, 2);
    EXPECT_EQ(good->kindType, 3);

    // An empty list is still a list: it has a value, clears the tip and sends its event.
    AuctionManager::OnAuction(GoodList(2, 3, {}));
    EXPECT_THAT(Listed(2, 3), IsEmpty());
    EXPECT_FALSE(auction.GetItem("a")) << "the old list's goods are forgotten";
    EXPECT_FALSE(auction.GetButtonTip(2, 3));
    EXPECT_FALSE(auction.GetAuctionSystemTip());
    EXPECT_THAT(events, ElementsAre("list 2 3", "list 2 3"));
}

TEST_F(Auction, KindsShareBitsModuloThirtyTwoAndTheSignBitCounts) {
    AuctionManager::OnAuction(GoodList(4, 33, {{"a"}}));
    EXPECT_TRUE(auction.GetButtonTip(4, 1)) << "kind 33 uses kind 1's bit";
    // Clears zone 4's tip, so that the system tip checked at the end can come from zone 5 alone.
    AuctionManager::OnAuction(GoodList(4, 33, {}));

    // Kind 32 has the sign bit, which makes the mask negative when no other bit is set. A test for
    // a mask above zero would miss it.
    AuctionManager::OnAuction(GoodList(5, 32, {{"b"}}));
    EXPECT_TRUE(auction.GetButtonTip(5, 32));
    EXPECT_TRUE(auction.GetGroupTip(5)) << "a mask with only the sign bit set has a tip";
    EXPECT_TRUE(auction.GetAuctionSystemTip());
}

TEST_F(Auction, ResultsChangeHeldGoodsOnly) {
    AuctionManager::OnAuction(GoodList(2, 3, {{"a"}, {"b"}}));
    AuctionManager::OnAuction(Result(2, "a", 1200));
    const Ref<AuctionGoodData> good = auction.GetItem("a");
    EXPECT_EQ(good->nCompetePrice, 1200) << "whatever the result says";
    EXPECT_EQ(good->nBeneficPrice, 40);
    EXPECT_EQ(good->byFlag, 2);

    AuctionManager::OnAuction(Result(3, "b", 0));
    EXPECT_THAT(Listed(2, 3), ElementsAre("a"));
    EXPECT_TRUE(auction.GetItem("b")) << "a bought good's record stays";

    // A guid that is not held is ignored without an event, so the list of events ends at b.
    AuctionManager::OnAuction(Result(2, "zz", 5));
    AuctionManager::OnAuction(Result(3, "zz", 5));
    EXPECT_THAT(events, ElementsAre("list 2 3", "bid a", "bought b"));
}

TEST_F(Auction, NoticesAndUnknownSubIdsChangeNothingAndABareRecordIsRefused) {
    AuctionManager::OnAuction(GoodList(2, 3, {{"a"}}));
    Kprotocol::KAUCTION_PROTO_S2C_NEW notice;
    notice.set_zone_type(2);
    for (const uint8_t subId : {0, 4, 5}) AuctionManager::OnAuction(Body(subId, notice));
    // A sub-id alone is a message with nothing set: a result for no guid.
    AuctionManager::OnAuction(Bytes{2});
    EXPECT_THAT(Listed(2, 3), ElementsAre("a"));
    EXPECT_THAT(events, ElementsAre("list 2 3"));
    EXPECT_THROW(AuctionManager::OnAuction(Bytes{}), FormatError);
    // After the sub-id, 0x22 opens a field with a length and 0x05 promises five bytes, but none
    // follow, so the message cannot be parsed.
    EXPECT_THROW(AuctionManager::OnAuction(Bytes{1, 0x22, 0x05}), FormatError);
}

// The list wants an end later than now, while a place also accepts an end equal to now, so "now"
// is missing from the one and found by the other. Places count ended goods too: "later" is first
// in the list but stays at place 2. A place in the filtered list must therefore not be passed to
// GetItem.
TEST_F(Auction, EndedSalesLeaveTheListButNotThePlaceAtTheEndTime) {
    AuctionManager::OnAuction(GoodList(1, 2, {{"past", 1, 0, kNow - 1}, {"now", 1, 0, kNow}, {"later"}}));
    EXPECT_THAT(Listed(1, 2), ElementsAre("later"));
    EXPECT_FALSE(auction.GetItem(1, 2, 0));
    EXPECT_EQ(auction.GetItem(1, 2, 1)->szGuid, "now");
    EXPECT_EQ(auction.GetItem(1, 2, 2)->szGuid, "later");
    EXPECT_FALSE(auction.GetItem(1, 2, 3));
    EXPECT_FALSE(auction.GetItem(1, 2, -1));
    EXPECT_FALSE(auction.GetItem(1, 7, 0));
    EXPECT_FALSE(auction.GetItem(""));
}

TEST_F(Auction, ZonesOutsideTheTenAreLoggedAndHaveNoTip) {
    AuctionManager::OnAuction(GoodList(12, 1, {{"a"}}));
    // The list is taken and announced all the same; just its tip is dropped. Take also empties the
    // log, so the next one holds the two queries alone.
    EXPECT_THAT(log.Take(), ElementsAre("zoneType is out of range"));
    EXPECT_THAT(events, ElementsAre("list 12 1"));
    EXPECT_FALSE(auction.GetGroupTip(12));
    EXPECT_FALSE(auction.GetButtonTip(-1, 1));
    EXPECT_THAT(log.Take(), ElementsAre("zoneType is out of range", "zoneType is out of range"));
    EXPECT_FALSE(auction.GetAuctionSystemTip());
}

TEST_F(Auction, LogoutForgetsGoodsListsAndTips) {
    AuctionManager::OnAuction(GoodList(2, 3, {{"a"}}));
    auction.OnLogout();
    EXPECT_FALSE(auction.GetGoodList(2, 3).has_value());
    EXPECT_FALSE(auction.GetItem("a"));
    EXPECT_FALSE(auction.GetAuctionSystemTip());
}

// A show time of 20 comes before 10, then an end of 9 before 7, and on a full tie in both the
// lower good id, 0 before 1.
TEST(AuctionOrder, LatestShownThenLatestEndingThenByKind) {
    const auto good = [](int32_t show, int32_t sell, int32_t id) {
        const Ref<AuctionGoodData> made = New<AuctionGoodData>();
        made->nShowTime = show, made->nSellTime = sell, made->nGoodId = id;
        return made;
    };
    List<Ref<AuctionGoodData>> goods = {good(10, 5, 1), good(20, 7, 1), good(20, 9, 1), good(20, 9, 0)};
    // Compare gives a negative, zero or positive number, while Sort wants to know whether x goes
    // first.
    goods.Sort([](const auto& x, const auto& y) { return AuctionGoodData::comparer()->Compare(x, y) < 0; });
    std::vector<std::tuple<int32_t, int32_t, int32_t>> order;
    for (const auto& each : goods) order.emplace_back(each->nShowTime, each->nSellTime, each->nGoodId);
    EXPECT_THAT(order,
                ElementsAre(std::tuple(20, 9, 0), std::tuple(20, 9, 1), std::tuple(20, 7, 1), std::tuple(10, 5, 1)));
    EXPECT_EQ(AuctionGoodData::comparer()->Compare(good(1, 1, 3), good(1, 1, 3)), 0);
}

using AuctionWire = WireTest;

TEST_F(AuctionWire, RequestsHaveTheirLayouts) {
    EnterGame();
    Watch(Event::Key_AuctionGroupRedTip);
    AuctionManager& auction = AuctionManager::Instance();
    const std::string longGuid(45, 'g');
    // The two bytes after B9 are a length, low byte first, that counts itself and all that
    // follows. A bid has 2 + 1 + 39 + 4 = 46 bytes, or 2E: the length, the sub-id, the guid and
    // the price. The guid field is 39 bytes wide, so ten characters are followed by 29 zeros and
    // 45 are cut to 39. Requests with an empty guid send nothing, which leaves three records for
    // five calls.
    EXPECT_THAT(SentBy([&] {
                    auction.RequireGoodList(2, 3, 20);
                    auction.CompetePrice("0123456789", 50);
                    auction.OneTimePrice(longGuid);
                    auction.CompetePrice("", 50);
                    auction.OneTimePrice("");
                }),
                ElementsAre("B9 06 00 01 02 03 14",
                            "B9 2E 00 02 30 31 32 33 34 35 36 37 38 39 " + ToHex(Bytes(29, 0)) + " 32 00 00 00",
                            "B9 2A 00 03 " + ToHex(Bytes(39, 'g'))));
    EXPECT_EQ(CountOf(Event::Key_AuctionGroupRedTip.Text()), 1) << "zone 2 has no tips";

    // A zone with tips, even only kind 32's sign bit, or outside the ten, is asked for without the broadcast.
    AuctionManager::OnAuction(GoodList(2, 3, {{"a"}}));
    AuctionManager::OnAuction(GoodList(3, 32, {{"b"}}));
    SentBy([&] {
        auction.RequireGoodList(2, 3, 20);
        // Asks for kind 1 while just kind 32 has a tip, so it is the zone's whole mask that holds
        // back the broadcast.
        auction.RequireGoodList(3, 1, 20);
        auction.RequireGoodList(12, 1, 20);
    });
    EXPECT_EQ(CountOf(Event::Key_AuctionGroupRedTip.Text()), 1);
}

class AuctionTables : public WorldTest {};

TEST_F(AuctionTables, GoodsAndKindsLoadByColumnNameAndLaterRowsReplace) {
    const Ref<AuctionSetting> owned = New<AuctionSetting>();
    AuctionSetting& setting = *owned;
    // Good 7 comes twice and the later row wins. Good 8 leaves its type and prices blank, which
    // read as 0.
    setting.OnLoadConfig("autiongoods", TableOf("GoodId|GoodName|GoodType|Genre|DetailType|Particular|Level|Count|"
                                                "CurrencyType|BasePrice|OneTimePrice|Duration|UnSoldCurrencyType|"
                                                "UnSoldPrice\n"
                                                "7|青鋒劍|2|1|1|1|1|65537|3|100|900|3600|1|50\n"
                                                "8|金創藥||17|1|1|1|5|||||||\n"
                                                "7|新青鋒劍|2|1|1|1|1|1|3|120|900|3600|1|50\n"));
    setting.OnLoadConfig("autionkind", TableOf("KindID|Name\n種類|名字\n2|兵器\n3|丹藥\n"));
    // A table of another name is skipped, so kind 9 stays unknown and the kinds still number two.
    setting.OnLoadConfig("other", TableOf("KindID|Name\n\n9|x\n"));

    EXPECT_EQ(setting.GetGoodSetting(7)->goodName, "新青鋒劍");
    EXPECT_EQ(setting.GetGoodSetting(7)->basePrice, 120);
    const Ref<AuctionGoodSetting> potion = setting.GetGoodSetting(8);
    EXPECT_EQ(potion->kindType, 0);
    EXPECT_EQ(potion->count, 5);
    EXPECT_EQ(potion->oneTimePrice, 0);
    EXPECT_FALSE(setting.GetGoodSetting(9));
    EXPECT_EQ(setting.GetKind(2), "兵器");
    EXPECT_EQ(setting.GetKind(9), "");
    EXPECT_EQ(setting.GetKinds().Count(), 2) << "the kinds start on row 3";

    const Ref<Item> shown = potion->GetItem();
    // The index takes Genre, DetailType, Particular and Level, in that order.
    EXPECT_EQ(shown->index, (ItemIndex{17, 1, 1, 1}));
    EXPECT_EQ(shown->count, 5);
    EXPECT_TRUE(shown->IsTrak);
    EXPECT_EQ(setting.GetGoodSetting(7)->GetItem()->count, 1) << "65537 taken as 16 bits";
}

}  // namespace
