/*
 * Feeds small pipe-separated tables to ItemSetting and checks what its static lookups then answer
 * on refining, gems, sockets, repairs, composing, up-stages and suites. Each test hands its text
 * to OnLoadConfig through Load, under the table's name, and then asks the getters. What is loaded
 * can outlast the Load that brought it, as the composition test shows, so the order of loads
 * matters. Where an equipment is asked about, its own template table goes in before
 * Item::CreateItem.
 */
#include <gmock/gmock.h>

#include "items/Item.h"
#include "items/ItemTestTables.h"
#include "items/tables/ItemSetting.h"

namespace {

using testing::ElementsAre;

void Load(std::string_view name, std::string_view text) { ItemSetting::OnLoadConfig(name, TableOf(text)); }

TEST(WorkshopTables, RefineCostsFollowTheThresholdsBelowTheDifference) {
    Load("succinctinfo",
         "nSrcMagicLevel|nBaseCost|nDiffCount|nDiffLevel1|nPercent1|nDiffLevel2|nPercent2|nDiffLevel3|nPercent3\n"
         "4|1000|3|10|50|20|80|30|100\n"
         "5|1000|0|10|50|||\n"
         "6|333|1|0|33|||\n");
    // A threshold counts once the difference is above it: 10 still costs 0, 11 costs 50% of 1000,
    // and 25 takes the 80% of the threshold at 20. Level 5 costs nothing because its nDiffCount is
    // 0, though a threshold is filled in. Level 6 gives 333 * 33 / 100 = 109.89, cut to 109. Level
    // 7 has no row and costs 0.
    const std::tuple<int32_t, int32_t, int32_t> cases[] = {
        {4, 10, 0}, {4, 11, 500}, {4, 25, 800}, {4, 31, 1000}, {4, 900, 1000},
        {4, -5, 0}, {5, 50, 0},   {6, 1, 109},  {7, 50, 0},
    };
    for (const auto& [level, difference, cost] : cases)
        EXPECT_EQ(ItemSetting::GetEquipRefineCost(level, difference), cost) << level << " " << difference;
}

TEST(WorkshopTables, GemLimitsAreWalkedInTheTablesOrder) {
    Load("gemuplevelcost",
         "ParticularType|Level|Cost|UpgradeLimit|Weight\n"
         "2|1|26,1,2,1,3|10|1\n"
         "2|2|26,1,2,2,3|20|3\n"
         "2|3||30|9\n");
    // The answer is one above the level of the last row whose UpgradeLimit the player has reached:
    // 25 passes 10 and 20, so row 2 gives 3. Below the first limit it is 0, not 1.
    for (const auto& [player, gem] : {std::pair{5, 0}, {10, 2}, {25, 3}, {30, 4}, {99, 4}})
        EXPECT_EQ(ItemSetting::GetGemLevelByPlayerLevel(player), gem) << player;
    EXPECT_EQ(ItemSetting::GetGemUpgradeLvlLimit({26, 1, 2, 2}), 20);
    EXPECT_EQ(ItemSetting::GetGemBreakUpCount({26, 1, 2, 3}), 9);
    // No row has ParticularType 3, so the count falls back to 0.
    EXPECT_EQ(ItemSetting::GetGemBreakUpCount({26, 1, 3, 3}), 0);
    // The cost's first four numbers are the material's index and the fifth is how many are needed.
    EXPECT_THAT(ItemSetting::GetGemUpgradeCost({26, 1, 2, 2}), ElementsAre(CommonMaterialData(26, 1, 2, 2, 3)));
    EXPECT_TRUE(ItemSetting::GetGemUpgradeCost({26, 1, 2, 3}).IsEmpty());
}

TEST(WorkshopTables, SocketAndRepairCostsAreFiledByTheirKeys) {
    Load("opensketcost", "EquipLevel|Index|Cost\n3|2|18,1,4,1,2\n3|0|18,1,4,1,9\n0|1|18,1,4,1,9\n");
    EXPECT_THAT(ItemSetting::GetEquipOpenSlotCost(3, 2), ElementsAre(CommonMaterialData(18, 1, 4, 1, 2)));
    // The rows with a zero Index or a zero EquipLevel leave no cost behind, though both name a
    // material.
    EXPECT_TRUE(ItemSetting::GetEquipOpenSlotCost(3, 0).IsEmpty());
    EXPECT_TRUE(ItemSetting::GetEquipOpenSlotCost(0, 1).IsEmpty());

    // The armour's colour comes from this template, and the repair rows below are keyed by colour,
    // so it must be loaded before the item is created.
    Load("armor", "Genre|DetailType|ParticularType|Level|NameColor\n1|3|1|4|purple\n");
    Load("repairequip",
         "Type|Color|DetailType|Level|Cost\n"
         "normal|purple|3|4|18,1,4,1,1\n"
         "Normal|purple|3|4|18,1,4,1,7\n");
    const Ref<Item> armor = Item::CreateItem(ItemIndex{1, 3, 1, 4});
    EXPECT_THAT(ItemSetting::GetEquipRepairCost(0, armor), ElementsAre(CommonMaterialData(18, 1, 4, 1, 1)));
    EXPECT_THAT(ItemSetting::GetEquipRepairCost(1, armor), ElementsAre(CommonMaterialData(18, 1, 4, 1, 7)))
        << "any other text than \"normal\" is the other repair";
}

TEST(WorkshopTables, CompositionReadsKindPairsAndRefusesASecondRowOfASource) {
    const std::string header =
        "FromEquipID|NeedDetailAndParticularType|NeedNum|SuccessValue|NeedItem|CostMoney\n"
        "descriptions\n";
    // The text "descriptions" under the column names is no data row. The pairs are written with
    // mixed separators on purpose: "3;12,4:7" must read as (3, 12) and (4, 7).
    Load("equipcompose", header + "1,3,1,1|3;12,4:7|2|80|18,1,4,1,2|4,200\n1,3,2,1||1|0||\n");
    const Ref<EquipComposeData> compose = ItemSetting::GetEquipComposeData({1, 3, 1, 1});
    ASSERT_TRUE(compose);
    // The first number of a pair fills the low 16 bits and the second the bits above: 3 + 12 *
    // 65536 = 786435.
    EXPECT_THAT(compose->NeedDetailAndParticularType, ElementsAre(3 + 12 * 65536, 4 + 7 * 65536));
    EXPECT_EQ(compose->NeedNum, 2);
    EXPECT_EQ(compose->SuccessValue, 80);
    EXPECT_THAT(compose->NeedItem, ElementsAre(CommonMaterialData(18, 1, 4, 1, 2)));
    EXPECT_THAT(compose->costMoney, ElementsAre(CurrencyData{eCurrencyType::EC_TYPE_TONGQIAN, 200}));
    EXPECT_EQ(compose->TargetEquipID, ItemIndex::Empty);
    EXPECT_TRUE(ItemSetting::GetEquipComposeData({1, 3, 2, 1})->NeedDetailAndParticularType.IsEmpty());
    EXPECT_FALSE(ItemSetting::GetEquipComposeData({1, 1, 1, 1}));

    // Three numbers cannot make whole pairs, so the load throws and the row is not filed.
    EXPECT_ANY_THROW(Load("equipcompose", header + "1,4,1,1|3,12,4|1|0||\n"));
    EXPECT_FALSE(ItemSetting::GetEquipComposeData({1, 4, 1, 1}));
    EXPECT_ANY_THROW(Load("equipcompose", header + "1,4,2,1||1|0||\n1,3,1,1||5|0||\n"));
    EXPECT_TRUE(ItemSetting::GetEquipComposeData({1, 4, 2, 1})) << "the rows before the fault stay";
    // Still 2 from the first load, not the 5 of the refused row: a load that throws keeps what was
    // filed earlier.
    EXPECT_EQ(ItemSetting::GetEquipComposeData({1, 3, 1, 1})->NeedNum, 2);
}

TEST(WorkshopTables, UpStagesKeepTheirThreeNumbersAndNeedTheirMoney) {
    // Holds as long as no earlier test in the same process loads "equipupstage".
    EXPECT_FALSE(ItemSetting::GetEquipUpStageData({1, 1, 1, 1})) << "before the table";
    const std::string header = "FromEquipID|TargetEquipID|NeedLevel|NeedItem|NeedMoney\ndescriptions\n";
    Load("equipupstage", header + "1,1,1,1|1,1,1,2|5|18,1,4;;26,1,2,9|4,300\n1,1,1,1|1,1,1,3|6||4,1\n");
    const Ref<EquipUpStage> stage = ItemSetting::GetEquipUpStageData({1, 1, 1, 1});
    ASSERT_TRUE(stage);
    EXPECT_EQ(stage->TargetEquipID, (ItemIndex{1, 1, 1, 3})) << "a later row replaces an earlier";
    Load("equipupstage", header + "1,1,1,1|1,1,1,2|5|18,1,4;;26,1,2,9|4,300\n");
    const Ref<EquipUpStage> first = ItemSetting::GetEquipUpStageData({1, 1, 1, 1});
    // The empty piece between the two semicolons is skipped, and the fourth number of "26,1,2,9"
    // is dropped.
    EXPECT_THAT(first->NeedItem, ElementsAre(Vector3(18, 1, 4), Vector3(26, 1, 2)));
    EXPECT_EQ(first->NeedLevel, 5);
    EXPECT_EQ(first->NeedMoney, (CurrencyData{eCurrencyType::EC_TYPE_TONGQIAN, 300}));

    // In turn: a material with two numbers, one with a letter for a number, and money without an
    // amount. An empty NeedItem alone is accepted, as the second row of the first load shows.
    for (const std::string_view broken :
         {"1,1,1,1|1,1,1,2|5|18,1|4,300\n", "1,1,1,1|1,1,1,2|5|18,x,4|4,300\n", "1,1,1,1|1,1,1,2|5||4\n"})
        EXPECT_ANY_THROW(Load("equipupstage", header + std::string(broken))) << broken;
}

TEST(WorkshopTables, AnEquipmentsGemIsTheFirstGemTemplateForItsKind) {
    Load("gem",
         "Genre|DetailType|ParticularType|Level|EquipDetailTypes\n"
         "26|1|1|1|3\n"
         "26|1|2|1|1\n"
         "26|1|3|1|3\n");
    Load("meleeweapon", "Genre|DetailType|ParticularType|Level\n1|1|1|1\n1|2|1|1\n");
    Load("armor", "Genre|DetailType|ParticularType|Level\n1|3|1|1\n");
    // Rows 1 and 3 both list kind 3, and the earlier one wins.
    EXPECT_EQ(ItemSetting::GetEquipGem(Item::CreateItem(ItemIndex{1, 3, 1, 1})), (ItemIndex{26, 1, 1, 1}));
    EXPECT_EQ(ItemSetting::GetEquipGem(Item::CreateItem(ItemIndex{1, 1, 1, 1})), (ItemIndex{26, 1, 2, 1}));
    // No gem lists kind 2, so the answer is the empty index.
    EXPECT_EQ(ItemSetting::GetEquipGem(Item::CreateItem(ItemIndex{1, 2, 1, 1})), ItemIndex::Empty);
}

TEST(WorkshopTables, ASuitesStepsEndAtTheFirstWithoutPieces) {
    Load("goldinfo",
         "SuiteID|Name|SuiteNum1|SuiteMA1Name|SuiteMA1PA1|SuiteNum2|SuiteMA2Name|SuiteNum3|SuiteMA3Name|SuiteMA3PA3|"
         "SuiteNum4|SuiteMA4Name\n"
         "7|金甲|2|lifemax_v|50|3||4|adddefense_v|9|0|lifemax_v\n");
    const Ref<BASICPROP_SUITEINFO> suite = ItemSetting::GetSuiteInfo(7);
    ASSERT_TRUE(suite);
    EXPECT_EQ(suite->szName, "金甲");
    ASSERT_EQ(suite->arySuite.Count(), 2) << "the step without a name is passed over, the one without pieces ends";
    EXPECT_EQ(suite->arySuite[0].nNum, 2);
    // The digit after PA picks the slot: PA1 fills the first value, PA3 the third, and slots
    // without a column stay 0.
    EXPECT_THAT(suite->arySuite[0].aryValue, ElementsAre(50, 0, 0));
    // This is the table's third step, moved up to index 1 because the nameless second one is left
    // out.
    EXPECT_EQ(suite->arySuite[1].nAttrib, MAGIC_ATTRIB::magic_adddefense_v);
    EXPECT_THAT(suite->arySuite[1].aryValue, ElementsAre(0, 0, 9));
    EXPECT_FALSE(ItemSetting::GetSuiteInfo(8));
    // For an unknown suite the list comes back empty, while GetSuiteInfo gives a null reference.
    EXPECT_TRUE(ItemSetting::GetSuiteList(8).IsEmpty());
}

}  // namespace
