/*
 * Tests the in-game shop from its wire bytes up to its effects on listeners, scripts and outgoing
 * requests. Config tables written as text go into the setting managers, and encoded replies go
 * through IBShopManager::ProcessProtocol into the server data manager, where the tests read the
 * stored pages, tips and announcements. The fixtures build on each other: the catalogue fixture
 * installs fresh settings and a fixed clock, the server fixture adds live data and listeners, and
 * the point shop fixture reuses the catalogue for its conditions. Wares have to be loaded before a
 * reply arrives, since sorting and tips depend on their settings.
 */
#include "activities/TimeFrameProxy.h"
#include "base/Errors.h"
#include "core/Messenger.h"
#include "core/ServerTime.h"
#include "data/StringsMgr.h"
#include "items/ItemEvents.h"
#include "items/ItemTestTables.h"
#include "items/trade/IBShopManager.h"
#include "items/trade/IBShopServerDataMgr.h"
#include "items/trade/IBShopSettingDataMgr.h"
#include "items/trade/PointShopSettingMgr.h"
#include "net/Messages.h"
#include "net/records/IBShopRecords.h"
#include "proto/kprotocol.pb.h"
#include "social/family/Family.h"
#include "social/family/FamilyManager.h"
#include "support/base/Hex.h"
#include "support/engine/SceneTest.h"
#include "support/game/ScriptTest.h"
#include "support/game/WireTest.h"
#include "tasks/TaskManager.h"
#include "ui/UIEvents.h"
#include "world/player/Player.h"

namespace {

namespace K = Kprotocol;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr int64_t kDay = 86400;
constexpr int32_t kServerStart = 1'700'000'000;

// ---- Messages and records

TEST(IBShopMessages, WriteTheirKeysAsTheSchemaNumbersThem) {
    K::KIB_WARE_PROTOCOL ware;
    EXPECT_EQ(ToHex(SerializeMessage(ware)), "");
    ware.set_personal_left_count(5);
    ware.set_timeout(9);
    // The keys are varints of field number times 8 plus wire type. 80 01 is 128, so field 16 as a
    // varint, and D8 01 is 216, so field 27. Fields left unset write nothing, which is why the
    // first message above is empty.
    EXPECT_EQ(ToHex(SerializeMessage(ware)), "80 01 05 D8 01 09");

    // A condition that is there, however empty, is written; an absent one is not.
    K::KIB_WARE_PROTOCOL conditioned;
    conditioned.mutable_condition();
    // 3A is 58, or 7 * 8 + 2: field 7, length-delimited, followed by a length of zero. Reading the
    // same two bytes back has to restore the presence of the condition, not just its default
    // contents.
    EXPECT_EQ(ToHex(SerializeMessage(conditioned)), "3A 00");
    K::KIB_WARE_PROTOCOL read;
    MergeMessage(read, FromHex("3A 00"));
    EXPECT_TRUE(read.has_condition());
    EXPECT_FALSE(read.has_discount());
    EXPECT_EQ(read.ware_id(), 0);

    K::KPROTO_IBSHOP_S2C_SYNWARELIST list;
    list.set_zone_type(5);
    K::KPROTO_IBSHOP_S2C_SYNWARECOUNT counts;
    counts.set_zone_type(5);
    EXPECT_EQ(ToHex(SerializeMessage(list)), "08 05");
    EXPECT_EQ(ToHex(SerializeMessage(counts)), "08 05");
}

TEST(IBShopRecords, RequestsHaveTheirLayouts) {
    IBSHOP_C2S_GETWARELIST list;
    list.byZoneType = 2;
    list.byWareType = 5;
    list.byWantCount = 128;
    // The two bytes after B1 are a little-endian length that counts everything behind the first
    // byte: 0E is 14 in a record of 15. The wanted count takes a single byte, so 128 appears as
    // 80, and the fields left alone are still written as zeros.
    EXPECT_EQ(ToHex(list.ToBytes()), "B1 0E 00 01 02 05 80 00 00 00 00 00 00 00 00");

    IBSHOP_C2S_BUY buy;
    buy.byCurrencyType = 2;
    buy.aItem.Add({.nID = 108, .wCount = 3});
    // The ware id takes four bytes and its count two, both little-endian: 108 is 6C 00 00 00 and 3
    // is 03 00. The two-byte count is what limits a purchase to 65535.
    EXPECT_EQ(ToHex(buy.ToBytes()), "B1 0F 00 03 01 02 00 00 00 00 6C 00 00 00 03 00");
}

TEST(IBShopRecords, TheFixedWareUnpacksItsItemKeyAndAddsItsFlags) {
    // The buffer starts zeroed, so the 9 bytes of the name are followed by zeros up to the item
    // key at offset 32, and the name must come back without that padding.
    Bytes bytes(IB_WARE_PROTOCOL::kSize);
    const std::string name = "止血藥";
    std::ranges::copy(name, bytes.begin());
    // Genre 17, detail 1, particular 3.
    const Bytes key = FromHex("11 01 30 00");
    // Read as a little-endian number the key is 0x00300111: 17 in the low byte, 1 starting at bit
    // 8 and 3 starting at bit 20. The particular therefore begins in the middle of the third byte.
    std::ranges::copy(key, bytes.begin() + 32);
    const size_t flagAt = IB_WARE_PROTOCOL::kSize - 10;
    bytes[flagAt] = 0x02;

    PacketDecoder decoder(bytes);
    IB_WARE_PROTOCOL ware;
    // A flag is set before decoding to show that reading merges into the field instead of
    // overwriting it: 1 here and 2 from the bytes give 3.
    ware.wFlag = 1;
    Wire wire(decoder);
    ware.Fields(wire);
    // Nothing may be left over, which proves that the fields read add up to exactly kSize.
    EXPECT_EQ(decoder.Remaining(), 0U);
    EXPECT_EQ(ware.szName, name);
    EXPECT_EQ(ware.byGenre, 17);
    EXPECT_EQ(ware.nDetailType, 1);
    EXPECT_EQ(ware.nParticular, 3);
    EXPECT_EQ(ware.wFlag, 3);

    IB_DISCOUNT discount{IBSHOP_DISCOUNTTYPE::emKIBSHOP_DISCOUNTTYPE_PERCENT, 30};
    // Clearing resets the type as well as the number, so a cleared discount is an amount of 0 and
    // no longer a percentage.
    discount.Clear();
    EXPECT_EQ(discount.emDiscountType, IBSHOP_DISCOUNTTYPE::emKIBSHOP_DISCOUNTTYPE_AMOUNT);
    EXPECT_EQ(discount.nDiscount, 0);
}

// ---- The catalogue

/// Zone 1 has pages 1 and 2 (the page 1 written twice), zone 2 page 1 opens with a time frame.
constexpr std::string_view kStructure =
    "MallpageType|MallplateType|MallplateName|TimeKey\n"
    "分區|分頁|名稱|時間\n"
    "1|1|熱銷|\n"
    "1|2|材料|\n"
    "1|1|重複|OpenLevel90\n"
    "2|1|綁元|NeverOpens\n";

// Cells are matched to these names by position, so a new column must keep the rows below in step.
// Rows may leave out cells at the end.
constexpr std::string_view kWareColumns =
    "WareId|ZoneType|WareType|commodityWeightValue|nGenre|nDetailType|nParticular|nLevel|nCurrencyType|nOrgPrice|"
    "PersonalLimits|PersonalLimitsRefreshType|ServerLimites|ServerLimitedRefreshType|nRecommend|nConditionType|"
    "nParam1|nParam2|nParam3|szDiscount|nTimeFrameStartSale|nTimeFrameEndSale|ShowLevel\n";

// Gives each test its own setting manager and a clock that stands at the moment the server
// started, so no time has elapsed until a test moves ServerTime.
class IBShopCatalogueTest : public SceneTest {
protected:
    IBShopCatalogueTest() {
        IBShopSettingDataMgr::SetInstance(New<IBShopSettingDataMgr>());
        TimeFrameProxy::SetStartServerTime(kServerStart);
        ServerTime::Init(kServerStart);
    }

    // Loads the three tables in a fixed order, with the VIP counts last because their results are
    // read back from the ware rows they name. The default VIP table is a header without rows,
    // which leaves the wares without a VIP requirement.
    static void Load(std::string_view wares, std::string_view vip = "WareId\n") {
        IBShopSettingDataMgr& mall = IBShopSettingDataMgr::Instance();
        mall.OnLoadConfig("MallStructure", TableOf(kStructure));
        mall.OnLoadConfig("warelist", TableOf(std::string(kWareColumns) + std::string(wares)));
        mall.OnLoadConfig("vipcount", TableOf(vip));
    }

    static IBShopSettingDataMgr& Mall() { return IBShopSettingDataMgr::Instance(); }
    // Dereferences the lookup directly, so the id must be one that the test has loaded.
    static ShopWareSettingData& Ware(int32_t id) { return *Mall().GetWareDataById(id); }
};

TEST_F(IBShopCatalogueTest, ReadsZonesPagesWaresAndVipLevels) {
    Load(
        "101|1|1|10|17|1|1|1|0|20|||||1||||||||\n"
        "102|300|2|0|1|3|2|1|2|300|5|2|100|1|4|2|7|8|9|300|||3\n"
        "103|1|1|0|17|1|1|1|0|30||||||||||||||\n",
        "WareId|nVipLevel0|nVipLevel1|nVipLevel2|nVipLevel21\n"
        "101|0|0|5|9\n"
        "103|0|0|0|0\n"
        "999|3|||\n");
    // The zones come from the structure table, not from the wares: ware 102 lands in zone 44, yet
    // that zone is neither listed here nor found below.
    EXPECT_THAT(Mall().GetZoneTypeList(), ElementsAre(1, 2));
    const Ref<IBShopZoneWareSettingDatas> zone = Mall().GetWareDataByZoneType(1);
    ASSERT_TRUE(zone);
    EXPECT_THAT(zone->WareTypeList, ElementsAre(1, 2));
    // The first row for a page wins. The later row for page 1, with another name and the time key
    // OpenLevel90, changes nothing.
    EXPECT_EQ(zone->GetWarePageDatas(1)->Name, "熱銷");
    EXPECT_EQ(zone->GetWarePageDatas(1)->TimeKey, "");
    // An unknown page within a known zone throws, while an unknown zone gives null, so callers
    // have to handle the two cases differently.
    EXPECT_THROW(zone->GetWarePageDatas(3), ArgumentError);
    EXPECT_FALSE(Mall().GetWareDataByZoneType(44));

    // Empty cells take their defaults; a zone past a byte keeps its low bits.
    const ShopWareSettingData& potion = Ware(101);
    EXPECT_EQ(potion.PersonalMaxCount, -1);
    EXPECT_EQ(potion.ServerRefreshType, -1);
    EXPECT_THAT(potion.ConditionParams, ElementsAre(-1, -1, -1));
    EXPECT_EQ(potion.DisCountValue, -1.0f);
    EXPECT_EQ(potion.nNeedCouplelevel, -1);
    EXPECT_EQ(potion.StackNum, 1);
    // The needed level is the first one with a count above zero. Ware 101 has 0, 0 and 5 for
    // levels 0 to 2, so it needs level 2 and allows 5; the 9 at level 21 is not used. The row for
    // ware 999, which does not exist, does no harm.
    EXPECT_EQ(potion.NeedVipLvl, 2);
    EXPECT_EQ(potion.VipBuyCount, 5);
    const ShopWareSettingData& armour = Ware(102);
    // The table says 300, and 300 - 256 leaves 44.
    EXPECT_EQ(armour.ZoneType, 44);
    EXPECT_EQ(armour.GDPL, ItemIndex::CreateNew(1, 3, 2, 1));
    EXPECT_EQ(armour.ConditionType, ShopWareSettingData::ConditionEnum::FamilyBuildingLevel);
    EXPECT_THAT(armour.ConditionParams, ElementsAre(7, 8, 9));
    EXPECT_EQ(armour.DisCountValue, 300.0f);
    EXPECT_EQ(armour.nShowLevel, 3);
    // A VIP row that holds only zeros sets no requirement, just as if the row were not there.
    EXPECT_EQ(Ware(103).NeedVipLvl, 0);
    EXPECT_EQ(Ware(103).VipBuyCount, 0);

    const auto page = Mall().GetShopWareDataList(1, 1);
    ASSERT_TRUE(page);
    // A page keeps its wares in the order of the rows: 101 first, then 103.
    ASSERT_EQ(page->Count(), 2);
    EXPECT_EQ((*page)[1]->WareId, 103);
    EXPECT_FALSE(Mall().GetShopWareDataList(1, 7));
    EXPECT_FALSE(Mall().GetShopWareDataList(9, 1));
}

TEST_F(IBShopCatalogueTest, ARepeatedWareIdReplacesTheRowByIdButStaysTwiceInItsPage) {
    Load(
        "101|1|1|10|17|1|1|1|0|20||||||||||||\n"
        "101|1|1|10|17|1|1|1|0|25||||||||||||\n");
    // The lookup by id holds the last row, while the page list gets one entry per row. Code that
    // walks a page can thus meet the same id twice.
    EXPECT_EQ(Ware(101).OrgPrice, 25);
    EXPECT_EQ(Mall().GetShopWareDataList(1, 1)->Count(), 2);
    EXPECT_EQ(Mall().GetWareListData().Count(), 1);
}

TEST_F(IBShopCatalogueTest, ASaleRunsFromItsFirstDayToBeforeItsLast) {
    ShopWareSettingData ware;
    // Days count from 1 at the server start, and the end day is excluded. A sale from 3 to 5 runs
    // from 48 hours up to, but not including, 96 hours. With both values at zero or below there is
    // no limit, but a start without an end is never on sale, as {3, 0} shows.
    const std::tuple<int32_t, int32_t, int64_t, bool> cases[] = {
        {0, 0, 100 * kDay, true},    {-1, 0, 0, true},       {3, 5, 50 * 3600, true},  {3, 5, 96 * 3600, false},
        {3, 5, 2 * kDay - 1, false}, {3, 5, 2 * kDay, true}, {3, 0, 10 * kDay, false}, {0, 2, 0, true},
        {0, 2, kDay, false},
    };
    for (const auto& [start, end, since, onSale] : cases) {
        ware.nTimeFrameStartSale = start;
        ware.nTimeFrameEndSale = end;
        // Only the current time moves; the server start stays where the fixture put it, so `since`
        // is the elapsed time.
        ServerTime::Init(kServerStart + since);
        EXPECT_EQ(IBShopSettingDataMgr::IsWareItemInSaleTime(ware), onSale) << start << " " << end << " " << since;
    }
}

TEST_F(IBShopCatalogueTest, FindsWaresByItemZonePageAndDiscount) {
    // 201 and 203 sell the potion in zone 1, 202 in zone 2; 203 is a discounted ware that is not on sale yet.
    Load(
        "201|1|2|0|17|1|1|1|0|20||||||||||-1|||\n"
        "202|2|1|0|17|1|1|1|2|20||||||||||5|||\n"
        "203|1|1|0|17|1|1|1|0|20||||||||||5|4|9|\n"
        "204|1|1|0|18|1|1|1|0|20||||||||||0|||\n");
    const ItemIndex potion = ItemIndex::CreateNew(17, 1, 1, 1);
    // The last argument is the currency: the same item gives 201 for currency 0 and 202 for
    // currency 2. No match gives -1.
    EXPECT_EQ(Mall().GetWareId(17, 1, 1, 1, 0), 201);
    EXPECT_EQ(Mall().GetWareId(17, 1, 1, 1, 2), 202);
    EXPECT_EQ(Mall().GetWareId(17, 1, 1, 1, 3), -1);
    EXPECT_EQ(Mall().GetWareId(17, 1, 1, 2, 0), -1);

    // An empty group places no restriction on the pages, whereas a group naming only unknown pages
    // finds nothing.
    EXPECT_EQ(Mall().GetWareIdByGroup(potion, {}), 201);
    // Page 1 is searched in zone 1 only, where its potion is not on sale; page 2 then finds 201.
    EXPECT_EQ(Mall().GetWareIdByGroup(potion, {1}), -1);
    EXPECT_EQ(Mall().GetWareIdByGroup(potion, {1, 2}), 201);
    EXPECT_EQ(Mall().GetWareIdByGroup(potion, {7}), -1);

    // The argument is a page, not a zone. Ware 202 is the first row on a page 1 that is on sale,
    // although it belongs to zone 2. Not finding one gives 0 here, unlike the -1 of the searches
    // above.
    EXPECT_EQ(Mall().GetFirstShopWareDataWareID(1), 202);
    EXPECT_EQ(Mall().GetFirstShopWareDataWareID(9), 0);

    const auto ids = [](const List<Ref<ShopWareSettingData>>& wares) {
        std::vector<int32_t> found;
        for (const Ref<ShopWareSettingData>& ware : wares) found.push_back(ware->WareId);
        return found;
    };
    // The flag picks discounted or undiscounted wares. Both -1 and 0 count as undiscounted, and
    // 203 shows up in neither list because its sale has not started.
    EXPECT_THAT(ids(Mall().GetDiscountZoneType(potion, true)), ElementsAre(202));
    EXPECT_THAT(ids(Mall().GetDiscountZoneType(potion, false)), ElementsAre(201));
    EXPECT_THAT(ids(Mall().GetDiscountZoneType(ItemIndex::CreateNew(18, 1, 1, 1), false)), ElementsAre(204));
}

TEST_F(IBShopCatalogueTest, APageOpensByItsTimeFrameAndAnUnlistedPageIsRefused) {
    Load(
        "301|1|1|0|17|1|1|1|0|20||||||||||||\n"
        "302|2|1|0|17|1|1|1|0|20||||||||||||\n"
        "303|1|9|0|17|1|1|1|0|20||||||||||||\n"
        "304|7|1|0|17|1|1|1|0|20||||||||||||\n");
    // The time key of this page is empty, which means that it is open from the start.
    EXPECT_TRUE(Ware(301).IsOpen());
    EXPECT_EQ(Ware(301).pageSettingData->Name, "熱銷");
    // No time frame of that name will ever open.
    EXPECT_FALSE(Ware(302).IsOpen());
    // Ware 303 names a page that its zone lacks and 304 a zone that does not exist. Neither is
    // treated as merely closed: asking throws, and the page setting of 303 stays null.
    EXPECT_THROW(Ware(303).IsOpen(), ArgumentError);
    EXPECT_FALSE(Ware(303).pageSettingData);
    EXPECT_THROW(Ware(304).IsOpen(), ArgumentError);
}

// ---- What the server says

class IBShopServerTest : public IBShopCatalogueTest {
protected:
    IBShopServerTest() {
        // The VIP level bought for a time is a task value.
        TaskManager::Instance().OnLoadConfig("task_def", AsBytes("TASK_GROUP\n-\n2083\n"));
        IBShopServerDataMgr::SetInstance(New<IBShopServerDataMgr>());
        // The new instance must be in place before it is initialised, and the destructor undoes
        // this step with UnInitMgr.
        Server().InitMgr();
        StringsMgr::OnLoadConfig("stringtable", TableOf("key|value\nIBShop_Error_Msg7|道具不存在\n"));
        // Records these three events by name into one list, so a test can check their relative
        // order as well as their presence.
        for (const Symbol event :
             {MessengerKeyDefine::IBShopMsg_GetWareItemData, MessengerKeyDefine::IBShopMsg_OnGetServerWareData,
              MessengerKeyDefine::Key_IBShop_BUYSUCCESS})
            Messenger<>::AddListener(event, [this, event] { events.emplace_back(event.Text()); });
        Messenger<std::string>::AddListener(MessengerKeyDefine::Key_PushScreenTips,
                                            [this](const std::string& tip) { tips.push_back(tip); });
        Messenger<const K::KPROTO_IBSHOP_S2C_SYNWARELIST*>::AddListener(
            MessengerKeyDefine::Key_IBShop_SYNWARELIST,
            [this](const K::KPROTO_IBSHOP_S2C_SYNWARELIST* list) { lists.push_back(list->zone_type()); });
    }
    ~IBShopServerTest() override { Server().UnInitMgr(); }

    static IBShopServerDataMgr& Server() { return IBShopServerDataMgr::Instance(); }

    struct Live {
        int32_t id;
        int32_t personalLeft = 0;
        int32_t serverLeft = 0;
    };

    // Builds a reply body as ProcessProtocol expects it: one byte for the sub id, then the
    // serialized message with no length in between.
    static Bytes Reply(uint8_t subId, const google::protobuf::Message& message) {
        Bytes body = {subId};
        const Bytes serialized = SerializeMessage(message);
        body.insert(body.end(), serialized.begin(), serialized.end());
        return body;
    }

    // Builds a page reply with sub id 1. The values derive from the ware id so that they can be
    // recognised later: ware 12 costs 12 and closes 12 seconds after the server start. A negative
    // `count` stands for the real number of wares; other values are sent as they are, even when
    // they disagree with the list.
    static Bytes WareList(int32_t zone, int32_t page, const std::vector<Live>& wares, int32_t count = -1) {
        K::KPROTO_IBSHOP_S2C_SYNWARELIST list;
        list.set_zone_type(zone);
        list.set_ware_type(page);
        list.set_count(count < 0 ? static_cast<int32_t>(wares.size()) : count);
        for (const Live& live : wares) {
            K::KIB_WARE_PROTOCOL& ware = *list.add_an_wares();
            ware.set_ware_id(live.id);
            ware.set_cur_price(live.id % 100);
            ware.set_personal_left_count(live.personalLeft);
            ware.set_personal_max_count(9);
            ware.set_left_count(live.serverLeft);
            ware.set_time_sale_close(kServerStart + live.id);
        }
        return Reply(1, list);
    }

    std::vector<std::string> events;
    std::vector<std::string> tips;
    std::vector<int32_t> lists;
};

TEST_F(IBShopServerTest, APageSortsByRecommendationWeightAndIdWithUnknownWaresLast) {
    Load(
        "11|1|1|10|17|1|1|1|0|20|||||4||||||||\n"
        "12|1|1|20|17|1|1|1|0|20|||||4||||||||\n"
        "13|1|1|99|17|1|1|1|0|20|||||1||||||||\n"
        "14|1|1|20|17|1|1|1|0|20|||||4||||||||\n");
    IBShopManager::ProcessProtocol(WareList(1, 1, {{13}, {90}, {11}, {14}, {5}, {12}}));
    // Higher recommendation comes first, then higher weight, then lower id. 12 and 14 tie at 4 and
    // 20 and fall back to their ids, 11 follows with weight 10, and 13 comes after them despite
    // its weight of 99. Wares without settings go last, by id.
    EXPECT_THAT(*Server().GetWareDataList(1, 1), ElementsAre(12, 14, 11, 13, 5, 90));
    EXPECT_FALSE(Server().GetWareDataList(1, 2));
    EXPECT_FALSE(Server().GetWareDataList(2, 1));

    const Ref<ShopWareServerData> ware = Server().GetWareDataById(12);
    ASSERT_TRUE(ware);
    EXPECT_EQ(ware->ServerPrice, 12);
    EXPECT_EQ(ware->PersonalMaxCount, 9);
    EXPECT_EQ(ware->TimeOfSellClosed, kServerStart + 12);
    EXPECT_EQ(ware->SettingData()->WeightValue, 20);
    // A ware that the config does not know is still stored, so its settings have to be checked for
    // null before use.
    EXPECT_FALSE(Server().GetWareDataById(90)->SettingData());
    EXPECT_THAT(lists, ElementsAre(1));
}

TEST_F(IBShopServerTest, OnlyAChangedPageIsAnnouncedAsNew) {
    Load(
        "11|1|1|10|17|1|1|1|0|20||||||||||||\n"
        "12|1|1|20|17|1|1|1|0|20||||||||||||\n");
    const auto announced = [&](const Bytes& reply) {
        events.clear();
        IBShopManager::ProcessProtocol(reply);
        return events;
    };
    const std::string changed = "IBShopMsg_GetWareItemData";
    const std::string received = "IBShopMsg_OnGetServerWareData";
    // The first reply with no wares matches the empty page that it finds.
    EXPECT_THAT(announced(WareList(1, 1, {})), ElementsAre(received));
    EXPECT_THAT(announced(WareList(1, 1, {{11}, {12}})), ElementsAre(changed, received));
    // The comparison is made on the sorted page, so the same wares sent in another order are no
    // change.
    EXPECT_THAT(announced(WareList(1, 1, {{12}, {11}})), ElementsAre(received));
    // `count` limits what is read, and never goes past the list.
    EXPECT_THAT(announced(WareList(1, 1, {{11}, {12}}, 1)), ElementsAre(changed, received));
    EXPECT_THAT(*Server().GetWareDataList(1, 1), ElementsAre(11));
    EXPECT_THAT(announced(WareList(1, 1, {{11}, {12}}, 9)), ElementsAre(changed, received));
    EXPECT_THAT(*Server().GetWareDataList(1, 1), ElementsAre(12, 11));
}

TEST_F(IBShopServerTest, AWhollyDiscountedWareEarnsTheTipWhileItsCountsAllow) {
    // 21 counts the player's purchases; 22 leaves them to the server's limit, which it lacks; 23 has a server limit;
    // 24 is only half discounted; 25 needs VIP level 1.
    Load(
        "21|2|1|0|17|1|1|1|2|10||2||1|4|||||10|||\n"
        "22|2|1|0|17|1|1|1|2|10||1||-1|4|||||10|||\n"
        "23|2|1|0|17|1|1|1|2|10||1||3|4|||||10|||\n"
        "24|2|1|0|17|1|1|1|2|10||2||1|4|||||5|||\n"
        "25|2|1|0|17|1|1|1|2|10||2||1|4|||||10|||\n",
        "WareId|nVipLevel0|nVipLevel1\n25|0|1\n");
    // Whether a ware earns the tip is worked out as its page arrives. 25 has a purchase left but
    // fails here, because the player's level is still below 1.
    IBShopManager::ProcessProtocol(WareList(2, 1, {{21, 1}, {22}, {23, 0, 1}, {24, 1}, {25, 1}}));
    std::vector<int32_t> tipped;
    for (const auto& [id, ware] : Server().ShowRedWareDataDict) tipped.push_back(id);
    EXPECT_THAT(tipped, ElementsAre(21, 22, 23));
    Player::me()->vipLevel = 1;
    // The level change alone is not relied on; the page is sent again so that the ware is judged
    // afresh.
    IBShopManager::ProcessProtocol(WareList(2, 1, {{25, 1}}));
    EXPECT_TRUE(Server().ShowRedWareDataDict.ContainsKey(25));

    // A later page without the counts takes the tip away; one without the server's count too.
    IBShopManager::ProcessProtocol(WareList(2, 1, {{21, 0}, {22}, {23, 0, 0}}));
    tipped.clear();
    for (const auto& [id, ware] : Server().ShowRedWareDataDict) tipped.push_back(id);
    // 25 keeps its tip because this reply does not mention it: a tip changes only for the wares
    // that a reply carries. 22 stays since neither count applies to it.
    EXPECT_THAT(tipped, ElementsAre(22, 25));
}

TEST_F(IBShopServerTest, LogoutForgetsWhatTheServerSaid) {
    Load("22|2|1|0|17|1|1|1|2|10||1||-1|4|||||10|||\n");
    IBShopManager::ProcessProtocol(WareList(2, 1, {{22}}));
    ASSERT_EQ(Server().ShowRedWareDataDict.Count(), 1);
    Server().OnLogout();
    EXPECT_FALSE(Server().GetWareDataById(22));
    EXPECT_FALSE(Server().GetWareDataList(2, 1));
    EXPECT_TRUE(Server().ShowRedWareDataDict.IsEmpty());
}

TEST_F(IBShopServerTest, ARefusedPurchaseShowsItsErrorsTextAndASuccessIsAnnouncedOnce) {
    K::KPROTO_IBSHOP_S2C_BUYFAILURE failure;
    // Only a positive error looks up a text, by adding the number to the key: 7 reads
    // IBShop_Error_Msg7. 0 and -3 pass without a tip.
    for (const int32_t error : {0, -3, 7}) {
        failure.set_error(error);
        IBShopManager::ProcessProtocol(Reply(3, failure));
    }
    EXPECT_THAT(tips, ElementsAre("道具不存在"));

    K::KPROTO_IBSHOP_S2C_BUYSUCCESS success;
    success.set_ware_id(5);
    success.set_buy_count(2);
    IBShopManager::ProcessProtocol(Reply(4, success));
    EXPECT_THAT(events, ElementsAre("Key_IBShop_BUYSUCCESS"));
}

TEST_F(IBShopServerTest, ASubIdAloneIsAnEmptyMessageAndOtherSubIdsChangeNothing) {
    IBShopManager::ProcessProtocol(FromHex("01"));
    // With no bytes behind the sub id the fields take their defaults, so the list arrives for zone
    // 0. Its empty page equals the one already there, hence no announcement of a change.
    EXPECT_THAT(lists, ElementsAre(0));
    EXPECT_THAT(events, ElementsAre("IBShopMsg_OnGetServerWareData"));
    IBShopManager::ProcessProtocol(FromHex("04"));
    IBShopManager::ProcessProtocol(FromHex("03"));
    EXPECT_THAT(tips, IsEmpty());

    // The bare 04 above was an empty success message and was announced as one, so the list has to
    // be emptied before the next check.
    events.clear();
    K::KPROTO_IBSHOP_S2C_SYNWARECOUNT counts;
    counts.set_zone_type(1);
    for (const uint8_t subId : {2, 5, 6, 7, 99}) IBShopManager::ProcessProtocol(Reply(subId, counts));
    EXPECT_THAT(events, IsEmpty());
    EXPECT_THAT(lists, ElementsAre(0));

    EXPECT_THROW(IBShopManager::ProcessProtocol({}), FormatError);
    // 0A announces a length-delimited field 1 and then the body ends, so the message is cut short
    // and must throw. A body without even a sub id is refused as well.
    EXPECT_THROW(IBShopManager::ProcessProtocol(FromHex("01 0A")), FormatError);
}

TEST_F(IBShopServerTest, APurchaseCountMustFitTheRequest) {
    // 70000 is above the 65535 that the two-byte count can hold, and zero and negative counts are
    // not purchases. BuyWareItem refuses all three with one text, while ApplyBuy, called directly,
    // fails on the narrowing itself.
    for (const int32_t count : {0, -1, 70000}) {
        try {
            Server().BuyWareItem(5, count, 0);
            ADD_FAILURE() << count;
        } catch (const ArgumentError& error) {
            EXPECT_STREQ(error.what(), "Param Error");
        }
    }
    EXPECT_THROW(IBShopManager::ApplyBuy(5, 70000, 0), CastError);
}

using IBShopScriptTest = ScriptTest;

TEST_F(IBShopScriptTest, ScriptsHearAWareListAsTheWholeMessage) {
    // The script is written before the manager starts, so that its Init can register the listener
    // by table and method name. The callback gets the event's name first, then the message. Lua
    // counts from 1, so AnWares[2] is the second ware, the one with price 40.
    WriteScript("preload", R"(
Ear = {heard = ""}
function Ear:IBShopWareListCallBack(name, list)
    self.heard = self.heard .. name .. " " .. list.ZoneType .. "/" .. list.WareType .. " " .. list.AnWares[2].CurPrice
end
tbLoadScript = {}
function Init() Host.LuaMessenger.AddListener("Key_IBShop_SYNWARELIST", "Ear", "IBShopWareListCallBack") end
)");
    StartManager();
    K::KPROTO_IBSHOP_S2C_SYNWARELIST list;
    list.set_zone_type(2);
    list.set_ware_type(3);
    list.add_an_wares()->set_ware_id(7);
    list.add_an_wares()->set_cur_price(40);
    Bytes body = {1};
    const Bytes serialized = SerializeMessage(list);
    body.insert(body.end(), serialized.begin(), serialized.end());
    IBShopManager::ProcessProtocol(body);
    EXPECT_EQ(Run("return Ear.heard"), "Key_IBShop_SYNWARELIST 2/3 40");
}

using IBShopWire = WireTest;

TEST_F(IBShopWire, TheFreeWaresTipAsksForThePageOfEachWareThatMayEarnIt) {
    EnterGame();
    IBShopSettingDataMgr::SetInstance(New<IBShopSettingDataMgr>());
    // 31 and 32 share a page; 33 is only half discounted; 34 shows from level 90.
    IBShopSettingDataMgr::Instance().OnLoadConfig(
        "warelist", TableOf(std::string(kWareColumns) + "31|2|1|0|17|1|1|1|2|10|||||4|||||10|||\n"
                                                        "32|2|1|0|17|1|1|1|2|10|||||4|||||10|||\n"
                                                        "33|2|4|0|17|1|1|1|2|10|||||4|||||5|||\n"
                                                        "34|3|1|0|17|1|1|1|2|10|||||4|||||10|||90\n"));
    EXPECT_THAT(
        SentBy([] {
            // Sends one request per qualifying ware without merging them, so 31 and 32 ask twice
            // for zone 2, page 1, each time for 128 wares. 33 and 34 send nothing, which is why
            // page 4 and zone 3 are missing from the output.
            IBShopServerDataMgr::Instance().RequestRedTip();
            // The last argument, 6, goes into the single count byte in front of the two four-byte
            // numbers, 300 (2C 01 00 00) and 4. The order on the wire thus differs from the order
            // of the parameters.
            IBShopManager::ApplyWareList(1, 2, 300, 4, 6);
            // 65535 is the largest count that fits and must go out whole as FF FF.
            IBShopManager::ApplyBuy(31, 65535, 2);
        }),
        ElementsAre("B1 0E 00 01 02 01 80 00 00 00 00 00 00 00 00", "B1 0E 00 01 02 01 80 00 00 00 00 00 00 00 00",
                    "B1 0E 00 01 01 02 06 2C 01 00 00 04 00 00 00", "B1 0F 00 03 01 02 00 00 00 00 1F 00 00 00 FF FF"));
}

// ---- The point shop

class PointShopTest : public IBShopCatalogueTest {
protected:
    PointShopTest() { PointShopSettingMgr::SetInstance(New<PointShopSettingMgr>()); }
    static PointShopSettingMgr& Shop() { return PointShopSettingMgr::Instance(); }
};

TEST_F(PointShopTest, ReadsPagesAndTheirPlates) {
    Shop().OnLoadConfig("pointshopStructure", TableOf("MallpageType|MallpageName|MallplateType|MallplateName|"
                                                      "MallplateExtra\n頁|名|板|名|說明\n"
                                                      "1|家族|0||\n1|其他|3|建材|每週刷新\n2|榮譽|0||\n"));
    // The second row of this table describes the columns and is skipped.
    EXPECT_THAT(Shop().MajorTypeList, ElementsAre(1, 2));
    const Ref<PointShopPageSettingData> family = Shop().GetMajorData(1);
    ASSERT_TRUE(family);
    EXPECT_EQ(family->Name, "家族");
    // Plate 0 stands for the page itself: its row names the page and adds no plate. The later row
    // for page 1 adds plate 3 but does not rename the page, and page 2, with only a plate 0 row,
    // ends up with an empty list.
    EXPECT_THAT(family->MinorIdList, ElementsAre(3));
    EXPECT_EQ(Shop().GetMinorData(1, 3)->ExtraDesc, "每週刷新");
    EXPECT_TRUE(Shop().GetMajorData(2)->MinorIdList.IsEmpty());
    EXPECT_FALSE(Shop().GetMinorData(2, 3));
    EXPECT_FALSE(Shop().GetMinorData(5, 3));
    EXPECT_FALSE(Shop().GetMajorData(5));

    // A plate twice in one page ends the load there.
    EXPECT_ANY_THROW(Shop().OnLoadConfig("pointshopStructure", TableOf("MallpageType|MallplateType\n頁|板\n"
                                                                       "4|1\n4|2\n4|1\n4|3\n")));
    // A failed load is not rolled back. Plates 1 and 2 were read before the repeated 1 and remain,
    // while plate 3 after it is never reached.
    EXPECT_THAT(Shop().GetMajorData(4)->MinorIdList, ElementsAre(1, 2));
}

TEST_F(PointShopTest, AWaresFamilyConditionAsksTheFamilysBuildingOrTheMembersContribution) {
    Load(
        "401|11|1|0|17|1|1|1|2|10||||||2|0|5|0||||\n"
        "402|11|1|0|17|1|1|1|2|10||||||1|300|0|0||||\n");
    FamilyManager& family = FamilyManager::Instance();
    // Without a family, both pass.
    EXPECT_TRUE(PointShopSettingMgr::CheckCondition(401));
    EXPECT_TRUE(PointShopSettingMgr::CheckCondition(402));
    // An id without a ware has no condition to fail, so it passes too.
    EXPECT_TRUE(PointShopSettingMgr::CheckCondition(999));

    // From here on the player counts as having a family, so the conditions are really checked.
    family.FamilyMemberId = 8;
    family.SelfFamily->BuildingLv[3] = 5;
    EXPECT_TRUE(PointShopSettingMgr::CheckCondition(401));
    // The level required by ware 401 is its second parameter, 5, and reaching it is enough: 5
    // passes and 4 does not.
    family.SelfFamily->BuildingLv[3] = 4;
    EXPECT_FALSE(PointShopSettingMgr::CheckCondition(401));

    family.SelfMember = New<FamilyMember>();
    // Ware 402 compares its first parameter, 300, with the member's weekly sum. The limit itself
    // is included, so 299 fails and 300 passes.
    family.SelfMember->WeeklyContributionSum = 299;
    EXPECT_FALSE(PointShopSettingMgr::CheckCondition(402));
    family.SelfMember->WeeklyContributionSum = 300;
    EXPECT_TRUE(PointShopSettingMgr::CheckCondition(402));
}

}  // namespace
