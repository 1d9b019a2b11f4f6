#include <gmock/gmock.h>

#include <numeric>
#include <random>

#include "base/Numbers.h"
#include "base/Text.h"
#include "core/GameUtils.h"
#include "items/Item.h"
#include "items/ItemManager.h"
#include "items/ItemTestTables.h"
#include "items/PlayerItem.h"
#include "items/bags/BagInfo.h"
#include "items/bags/BuyEnergyInfo.h"
#include "items/bags/DepotMgr.h"
#include "items/bags/QuicklyUseItemMgr.h"
#include "items/tables/ItemSetting.h"
#include "sandbox/features/Bag.h"
#include "support/base/LogCapture.h"
#include "support/game/WorldTest.h"

namespace {

using enum S2CProto;
using namespace sandbox::SampleItems;
using testing::ElementsAre;
using testing::ElementsAreArray;

/// The own player's bag, with the sample's templates.
class BagTools : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        world->AddOwnPlayer();
    }

    /// Into the bag's cells in reading order, ids from 1.
    void Fill(ITEM_ROOM room, const std::vector<Kprotocol::KVIEWITEMINFO>& views) const {
        for (size_t cell = 0; cell < views.size(); ++cell) Place(views[cell], room, static_cast<int32_t>(cell));
    }

    void Place(Kprotocol::KVIEWITEMINFO view, ITEM_ROOM room, int32_t cell) const {
        constexpr int32_t kColumns = ItemDefine::ROOM_MAINBAG_WIDTH;
        Kprotocol::KITEM_SYNC sync;
        *sync.mutable_item_info() = std::move(view);
        sync.mutable_ext_info()->set_room(Underlying(room));
        sync.mutable_ext_info()->set_x(cell % kColumns);
        sync.mutable_ext_info()->set_y(cell / kColumns);
        world->Receive(s2c_syncitem, sync);
    }

    /// "id:count" for each cell in reading order, up to the last filled; "-" for an empty one.
    static std::vector<std::string> Layout(ITEM_ROOM type) {
        const Ref<ItemRoom> room = PlayerItem::GetRoom(type);
        std::vector<std::string> cells;
        for (int32_t y = 0; y < room->maxHeight(); ++y)
            for (int32_t x = 0; x < room->maxWidth(); ++x) {
                const Ref<Item> item = ItemManager::Instance().GetItemByID(room->GetCell(x, y));
                cells.push_back(item ? Format("{0}:{1}", item->id, item->count) : "-");
            }
        while (!cells.empty() && cells.back() == "-") cells.pop_back();
        return cells;
    }

    static Kprotocol::KVIEWITEMINFO Box(uint32_t id, uint32_t secondsLeft) {
        Kprotocol::KVIEWITEMINFO box = ViewOf(id, kChest);
        if (secondsLeft != 0) box.set_time_out(static_cast<uint32_t>(GameUtils::GetTime()) + secondsLeft);
        return box;
    }

    static Kprotocol::KVIEWITEMINFO Bound(Kprotocol::KVIEWITEMINFO view) {
        view.set_bind(1);
        return view;
    }
};

TEST_F(BagTools, EarlierPartialStacksArePouredOntoLaterOnes) {
    const std::tuple<std::vector<Kprotocol::KVIEWITEMINFO>, std::vector<std::string>> cases[] = {
        {{ViewOf(1, kHerb, 30), ViewOf(2, kHerb, 50), ViewOf(3, kHerb, 99)}, {"-", "2:80", "3:99"}},
        {{ViewOf(1, kHerb, 70), ViewOf(2, kHerb, 70)}, {"1:41", "2:99"}},
        {{ViewOf(1, kHerb, 60), ViewOf(2, kTusk, 5), ViewOf(3, kHerb, 60), ViewOf(4, kHerb, 60)},
         {"-", "2:5", "3:99", "4:81"}},
        {{Bound(ViewOf(1, kHerb, 30)), ViewOf(2, kHerb, 50)}, {"1:30", "2:50"}},
        {{ViewOf(1, kClothArmor), ViewOf(2, kClothArmor)}, {"1:1", "2:1"}},
    };
    for (const auto& [views, layout] : cases) {
        ItemManager::Instance().Clear();
        Fill(ITEM_ROOM::MAINBAG, views);
        BagInfo::Instance().DealWithStackItem(PlayerItem::GetRoom(ITEM_ROOM::MAINBAG), ITEM_ROOM::MAINBAG);
        EXPECT_THAT(Layout(ITEM_ROOM::MAINBAG), ElementsAreArray(layout)) << views.size();
    }
}

TEST_F(BagTools, AStackIsOrderedByWhatTheMergesLeftOfIt) {
    // The first 70 gives 29 to the second, which then leads with its 99.
    BagInfo::Instance().bagRankData.Clear();
    Fill(ITEM_ROOM::MAINBAG, {ViewOf(1, kHerb, 70), ViewOf(2, kHerb, 70)});
    BagInfo::Instance().SortBag();
    EXPECT_THAT(Layout(ITEM_ROOM::MAINBAG), ElementsAre("2:99", "1:41"));
}

TEST_F(BagTools, TheMainBagPutsBoxesToOpenFirstAndThenGoesByKind) {
    BagInfo::Instance().bagRankData.Clear();
    Fill(ITEM_ROOM::MAINBAG, {Bound(ViewOf(1, kHerb, 5)), Box(2, 0), ViewOf(3, kPotion), Box(4, 500), ViewOf(5, kSword),
                              ViewOf(6, kHerb, 20), Box(7, 100), ViewOf(8, kRing)});
    BagInfo::Instance().SortBag();
    EXPECT_THAT(Layout(ITEM_ROOM::MAINBAG), ElementsAre("7:1", "4:1", "5:1", "8:1", "3:1", "6:20", "1:5", "2:1"));
    EXPECT_TRUE(ItemManager::Instance().GetItemByID(7)->CanOpen());
    EXPECT_FALSE(ItemManager::Instance().GetItemByID(2)->CanOpen());

    // The repository only goes by kind.
    Fill(ITEM_ROOM::REPOSITORY, {Box(11, 100), ViewOf(12, kRing), ViewOf(13, kHerb, 5), ViewOf(14, kSword)});
    BagInfo::Instance().DepotBag();
    EXPECT_THAT(Layout(ITEM_ROOM::REPOSITORY), ElementsAre("14:1", "12:1", "13:5", "11:1"));
}

TEST_F(BagTools, RankedItemsLeadInTheOrderOfTheirEntries) {
    // An entry takes the first run of its items in the sorted order: the box that cannot be opened sorts apart.
    BagInfo::Instance().bagRankData = {kTusk, kChest, kHerb, kLetter};
    Fill(ITEM_ROOM::MAINBAG, {ViewOf(1, kSword), Bound(ViewOf(2, kHerb, 3)), Box(3, 0), ViewOf(4, kPotion), Box(5, 100),
                              ViewOf(6, kHerb, 9), Box(7, 200)});
    BagInfo::Instance().SortBag();
    EXPECT_THAT(Layout(ITEM_ROOM::MAINBAG), ElementsAre("5:1", "7:1", "6:9", "2:3", "1:1", "4:1", "3:1"));

    const std::vector<std::string> tidy = Layout(ITEM_ROOM::MAINBAG);
    BagInfo::Instance().SortBag();
    EXPECT_EQ(Layout(ITEM_ROOM::MAINBAG), tidy);
}

TEST_F(BagTools, KeysOfEverySpreadSortTheSame) {
    // A key packs each field into the bits that its spread in the bag needs: numbers spread so far that the keys need
    // more than 64 bits, and then more than 128, take the longer ways to the same order.
    constexpr ItemIndex kWide{18, 70000, 1, 1}, kFarDetail{18, 2'000'000'000, 1, 1},
        kFarParticular{18, 1, 2'000'000'000, 1}, kHighLevel{18, 2'000'000'000, 1, 2'000'000'000};
    ItemSetting::OnLoadConfig("scriptitem", TableOf("Name|Genre|DetailType|ParticularType|Level|Stack|ClassName\n"
                                                    "wide|18|70000|1|1|1|Material\n"
                                                    "far|18|2000000000|1|1|1|Material\n"
                                                    "farther|18|1|2000000000|1|1|Material\n"
                                                    "high|18|2000000000|1|2000000000|1|Material\n"));
    Kprotocol::KVIEWITEMINFO late = Box(4, 0);
    late.set_time_out(4'000'000'000u);
    const std::tuple<std::vector<Kprotocol::KVIEWITEMINFO>, std::vector<std::string>> cases[] = {
        {{ViewOf(1, kWide), Box(2, 0), ViewOf(3, kHerb, 4), ViewOf(4, kSword), Box(5, 50)},
         {"5:1", "4:1", "3:4", "2:1", "1:1"}},
        // Expiries, details and particulars each over 31 bits or more.
        {{ViewOf(1, kFarDetail), Box(2, 50), ViewOf(3, kFarParticular), late, ViewOf(5, kHerb, 4)},
         {"2:1", "4:1", "5:4", "3:1", "1:1"}},
        // And levels and counts too.
        {{ViewOf(1, kFarDetail), Box(2, 50), ViewOf(3, kFarParticular), late, ViewOf(5, kHerb, 4),
          ViewOf(6, kFarDetail, 60000), ViewOf(7, kHighLevel)},
         {"2:1", "4:1", "5:4", "3:1", "7:1", "6:60000", "1:1"}},
    };
    BagInfo::Instance().bagRankData.Clear();
    for (const auto& [views, layout] : cases) {
        ItemManager::Instance().Clear();
        Fill(ITEM_ROOM::MAINBAG, views);
        BagInfo::Instance().SortBag();
        EXPECT_THAT(Layout(ITEM_ROOM::MAINBAG), ElementsAreArray(layout)) << views.size();
    }
}

TEST_F(BagTools, BagsOfEverySizeEndInTheOrderOfTheComparison) {
    // Equipment, full stacks and boxes with and without a time limit, dealt over the bag at random: none merges, so
    // the tidy order is the comparison's, with the place before the tidy deciding between equals.
    constexpr int32_t kCells =
        ItemDefine::ROOM_MAINBAG_WIDTH * (ItemDefine::ROOM_MAINBAG_HEIGHT + ItemDefine::ROOM_MAINBAG_HEIGHT_EXT);
    const ItemIndex kinds[] = {kSword, kClothArmor, kIronArmor, kRing, kPotion, kHerb, kTusk, kChest};
    BagInfo::Instance().bagRankData.Clear();
    std::mt19937 random(3);
    for (const int32_t size : {1, 2, 3, 17, 64, 100, 129, kCells}) {
        ItemManager::Instance().Clear();
        std::vector<int32_t> cells(kCells);
        std::iota(cells.begin(), cells.end(), 0);
        std::ranges::shuffle(cells, random);
        cells.resize(static_cast<size_t>(size));
        // Reading place, then the comparison's fields, for each id.
        std::vector<std::tuple<uint32_t, uint32_t, ItemIndex, uint32_t, int32_t, uint32_t>> expected;
        for (int32_t n = 0; n < size; ++n) {
            const auto id = static_cast<uint32_t>(n + 1);
            const ItemIndex& kind = kinds[random() % std::size(kinds)];
            const bool stacks = kind == kPotion || kind == kHerb || kind == kTusk;
            const uint32_t secondsLeft = kind == kChest && random() % 2 == 0 ? 100 + random() % 50 : 0;
            Place(kind == kChest ? Box(id, secondsLeft) : ViewOf(id, kind, stacks ? 99 : 1), ITEM_ROOM::MAINBAG,
                  cells[n]);
            const Ref<Item> item = ItemManager::Instance().GetItemByID(id);
            expected.emplace_back(secondsLeft != 0 ? 0 : 1, item->timeOut, kind, 99 - item->count, cells[n], id);
        }
        std::ranges::sort(expected, [](const auto& x, const auto& y) {
            const auto key = [](const auto& t) {
                const ItemIndex& index = std::get<2>(t);
                return std::make_tuple(std::get<0>(t), std::get<0>(t) == 0 ? std::get<1>(t) : 0, index.nGenre,
                                       index.nDetailType, index.nParticular, -index.nLevel, std::get<3>(t),
                                       std::get<4>(t));
            };
            return key(x) < key(y);
        });
        BagInfo::Instance().SortBag();
        std::vector<std::string> order;
        for (const auto& entry : expected)
            order.push_back(Format("{0}:{1}", std::get<5>(entry), 99 - std::get<3>(entry)));
        EXPECT_THAT(Layout(ITEM_ROOM::MAINBAG), ElementsAreArray(order)) << size;
    }
}

TEST_F(BagTools, TidyingFillsTheBagFromItsFirstCellWithoutLosingAny) {
    BagInfo::Instance().bagRankData.Clear();
    // Items scattered over the whole bag, stacks among them, in the reverse of their order.
    const ItemIndex kinds[] = {kRing, kSword, kClothArmor, kPotion, kTusk};
    for (uint32_t id = 1; id <= 40; ++id)
        Place(ViewOf(id, kinds[id % 5], id % 5 >= 3 ? 99 : 1), ITEM_ROOM::MAINBAG, static_cast<int32_t>(120 - 3 * id));
    BagInfo::Instance().SortBag();
    const std::vector<std::string> layout = Layout(ITEM_ROOM::MAINBAG);
    ASSERT_EQ(layout.size(), 40u);
    EXPECT_EQ(std::ranges::count(layout, "-"), 0);
    EXPECT_EQ(PlayerItem::GetAllItems(ITEM_ROOM::MAINBAG).Count(), 40);
    for (const std::string& cell : layout) {
        const Ref<Item> item = ItemManager::Instance().GetItemByID(Parse<uint32_t>(Text::Split(cell, ':')[0]));
        ItemPos place;
        ASSERT_TRUE(PlayerItem::TryGetItemPos(item->id, place));
        EXPECT_EQ(PlayerItem::GetItemByPos(place), item);
    }
}

TEST_F(BagTools, QuickUseOffersTheFirstMaterialOfTheFirstCompleteGroup) {
    QuicklyUseItemMgr& quickUse = QuicklyUseItemMgr::Instance();
    quickUse.LoadQuickUseItemData("quickuseitemontips",
                                  TableOf("Materials|Wait\n18,1,1,1;18,1,2,1,2|3\n17,1,1,1;18,1,1,1,1;|7\n"
                                          "1,2,3,4,5,6;;|9\n|4\n"));
    const auto offer = [&](const ItemIndex& index) {
        uint32_t itemId = 99;
        int32_t wait = 99;
        const bool offered = quickUse.CanDisplayOnUI(index, itemId, wait);
        return Format("{0} {1} {2}", offered ? "yes" : "no", itemId, wait);
    };
    EXPECT_EQ(offer(kTusk), "no 0 0");
    Fill(ITEM_ROOM::MAINBAG, {ViewOf(1, kHerb), ViewOf(2, kTusk), ViewOf(3, kPotion)});
    EXPECT_EQ(offer(kTusk), "no 0 0");
    EXPECT_EQ(offer(kHerb), "yes 3 7");
    Place(ViewOf(4, kTusk), ITEM_ROOM::MAINBAG, 3);
    EXPECT_EQ(offer(kTusk), "yes 1 3");
    EXPECT_EQ(offer(kHerb), "yes 1 3");
    ItemIndex first;
    EXPECT_TRUE(quickUse.CanDisplayOnUI(kPotion, first));
    EXPECT_EQ(first, kPotion);

    // An entry of six parts needs nothing and names an item that no bag holds.
    EXPECT_EQ(offer({1, 2, 3, 4}), "yes 0 9");
    EXPECT_THAT(*quickUse.GetFirstMaterials({1, 2, 3, 4}), ElementsAre(CommonMaterialData({1, 2, 3, 4}, 0)));
    EXPECT_FALSE(quickUse.GetFirstMaterials(kSword));
    EXPECT_EQ(offer(kSword), "no 0 0");
    EXPECT_FALSE(quickUse.CanDisplayOnUI(kSword, first));
    EXPECT_EQ(first, ItemIndex());

    EXPECT_EQ(QuicklyUseItemMgr::ParseItemIndex({"18", "x", "3"}), ItemIndex());
    EXPECT_EQ(QuicklyUseItemMgr::ParseItemIndex({"18", "x", "3", "1"}), ItemIndex(18, 0, 3, 1));
    EXPECT_THROW(quickUse.LoadQuickUseItemData("", TableOf("Materials|Wait\n19,1,1,1|1\n19,2,1,1|256\n")), FormatError);
    EXPECT_TRUE(quickUse.GetFirstMaterials({19, 1, 1, 1}));
    EXPECT_THROW(quickUse.LoadQuickUseItemData("", TableOf("Materials|Wait\n19,3,1,1,x|1\n")), FormatError);
}

TEST_F(BagTools, ABoxCanBeOpenedOnlyBeforeItExpires) {
    Fill(ITEM_ROOM::MAINBAG, {Box(1, 0), Box(2, 60), ViewOf(3, kTusk)});
    Kprotocol::KVIEWITEMINFO expired = Box(4, 0);
    expired.set_time_out(static_cast<uint32_t>(GameUtils::GetTime()) - 1);
    Place(expired, ITEM_ROOM::MAINBAG, 3);
    Kprotocol::KVIEWITEMINFO timeless = Box(5, 0);
    timeless.set_time_out_type(1);
    Place(timeless, ITEM_ROOM::MAINBAG, 4);
    const auto canOpen = [](uint32_t id) { return ItemManager::Instance().GetItemByID(id)->CanOpen(); };
    EXPECT_FALSE(canOpen(1));
    EXPECT_TRUE(canOpen(2));
    EXPECT_FALSE(canOpen(3));
    EXPECT_FALSE(canOpen(4));
    EXPECT_TRUE(canOpen(5));
    // With its key in the bag, quick use offers the box itself.
    Place(ViewOf(6, kChestKey), ITEM_ROOM::MAINBAG, 5);
    EXPECT_TRUE(canOpen(2));
}

using ViewRecords = BagTools;

TEST_F(ViewRecords, TheServersViewsOfAnotherPlayerAreSteppedOverUnread) {
    // The view of another player's sheet, a message of five bytes, then his equipment in a record of fixed size.
    Bytes packet = {Underlying(s2c_viewbasicinfo), 7, 0, 0x0A, 0x03, 0x08, 0x01, 0x02};
    packet.push_back(Underlying(s2c_viewequip));
    packet.resize(packet.size() + 4320, 0x5A);
    LogCapture log;
    world->Receive(packet);
    EXPECT_TRUE(log.Take().empty());
    EXPECT_TRUE(log.Take(LogLevel::Warning).empty());
    EXPECT_TRUE(PlayerItem::GetAllItems(ITEM_ROOM::EQUIP).IsEmpty());
    Place(ViewOf(1, kHerb), ITEM_ROOM::MAINBAG, 0);
    EXPECT_EQ(ItemManager::Instance().GetItemNumInBag(kHerb), 1);
}

TEST(BagTables, FiltersExtensionsAndCostsAnswerDefaultsForWhatIsMissing) {
    const Ref<BagInfo> bag = New<BagInfo>();
    bag->OnLoadConfig("BagSelectKind", TableOf("KindID|Genre|DetailType|ParticularType|Level\n2|18|1|1|1\n"
                                               "1|17|1|1|1\n2|18|1|2|1\n"));
    bag->OnLoadConfig("BagSort", TableOf("Genre|DetailType|ParticularType|Level\n17|1|1|1\n18|1|1|1\n"));
    bag->OnLoadConfig("Other", TableOf("Genre|DetailType|ParticularType|Level\n1|1|1|1\n"));
    EXPECT_THAT(bag->GetFilterItemIndex(2), ElementsAre(ItemIndex(18, 1, 1, 1), ItemIndex(18, 1, 2, 1)));
    EXPECT_EQ(bag->bagInfoFilter[2].mFilterId, 2);
    EXPECT_TRUE(bag->GetFilterItemIndex(3).IsEmpty());
    EXPECT_THAT(bag->bagRankData, ElementsAre(ItemIndex(17, 1, 1, 1), ItemIndex(18, 1, 1, 1)));

    EXPECT_THROW(bag->LoadDepotData("bagextend", TableOf("CostID|ExtendCount|GDPL|Count|BagType|Price|IsVipLimit|"
                                                         "VipLimit\n1|2|18,1,2,1|5|1|50||3\n1|3|18,1,2,2|6|||\n"
                                                         "2|1||1|1|1|1|1\n")),
                 FormatError);
    const BagExtendData step = bag->GetResetData(1);
    EXPECT_EQ(step.extendCount, 3);
    EXPECT_EQ(step.cost, 6);
    EXPECT_EQ(step.gdpl, ItemIndex(18, 1, 2, 2));
    EXPECT_EQ(step.vipLimit, 0);
    EXPECT_EQ(bag->GetResetData(2).gdpl, ItemIndex());
    EXPECT_EQ(bag->GetResetData(9).price, 0);

    const Ref<DepotMgr> depot = New<DepotMgr>();
    depot->LoadDepotTipsData("BagAndDepot", TableOf("nCount|CostItem\n|18,1,2,1\n3|18,1,1,1\n"));
    EXPECT_EQ(depot->GetResetData(1), ItemIndex(18, 1, 2, 1));
    EXPECT_EQ(depot->DepotMgrTip[3].cost, 3);
    EXPECT_THROW(depot->GetResetData(2), KeyError);
    EXPECT_THROW(depot->LoadDepotTipsData("BagAndDepot", TableOf("nCount|CostItem\n4|18,1\n")), FormatError);
}

TEST(BagTables, EnergyPricesGoByThePurchase) {
    const BuyEnergyInfo prices("10;20;40");
    EXPECT_EQ(prices.GetDiamondCost(1), "20");
    EXPECT_EQ(prices.GetDiamondCost(0), "10");
    EXPECT_THROW(prices.GetDiamondCost(3), IndexError);
    EXPECT_THROW(BuyEnergyInfo("10;40000"), FormatError);
}

}  // namespace
