/*
 * Checks how an Item is built from a server record, an index, a link or another item, and how its
 * memory is reused after ReturnItem. The fixture loads one small set of tables, and DevelopedArmor
 * supplies a record that touches most of them, so that the expected numbers can be traced back to
 * table rows. The random seed in the record fixes the rolled attributes. Items, tables and the
 * pool of returned items are shared state, which makes the order of creating and returning items
 * matter. Item colours and the grid of an item room are tested at the end.
 */
#include "items/Item.h"

#include <gmock/gmock.h>

#include <functional>

#include "base/Numbers.h"
#include "combat/attributes/MagicDesc.h"
#include "items/ItemManager.h"
#include "items/ItemRoom.h"
#include "items/ItemTestTables.h"
#include "items/PlayerItem.h"
#include "items/equipment/FamousgeneralSetting.h"
#include "items/tables/ItemSetting.h"
#include "support/base/LogCapture.h"
#include "ui/ColorManager.h"

namespace {

using testing::ElementsAre;

constexpr ItemIndex kArmor{1, 3, 20, 5};
constexpr ItemIndex kPotion{17, 1, 1, 1};
constexpr int32_t kLife = Underlying(MAGIC_ATTRIB::magic_lifemax_v);

class ItemTest : public testing::Test {
protected:
    // The armour ties the tables together: BasicProp1 points to growth row 7, whose 20 percent
    // apply at enhancement 2 and whose 10 apply at point 1. Its colour attribute sits in
    // BasicProp6. The manamax_v row has a minimum of 8 above its maximum of 7, which a later test
    // relies on.
    ItemTest() {
        MagicDesc::MagicAttLoader("",
                                  TableOf("Level|MagicName|ItemValue|MA1Min|MA1Max|MA2Max\n1|lifemax_v|10|20|40|9\n"
                                          "2|lifemax_v|20|40|80|9\n3|lifemax_v|30|80|120|\n4|lifemax_v|40|120|200|\n"
                                          "1|manamax_v|5|8|7|\n"));
        Load("armor",
             "Genre|DetailType|ParticularType|Level|ItemValue|BasicProp1Type|BasicProp1PA1Min|BasicProp1PA1Max|"
             "BasicProp1GrowId|BasicProp6Type|BasicProp6PA1Min|BasicProp6PA1Max|Enh1Times|EnhMA1Name|EnhMA1PA1Min|"
             "EnhMA1PA1Max\n1|3|20|5|100|adddefense_v|10|19|7|lifemax_v|100|199|2|strength_v|1|100\n");
        Load("attribgrow", "GrowId|Level|MA1Min\n7|2|20\n");
        Load("levelattribgrow", "GrowId|Level|MA1Min\n7|1|10\n");
        Load("levelenhanceinfo", "DetailType|Level|Ability|Cost|ReturnMoney\n3|1|50|4,1|4,1\n");
        Load("gem", "Genre|DetailType|ParticularType|Level|ItemValue\n26|1|12|3|7\n");
        Load("medicine", "Genre|DetailType|ParticularType|Level|CDType\n17|1|1|1|4\n");
        Load("cdtype", "ID|Time\n4|180\n");
    }

    static void Load(std::string_view name, std::string_view text) { ItemSetting::OnLoadConfig(name, TableOf(text)); }

    // General info comes in pairs of attribute and level, here lifemax_v at levels 1 and 2. The
    // first socket is closed by status 255, the second holds a gem with particular type 12 and
    // level 3, and the third is left out.
    static Kprotocol::KVIEWITEMINFO DevelopedArmor() {
        Kprotocol::KVIEWITEMINFO view = ViewOf(9, kArmor);
        view.set_rand_seed(12345);
        view.set_enhance(2);
        view.set_point(1);
        for (const int32_t value : {kLife, 1, kLife, 2}) view.add_gen_info(value);
        view.add_socket()->set_status(255);
        auto& socket = *view.add_socket();
        socket.set_status(1);
        socket.set_particular(12);
        socket.set_level(3);
        return view;
    }

    // Members are constructed before the constructor's body runs, so messages from loading the
    // tables are caught as well. Tests that compare the whole log therefore also require that
    // loading stayed quiet.
    LogCapture log;
};

// The numbers were worked out apart from the code. One step more or less, anywhere, changes all that follow it.
TEST_F(ItemTest, AttributesFollowFromTheSeed) {
    const Ref<Item> item = Item::CreateItem(DevelopedArmor());
    // A roll of 18 from the range 10 to 19 grows by 10 to 28, then by 20 percent to 33.6, and is
    // cut to 33.
    EXPECT_THAT(item->baseAtt[0].value, ElementsAre(33, 0, 0));
    EXPECT_EQ(item->colorAtt[0].value[0], 113);
    EXPECT_THAT(item->randMaValue, ElementsAre(192, 131, 0, 0, 0, 0));
    ASSERT_EQ(item->randMaAtt.Count(), 2);
    EXPECT_THAT(item->randMaAtt[0].sMagicAttrib.value, ElementsAre(35, 8, 0));
    EXPECT_THAT(item->randMaAtt[1].sMagicAttrib.value, ElementsAre(61, 3, 0));
    EXPECT_FALSE(item->randMaAtt[0].bActive);
    EXPECT_TRUE(item->randMaAtt[1].bActive);
    EXPECT_EQ(item->enhanceAtt[0].sMagicAttrib.value[0], 93);

    EXPECT_EQ(item->gemData[0].mGemSlotState, EquipGemSlotState::Close);
    EXPECT_EQ(item->gemData[1].mGem->index, (ItemIndex{26, 1, 12, 3}));
    // The record describes only two sockets; the third is locked, not closed.
    EXPECT_EQ(item->gemData[2].mGemSlotState, EquipGemSlotState::Lock);
    // The 7 is the gem's ItemValue, so a socketed gem counts towards the battle points.
    EXPECT_EQ(item->battlePoint, 180 + 7 + 20);

    // The preview reuses the rolled values of the source item, but takes its attributes from the
    // given pair alone, hence one instead of two.
    const Ref<Item> preview = Item::CreateItem(item, {kLife, 3});
    EXPECT_EQ(preview->randMaValue, item->randMaValue);
    EXPECT_EQ(preview->randMaAtt.Count(), 1);
}

TEST_F(ItemTest, EachBaseRowGrowsByItsOwnGrowth) {
    // Ranges of one value each, so that only the growth of its row changes a value: 7 adds 10 and then 20%.
    Load("armor",
         "Genre|DetailType|ParticularType|Level|BasicProp1Type|BasicProp1PA1Min|BasicProp1PA1Max|BasicProp1GrowId|"
         "BasicProp2Type|BasicProp2PA1Min|BasicProp2PA1Max|BasicProp2GrowId|BasicProp3Type|BasicProp3PA1Min|"
         "BasicProp3PA1Max|BasicProp3GrowId|BasicProp4Type|BasicProp4PA1Min|BasicProp4PA1Max|BasicProp4GrowId\n"
         "1|3|21|5|adddefense_v|10|10|7|lifemax_v|10|10|7|strength_v|10|10|0|vitality_v|10|10|7\n");
    Kprotocol::KVIEWITEMINFO view = ViewOf(9, {1, 3, 21, 5});
    view.set_enhance(2);
    view.set_point(1);
    const Ref<Item> item = Item::CreateItem(view);
    std::vector<int32_t> firstValues;
    for (const MagicAttrib& attribute : item->baseAtt) firstValues.push_back(attribute.value[0]);
    // The order of growth matters: 10 + 10 = 20, and 20 percent more is 24, whereas the percentage
    // first would give 22. The third row has growth id 0 and stays at 10, so a neighbour's growth
    // must not spill over.
    EXPECT_THAT(firstValues, ElementsAre(24, 24, 10, 24));
}

// The record repeats each list more often than the item has slots. The surplus is dropped, and the
// entries that fit keep their order, as extra skill 3 in slot 3 shows.
TEST_F(ItemTest, OddRecordsAreCutToTheModel) {
    Kprotocol::KVIEWITEMINFO view = ViewOf(9, kArmor, 70000);
    view.set_time_out(1);
    view.add_gen_info(Underlying(MAGIC_ATTRIB::magic_manamax_v));  // whose range is empty
    for (int32_t surplus = 0; surplus < 20; ++surplus) {
        view.add_gen_info(0);
        view.add_randomma(0);
        view.add_socket();
        view.add_equipskill()->set_skill_id(surplus);
    }
    const Ref<Item> item = Item::CreateItem(view);
    // The count keeps 16 bits: 70000 - 65536 = 4464.
    EXPECT_EQ(item->count, 4464);
    // With a minimum of 8 above the maximum of 7 there is nothing to roll, and the minimum is
    // used.
    EXPECT_EQ(item->randMaAtt[0].sMagicAttrib.value[0], 8);
    EXPECT_EQ(item->tabExtraSkill[3].nSkillID, 3u);
    EXPECT_TRUE(item->IsEquipBroken() && item->IsExpire());

    // Both ways of asking for an unknown index give null, but each logs a message of its own, and
    // the log is compared in order.
    EXPECT_FALSE(Item::CreateItem(ViewOf(1, {3, 1, 200, 10})));
    EXPECT_FALSE(Item::CreateItem(ItemIndex{1, 3, 20, 6}));
    EXPECT_THAT(log.Take(), ElementsAre("Item not find [3,1,200,10]", "没找到Index为1,3,20,6的道具！"));
}

TEST_F(ItemTest, SuitPiecesAndDragonBallsHaveAttributesOfTheirOwn) {
    MagicDesc::MagicAttLoader("", TableOf("Level|MagicName|MA1Min|MA1Max\n1|energy_v|100|410\n"));
    // Level 9 of energy_v is not in the attribute table, so the first entry is passed over and the
    // piece has a single attribute.
    Load("greenequip", "Genre|DetailType|MagicName1|MagicLevel1|MagicName2|MagicLevel2\n4|3|energy_v|9|energy_v|1\n");
    Kprotocol::KVIEWITEMINFO view = ViewOf(1, {4, 3});
    view.set_enhance(2);
    const Ref<Item> piece = Item::CreateItem(view);
    ASSERT_EQ(piece->randMaAtt.Count(), 1);
    // The check accepts 120 to 130 instead of one exact value.
    EXPECT_NEAR(piece->randMaAtt[0].sMagicAttrib.value[0], 125, 5);

    Load("signet", "Genre|DetailType|ItemValue\n1|16|1000\n");
    Load("additionalbasemagic", "MagicID|Level|Magic1Name|Magic1Value1|FightPower\n-\n2|0|lifemax_v|3|10\n");
    Load("washpool", "MagicID|Level|FightPower\n-\n9|4|5\n");
    view = ViewOf(2, {1, 16});
    // For a dragon ball these numbers are addition levels, not pairs of attribute and level: the
    // first addition is at 0, the second at 6.
    for (const int32_t level : {0, 6}) view.add_gen_info(level);
    // Sockets carry washes here. Both name the same wash, but only the one with state 2 adds to
    // the battle points.
    for (const uint32_t state : {2, 0}) {
        auto& wash = *view.add_socket();
        wash.set_status(state);
        wash.set_particular(9);
        wash.set_level(4);
    }
    const Ref<Item> ball = Item::CreateItem(view);
    // The only step starts at level 0, so six levels add 6 * 3 = 18 and 6 * 10 = 60 fight power.
    // With 1000 from the template and 5 from the active wash that makes 1065.
    EXPECT_EQ(ball->DragonBallAdditionAtt[1].value[0], 18);
    EXPECT_EQ(ball->battlePoint, 1065);
    EXPECT_FALSE(ball->HasGemStudded());
}

// The famous general in the table has id 44 because the link keeps one byte of the id: 300 - 256 =
// 44. The original item still holds 300 and got it after its creation, so it has none of the
// general's 1000 points.
TEST_F(ItemTest, ALinkCarriesTheItemInNinetyBytes) {
    FamousgeneralSetting::LoadFamousgeneral(TableOf(
        "FamousGeneralID|EquipDetailType|EquipLevelType|FamousGeneraLevel|FightPower|MagicID\n-\n44|3|6|7|1000|1\n"));
    FamousgeneralSetting::LoadFamousgeneralmagic(TableOf("MagicID|Magic1Name\n-\n1|lifemax_v\n"));
    const Ref<Item> item = Item::CreateItem(DevelopedArmor());
    item->genInfo[11] = -1;
    item->FamousGeneralId = 300;
    item->FamousGeneralEquipLevel = 6;
    item->FamousGeneralLv = 7;
    item->bind = true;
    item->tabExtraSkill[3] = {0x1234, 9};

    Bytes link = item->GetData();
    ASSERT_EQ(link.size(), 90u);
    const auto at = [&](int32_t offset, int32_t count) { return Bytes(&link[offset], &link[offset] + count); };
    // Numbers wider than a byte are stored with the low byte first: 1, then 3 and 20 in two bytes
    // each, then 5.
    EXPECT_THAT(at(0, 6), ElementsAre(1, 3, 0, 20, 0, 5));
    // The two 0xFF are general info 11, which is -1 in 16 bits. The seed 12345 follows as 0x3039
    // in four bytes, then the rolled values.
    EXPECT_THAT(at(28, 8), ElementsAre(0xFF, 0xFF, 0x39, 0x30, 0, 0, 192, 131));
    EXPECT_THAT(at(40, 9), ElementsAre(0, 2, 1, 44, 6, 7, 0, 0, 1));
    // Each socket takes three bytes: status, particular type and level. The closed one is 255, 0,
    // 0.
    EXPECT_THAT(at(54, 6), ElementsAre(255, 0, 0, 1, 12, 3));
    EXPECT_THAT(at(87, 3), ElementsAre(0x34, 0x12, 9));

    const Ref<Item> shown = Item::CreateItem(link, 0);
    // Writing the shown item again must give the same bytes, so nothing that the link carries may
    // be lost or altered on reading.
    EXPECT_EQ(shown->GetData(), link);
    EXPECT_EQ(shown->genInfo[11], -1);
    EXPECT_EQ(shown->randMaAtt[1].sMagicAttrib.value[0], 61);
    EXPECT_EQ(shown->battlePoint, item->battlePoint + 1000);
    EXPECT_EQ(shown->famousGeneralAtt.Count(), 1);

    // A link needs all 90 bytes from the offset on: offset 1 leaves 89, and INT32_MAX plus 90 does
    // not fit into 32 bits. All these cases give null and do not read outside the data.
    for (const int32_t offset : {-1, 1, INT32_MAX}) EXPECT_FALSE(Item::CreateItem(link, offset)) << offset;
    link.pop_back();
    EXPECT_FALSE(Item::CreateItem(link, 0));
}

TEST_F(ItemTest, OnlyAnItemThatNobodyHoldsIsRecycled) {
    const Ref<Item> held = Item::CreateItem(DevelopedArmor());
    // The local reference still holds the item. It is marked as returned, but its contents must
    // stay, since the holder can go on reading them.
    Item::ReturnItem(held);
    EXPECT_TRUE(held->IsReturned());
    EXPECT_EQ(held->index, kArmor);

    Ref<Item> loose = Item::CreateItem(ViewOf(5, kArmor, 3));
    const Item* memory = loose.Get();
    const WeakRef<Item> watcher = loose;
    // Moving gives up the last strong reference, so the item really is recycled: the weak
    // reference goes empty, and the next item made occupies the same memory. Its old attributes
    // and returned mark must be gone.
    Item::ReturnItem(std::move(loose));
    EXPECT_FALSE(watcher);
    const Ref<Item> next = Item::CreateItem(kPotion);
    EXPECT_EQ(next.Get(), memory);
    EXPECT_TRUE(next->baseAtt.IsEmpty() && next->IsTrak && !next->IsReturned());
}

/// Every value of an item that can be read, in one row, so that two items can be told apart.
std::vector<int64_t> ValuesOf(const Item& item) {
    std::vector<int64_t> values = {item.id,
                                   item.count,
                                   item.enhance,
                                   item.refineLevel,
                                   item.FamousGeneralId,
                                   item.FamousGeneralLv,
                                   item.FamousGeneralEquipLevel,
                                   item.DragonSoulId,
                                   item.DragonSoulLv,
                                   item.bind,
                                   item.randomSeed,
                                   Underlying(item.series),
                                   item.maxDur,
                                   item.curDur,
                                   Underlying(item.byWay),
                                   item.IsTrak,
                                   item.timeOutType,
                                   item.timeOut,
                                   item.battlePoint,
                                   item.baseBattlePoint,
                                   item.randomBattlePoint,
                                   item.exchangeForbiddenTime,
                                   item.orgRandomSeed,
                                   ToInt(item.TotalCDTime * 1000),
                                   Underlying(item.RuneLevel),
                                   item.StageLevel,
                                   item.IsReturned()};
    const auto add = [&](const auto& range) { values.insert(values.end(), range.begin(), range.end()); };
    add(item.genInfo);
    add(item.randMaValue);
    add(item.gemByteData);
    const auto addAttribute = [&](const MagicAttrib& attribute) {
        values.push_back(Underlying(attribute.attribType));
        add(attribute.value);
    };
    for (const List<MagicAttrib>* list :
         {&item.baseAtt, &item.colorAtt, &item.famousGeneralAtt, &item.DragonBallAdditionAtt}) {
        values.push_back(list->Count());
        for (const MagicAttrib& attribute : *list) addAttribute(attribute);
    }
    values.push_back(item.randMaAtt.Count());
    for (const RandomMaSet& slot : item.randMaAtt) {
        addAttribute(slot.sMagicAttrib);
        add(std::array<int64_t, 3>{slot.bActive, slot.bVisible, slot.nLvl});
    }
    values.push_back(item.enhanceAtt.Count());
    for (const EnhanceMaSet& slot : item.enhanceAtt) {
        addAttribute(slot.sMagicAttrib);
        add(std::array<int64_t, 3>{slot.bActive, slot.bVisible, slot.nTimes});
    }
    values.push_back(item.DragonBallWashAtt.Count());
    for (const DargonBallWashData& wash : item.DragonBallWashAtt) add(std::array{wash.state, wash.MagicId, wash.level});
    for (const EquipGemData& socket : item.gemData)
        add(std::array<int64_t, 2>{Underlying(socket.mGemSlotState), socket.mGem ? socket.mGem->battlePoint : -1});
    for (const KEXTRA_SKILL& skill : item.tabExtraSkill) add(std::array<int64_t, 2>{skill.nSkillID, skill.nSkillLevel});
    return values;
}

TEST_F(ItemTest, AnItemMadeInARecycledOneIsMadeAsANewOneWouldBe) {
    Kprotocol::KVIEWITEMINFO plain = ViewOf(4, kArmor, 2);
    plain.set_rand_seed(99);
    const Bytes link = Item::CreateItem(plain)->GetData();
    Load("signet", "Genre|DetailType|ItemValue\n1|16|1000\n");
    // Each way and kind of making an item sets values of its own, and leaves the others as the reset left them.
    const std::pair<std::string_view, std::function<Ref<Item>()>> makers[] = {
        {"from the server", [&] { return Item::CreateItem(plain); }},
        {"for display", [] { return Item::CreateItem(kArmor); }},
        {"from a link", [&] { return Item::CreateItem(link, 0); }},
        {"a potion", [] { return Item::CreateItem(kPotion); }},
        {"a dragon ball",
         [] {
             return Item::CreateItem(ViewOf(3, {1, 16}));
         }},
    };
    for (const auto& [way, make] : makers) {
        // Held until the end of the pass, so it cannot itself be the memory that is reused below.
        const Ref<Item> fresh = make();

        // One that leaves none of its values as a new item has them.
        Ref<Item> developed = Item::CreateItem(DevelopedArmor());
        // The record already sets the enhancement, sockets and rolled attributes; these lines fill
        // what it leaves at the defaults. A field that still had its default here could escape the
        // reset unnoticed.
        developed->count = 7;
        developed->FamousGeneralId = developed->FamousGeneralLv = developed->FamousGeneralEquipLevel = 1;
        developed->DragonSoulId = developed->DragonSoulLv = 2;
        developed->bind = true;
        developed->series = SERIES_TYPE::series_fire;
        developed->byWay = KE_ADD_ITEM_WAY{6};
        developed->timeOutType = 1;
        developed->timeOut = 50;
        developed->exchangeForbiddenTime = 60;
        developed->famousGeneralAtt.Add(MagicAttrib(MAGIC_ATTRIB::magic_lifemax_v, 1, 2, 3));
        developed->DragonBallAdditionAtt.Add(MagicAttrib(MAGIC_ATTRIB::magic_lifemax_v, 4, 5, 6));
        developed->DragonBallWashAtt.Add({1, 2, 3});
        developed->tabExtraSkill[2] = {8, 9};
        developed->TotalCDTime = 3;
        developed->RuneLevel = eRuneLevel::Advance;
        developed->StageLevel = 4;
        // Only the address is kept, for comparison. A Ref would hold the item and prevent its
        // recycling.
        const Item* memory = developed.Get();
        Item::ReturnItem(std::move(developed));

        // Its gem went back to the pool before it.
        const Ref<Item> inTheGem = make();
        const Ref<Item> recycled = make();
        ASSERT_EQ(recycled.Get(), memory) << way;
        EXPECT_EQ(ValuesOf(*recycled), ValuesOf(*fresh)) << way;
        EXPECT_EQ(ValuesOf(*inTheGem), ValuesOf(*fresh)) << way;
    }
}

// The potion's CDType 4 leads to the cdtype row with Time 180, which becomes a TotalCDTime of 10,
// a factor of 18. The time_out of 90 is not kept on the item, and no running cooldown is entered
// for the type.
TEST_F(ItemTest, AnItemThatIsOnlyShownStartsNoCooldown) {
    Kprotocol::KVIEWITEMINFO view = ViewOf(5, kPotion);
    view.set_time_out(90);
    const Ref<Item> offered = Item::CreateItem(view);
    EXPECT_EQ(offered->timeOut, 0u);
    EXPECT_FLOAT_EQ(offered->TotalCDTime, 10);
    EXPECT_EQ(PlayerItem::GetCDTypeTime(4), 0);
}

TEST(ItemColors, AQualitysColourIsFoundOnceTheTableHoldsIt) {
    // Names may be coloured before the background tables have loaded.
    EXPECT_EQ(ItemManager::GetColorStr("劍", PropQuality::Blue, true), "[00000000]劍[-]");
    // The tag is written as red, green, blue, alpha in hexadecimal. The table has no green column,
    // so that part is 00: red 1, blue 2 and alpha 255 give 010002FF.
    ColorManager::Instance().OnLoadConfig(
        "adjustcolor", TableOf("Name|Alpha1|Red1|Blue1|Alpha2|Red2\nblue|255|1|2|255|3\nwhite|255|4|5|255|6\n"));
    EXPECT_EQ(ItemManager::GetColorStr("劍", PropQuality::Blue, true), "[010002FF]劍[-]");
    // The flag chooses between the two colour sets of a row. The second set has no blue column
    // either, so only red 3 and alpha remain.
    EXPECT_EQ(ItemManager::GetColorStr("劍", PropQuality::Blue, false), "[030000FF]劍[-]");
    // PropQuality::Normal takes the row named white. Green has no row and falls back to zeros, as
    // before loading.
    EXPECT_EQ(ItemManager::GetColorStr(PropQuality::Normal, true), "[040005FF]");
    EXPECT_EQ(ItemManager::GetColorStr(PropQuality::Green, true), "[00000000]");
}

TEST(ItemRoom, TheUsableCountSetsTheRows) {
    ItemRoom room;
    // At first row 10 is out of reach. With a width of 5, a usable count of 60 gives 12 rows, so
    // row 11 becomes the last valid one.
    room.Init(5, 24, -1, 10, -1);
    EXPECT_FALSE(room.DropItem(7, 0, 10));
    EXPECT_TRUE(room.SetCanUseNum(60));
    EXPECT_TRUE(room.DropItem(7, 1, 0) && room.DropItem(8, 0, 11));
    // Column 1, row 0 already holds item 7: another id can neither be dropped there nor picked up
    // from it.
    EXPECT_FALSE(room.DropItem(9, 1, 0) || room.PickItem(9, 1, 0));
    // Ids are listed column by column, so item 8 in column 0 comes before item 7 in column 1,
    // although its row is lower down.
    EXPECT_THAT(room.Ids(), ElementsAre(8, 7));
    // A count of 200 is refused as a size and the rows stay at 12, yet the free count is reckoned
    // from it: 200 - 2 = 198.
    EXPECT_FALSE(room.SetCanUseNum(200));
    EXPECT_EQ(room.height(), 12);
    EXPECT_EQ(room.CountFree(), 198);
}

}  // namespace
