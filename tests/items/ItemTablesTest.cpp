/*
 * Checks how the item, currency, famous general and wardrobe tables turn text into records, and
 * what lookups return at their edges. Each test loads a few rows and then asks the matching
 * setting class, whose tables are shared state, so loading comes first. The recurring questions
 * are whether a row or column is skipped or ends the reading, which of two duplicates wins, and
 * what an absent value becomes. Where a LogCapture stands at the top of a test, the exact list of
 * messages is part of the result, so an extra one fails it as well.
 */
#include <gmock/gmock.h>

#include "actors/ActorDefine.h"
#include "items/CurrencyMgr.h"
#include "items/ItemTestTables.h"
#include "items/equipment/FamousgeneralSetting.h"
#include "items/tables/ItemSetting.h"
#include "items/wardrobe/WardrobeSetting.h"
#include "support/base/LogCapture.h"

namespace {

using enum KE_WardrobeType;
using testing::ElementsAre;

void Load(std::string_view name, std::string_view text) { ItemSetting::OnLoadConfig(name, TableOf(text)); }
void LoadWardrobe(std::string_view name, std::string_view text) { WardrobeSetting::OnLoadConfig(name, TableOf(text)); }

// BasicProp2Type is empty and ends the base list after one entry, although BasicProp3Type is
// filled. The colour list stays empty because BasicProp6Type, with which it begins, is absent, so
// BasicProp7Type is not reached. Enh2Times of 0 likewise hides Enh3Times.
TEST(ItemTables, NumberedColumnsStopAtTheFirstGap) {
    Load("armor",
         "Genre|DetailType|ParticularType|Level|BasicProp1Type|BasicProp1PA2Max|BasicProp2Type|BasicProp3Type|"
         "BasicProp7Type|ReqProp1Type|ReqProp2Type|Enh1Times|EnhMA1PA3Max|Enh2Times|Enh3Times|Stuff1Genre|"
         "Stuff2Currency\n"
         "1|3|1|1|lifemax_v|9||lifemax_v|lifemax_v|5|9|4|7|0|6|18|250\n");
    const auto armor = ItemSetting::Get<BASICPROP_EQUIPMENT>({1, 3, 1, 1});
    ASSERT_EQ(armor->aryBasic.Count(), 1);
    // PA2Max in the column name becomes aryRange[1].nMax: the part number counts from 1, the array
    // from 0.
    EXPECT_EQ(armor->aryBasic[0].aryRange[1].nMax, 9);
    EXPECT_TRUE(armor->aryColor.IsEmpty());
    EXPECT_EQ(armor->aryReq.Count(), 2);
    EXPECT_TRUE(armor->IsFake);
    ASSERT_EQ(armor->aryEnh.Count(), 1);
    EXPECT_EQ(armor->aryEnh[0].aryRange[2].nMax, 7);
    EXPECT_FALSE(armor->StuffMaterial);
    // Stuff2Currency gives an amount without a type, so the type reads -1 while 250 still serves
    // as the price at position 1. Position 2 lies past the end and throws.
    EXPECT_EQ(armor->aryEquipRecoverCurrency[1][0], -1);
    EXPECT_EQ(ItemSetting::GetEquipSellPrice(armor, 1), 250);
    EXPECT_THROW(ItemSetting::GetEquipSellPrice(armor, 2), IndexError);
}

// Missing index columns read as 0, so both tables describe 1,0,0,0. GetAnyItems keeps the template
// loaded first, whereas GetArmor returns the later one. "Ring" with a capital matches no table
// name and loads nothing, without a message.
TEST(ItemTables, TheFirstTemplateOfAnIndexStaysAndABadCellEndsItsTable) {
    LogCapture log;
    Load("armor", "Name|Genre\nfirst|1\n");
    Load("ring", "Name|Genre\nsecond|1\n");
    Load("Ring", "Name|Genre\nignored|2\n");
    EXPECT_THAT(log.Take(), ElementsAre("Duplicate item index:1,0,0,0"));
    EXPECT_EQ(ItemSetting::GetAnyItems({1})->szName, "first");
    EXPECT_EQ(ItemSetting::GetArmor({1})->szName, "second");
    EXPECT_FALSE(ItemSetting::GetAnyItems({2}));

    // The first row is stored before the "x" throws, and the third is never read. A medicine is
    // found as BASICPROP_OTHER but not as equipment; ExtParam20 is element 19.
    EXPECT_ANY_THROW(Load("medicine", "Genre|Level|ExtParam20\n17|1|8\n17|x|\n17|3|\n"));
    EXPECT_EQ(ItemSetting::Get<BASICPROP_OTHER>({17, 0, 0, 1})->aryExtParam[19], 8);
    EXPECT_FALSE(ItemSetting::Get<BASICPROP_EQUIPMENT>({17, 0, 0, 1}));
    EXPECT_FALSE(ItemSetting::GetAnyItems({17, 0, 0, 3}));
}

// An id belongs to the row with the nearest start at or below it, whatever the order of the rows.
// The distance from that start fills the pattern: 150 - 100 = 50 gives "Body050", and 1010 - 10 =
// 1000 simply outgrows the three digits.
TEST(ItemTables, ResourceIdsAndNamesMapBothWays) {
    using enum ePlayerActorEquipPart;
    ItemSetting::LoadResNameToId("", TableOf("ID|type|ResName\n200|0|\n100|0|Body%03d\n10|2|Sword%03d\n"));
    const std::tuple<int32_t, ePlayerActorEquipPart, std::string_view> cases[] = {
        {150, Helm, "Body050"},      {250, Body, ""},     {99, Body, ""},
        {1010, Weapon, "Sword1000"}, {65535, Weapon, ""}, {150, ePlayerActorEquipPart{-1}, ""}};
    for (const auto& [id, part, name] : cases) EXPECT_EQ(ItemSetting::ResId2Name(id, 0, part), name) << id;
    // The way back adds the number to the start, 100 + 50 = 150. An unreadable number counts as 0,
    // hence 100 for "Bodyabc", and an unknown or too short name gives -1.
    for (const auto& [name, id] : {std::pair{"Body050", 150}, {"Bodyabc", 100}, {"Hat001", -1}, {"x", -1}})
        EXPECT_EQ(ItemSetting::ResName2Id(name), id) << name;
}

TEST(ItemTables, EnhancementRowsHaveTheirDefaults) {
    // The empty EnhMaterial2 ends the materials, so the one in EnhMaterial3 is not taken. The
    // missing column for the lowest star after a failure gives -1, and ";" separates two
    // currencies in ReturnMoney.
    Load("enhanceinfo",
         "DetailType|Level|EnhMaterial1|EnhCount1|EnhPercent1|EnhMaterial2|EnhMaterial3|ReturnMoney\n"
         "3|4|18,1,1,1|2|80||18,1,2,1|4,10;2,5\n");
    const auto star = ItemSetting::GetEquipStarInfo(3, 4);
    EXPECT_THAT(star->mMaterials, ElementsAre(CommonMaterialData(18, 1, 1, 1, 2)));
    EXPECT_THAT(star->mSuccessRates, ElementsAre(80));
    EXPECT_EQ(star->mFailureMinStar, -1);
    EXPECT_EQ(star->mCurrencyDatas.Count(), 2);

    // With EquipLvl alone in the table, all five differences take their defaults.
    Load("equiplvldiff", "EquipLvl\n40\n");
    EXPECT_THAT(ItemSetting::GetEquipLvlDiff(40), ElementsAre(-1, 5, 10, 15, 20));
    // Of the tables in this test only this one has a second header line, which has to be skipped
    // before the data.
    Load("equipinherit", "DetailType|Star|MinDropShow|MaxDropShow\nsecond header\n2|9|3|7\n");
    EXPECT_EQ(ItemSetting::GetEquipInheritInfo(2, 9).nMax, 7);
    Load("SpecialEnhance", "DetailType|CostID|CostItem|UpStarTo\n2|3|18,1,1,1|6\n");
    EXPECT_EQ(ItemSetting::GetEquipSpecialEnhance(2, 3)->toLevel, 6);
}

// A step's value counts once for each level gained beyond that step, and earlier steps keep what
// they added. Level 7 has 4 * 10 from the first step and 2 * 20 from the second, 80 in all; level
// 12 has 40 + 5 * 20 + 2 * 30 = 200. The price does not accumulate: it comes from the highest step
// reached, and level 0 uses the first. The later rows leave Magic1Name empty and still add their
// values.
TEST(ItemTables, DragonBallAdditionsAccumulateOverTheirSteps) {
    Load("additionalbasemagic",
         "MagicID|Level|Magic1Name|Magic1Value1|Value\n-\n1|1|lifemax_v|10|100\n1|5||20|200\n1|10||30|300\n");
    const std::array<int32_t, 3> cases[] = {{0, 0, 100},  {1, 0, 100},    {3, 20, 100},  {5, 40, 200},
                                            {7, 80, 200}, {10, 140, 300}, {12, 200, 300}};
    for (const auto& [level, value, price] : cases) {
        EXPECT_EQ(ItemSetting::GetDragonBallAdditionMagic(1, level).value[0], value) << level;
        EXPECT_EQ(ItemSetting::GetDragonBallAdditionItemPrice(1, level), price) << level;
    }
    EXPECT_EQ(ItemSetting::GetDragonBallAdditionMagic(2, 5).attribType, MAGIC_ATTRIB::magic_invalid);
}

// Both rows share MagicID 9, so the level must be part of the key, and each row brings its own
// attribute type. Columns are found by name, not by position; empty cells become 0.
TEST(ItemTables, AWashLevelHasTheAttributeOfItsRow) {
    Load("washpool",
         "Level|Magic1Value3|FightPower|Magic1Name|MagicID|Magic1Value1\n-\n4|6|50|manamax_v|9|2\n5|||lifemax_v|9|3\n");
    const MagicAttrib washes[] = {ItemSetting::GetDragonBallWashMagic(9, 4), ItemSetting::GetDragonBallWashMagic(9, 5)};
    EXPECT_EQ(washes[0].attribType, MAGIC_ATTRIB::magic_manamax_v);
    EXPECT_THAT(washes[0].value, ElementsAre(2, 0, 6));
    EXPECT_EQ(washes[1].attribType, MAGIC_ATTRIB::magic_lifemax_v);
    EXPECT_THAT(washes[1].value, ElementsAre(3, 0, 0));
    EXPECT_EQ(ItemSetting::GetDragonBallWashFightPower(9, 4), 50);
}

TEST(ItemTables, FamousGeneralsSkipEmptySetsAndKeepTheFirstAttributes) {
    LogCapture log;
    // A count of 0 is passed over and does not end the list, so SuitCount3 moves up to index 1.
    FamousgeneralSetting::LoadFamousgeneralsuit(TableOf(
        "FamousgeneralID|EquipLevelType|FamousgeneralLevel|SuitCount1|SuitCount2|SuitCount3\n-\n3|2|5|2|0|6\n"));
    const auto suit = FamousgeneralSetting::GetFamousgeneralSuit(3, 2, 5);
    ASSERT_EQ(suit->SuitDatas.Count(), 2);
    EXPECT_EQ(suit->SuitDatas[1].SuitCount, 6);

    // Here a gap does end the list: the first row yields one attribute. The second row would yield
    // two, so a count of 1 also shows that the repeated MagicID was refused.
    FamousgeneralSetting::LoadFamousgeneralmagic(
        TableOf("MagicID|Magic1Name|Magic2Name|Magic3Name\n-\n8|lifemax_v||lifemax_v\n8|lifemax_v|lifemax_v|\n"));
    EXPECT_EQ(FamousgeneralSetting::GetMaigcs(8)->Count(), 1);
    EXPECT_FALSE(FamousgeneralSetting::GetFamousgeneralcost(1));
    EXPECT_THAT(log.Take(), ElementsAre("Error Same MagicID:8"));
}

// Group and task are packed into one key, the group in the upper 16 bits: 3 * 65536 + 7 = 196615.
// The row with group 0 and task 0 must not claim key 0, which stays unknown.
TEST(ItemTables, ACurrencyIsFoundByItsTaskValue) {
    CurrencyMgr& currencies = CurrencyMgr::Instance();
    currencies.OnLoadConfig("", TableOf("CurrencyType|GroupId|TaskId|ItemGDPL\n-\n3|3|7|18,2,3,1\n1|0|0|\n"));
    EXPECT_EQ(currencies.GetCurrencyType(196615), eCurrencyType::EC_TYPE_YINDING);
    EXPECT_EQ(currencies.GetCurrencyType(0), eCurrencyType::EC_UnKnown);
    EXPECT_EQ(currencies.GetCurrencyCommonData(eCurrencyType::EC_TYPE_YINDING, 9).ToString(), "18,2,3,1,9");
    EXPECT_EQ(currencies.GetCurrencyName(eCurrencyType::EC_UnKnown), "");
}

// The mask's own cost of 30 comes from the second number of "12,30" and its task id from the
// first. Level 1 costs 30 + 40 = 70, and the highest level 30 + 40 + 50 = 120. CostItemNum is the
// fifth number of ActiveStuff.
TEST(WardrobeTables, MasksAreFoundByEitherSexAndSumTheirCosts) {
    LoadWardrobe("wbmask",
                 "Id|ResMale|ResFemale|MagicType|ReqActive1Type|ReqActive1Value|ActiveStuff|TimeOut|FactionLimit\n"
                 "4|M001|F001|9|14|12,30|1,2,3,4,5|600|2\n");
    LoadWardrobe("wbmagic", "Type|Level|CostTask\n9|1|12,40\n9|2|12,50\n");
    const auto mask = WardrobeSetting::GetData(emWARDROBE_MASK, 4);
    EXPECT_EQ(WardrobeSetting::GetIdByResName("F001"), 4);
    EXPECT_EQ(mask->CostTaskId, 12);
    EXPECT_EQ(mask->CostItemNum, 5);
    EXPECT_EQ(mask->sTimeOut.emType, KE_ITEM_TIMEOUTTYPE::emKITEM_TIMEOUTTYPE_RELATIVE);
    EXPECT_EQ(WardrobeSetting::GetMaskTotalCostByLevel(9, 1), 70);
    EXPECT_EQ(WardrobeSetting::GetMaskTotalCostByMaxLevel(9), 120);
    // FactionLimit 2 keeps the mask out of the list for 1, which exists but is empty. The boats,
    // with no table loaded, have no list at all.
    EXPECT_TRUE(WardrobeSetting::GetWardrobeList(emWARDROBE_MASK, 1)->IsEmpty());
    EXPECT_FALSE(WardrobeSetting::GetWardrobeList(emWARDROBE_BOAT, 1));
}

// Magic1 to Magic8 fill sMagicAttrib and Magic9 to Magic13 fill mShipMagicAttrib, each at its
// fixed place: Magic13 is index 4 although Magic10 to Magic12 are absent. The order of the columns
// does not matter.
TEST(WardrobeTables, ALevelsAttributesAreTheLooksEightAndThenTheBoatsFive) {
    LoadWardrobe("wbmagic",
                 "Type|Level|Magic13Name|Magic9Value2|Magic1Name|Magic1Value1|Magic8Name|Magic8Value3|Magic9Name|"
                 "ShipBattlePoint\n"
                 "9|1|lifemax_v|4|manamax_v|5|lifemax_v|7|manamax_v|30\n");
    const Ref<KWardrobeMagicData> level = WardrobeSetting::GetMagicData(9, 1);
    ASSERT_TRUE(level);
    // Only the type and the three values are compared, so a difference in another part of the
    // attribute would not fail these checks.
    const auto typeAndValues = [](const MagicAttrib& magic) { return std::pair(magic.attribType, magic.value); };
    using Values = std::array<int32_t, 3>;
    EXPECT_EQ(typeAndValues(level->sMagicAttrib[0]), std::pair(MAGIC_ATTRIB::magic_manamax_v, Values{5, 0, 0}));
    EXPECT_EQ(typeAndValues(level->sMagicAttrib[7]), std::pair(MAGIC_ATTRIB::magic_lifemax_v, Values{0, 0, 7}));
    EXPECT_EQ(typeAndValues(level->mShipMagicAttrib[0]), std::pair(MAGIC_ATTRIB::magic_manamax_v, Values{0, 4, 0}));
    EXPECT_EQ(typeAndValues(level->mShipMagicAttrib[4]), std::pair(MAGIC_ATTRIB::magic_lifemax_v, Values{}));
    EXPECT_EQ(level->mShipMagicAttrib[1].attribType, MAGIC_ATTRIB::magic_invalid);
    EXPECT_EQ(level->nShipBattlePoint, 30);
}

TEST(WardrobeTables, SkillsCrownsAndDyesGoByTheirSteps) {
    LoadWardrobe("wardrobeskillshow", "MagicType|ID|ReqUnLockLevel\n-\n1|1|0\n1|1|3\n1|1|6\n");
    // Level 4 falls back to the step at 3 and looks ahead to the one at 6. At 6 nothing follows,
    // so the next unlock level is -1.
    EXPECT_EQ(WardrobeSetting::GetSKillDataByLevel(1, 1, 4, false)->nReqUnLockLevel, 3);
    EXPECT_FALSE(WardrobeSetting::GetSKillDataByLevel(1, 1, 6, true));
    EXPECT_EQ(WardrobeSetting::GetNextUnLockLevel(1, 1, 4), 6);
    EXPECT_EQ(WardrobeSetting::GetNextUnLockLevel(1, 1, 6), -1);
    // A crown covers five levels: 1 to 5 have the first, 6 begins the second, and 50 still has the
    // tenth. Level 51 shows the first again.
    for (const auto& [level, crown] : {std::pair{5, "crown_1"}, {6, "crown_2"}, {50, "crown_10"}, {51, "crown_1"}})
        EXPECT_EQ(WardrobeSetting::GetStarName(level), crown);

    // This loader takes raw tab-separated text, not a parsed table. A value gets the first entry
    // that is not below it, so 0.3 goes to 0.5, id 2. Past the last entry 0.85 finds nothing,
    // which value_or turns into id 0, but exactly 1.0 gets the last one.
    WardrobeSetting::LoadColoration("Id\tValue\n1\t0.2\n2\t0.5\n3\t0.8\n");
    for (const auto& [value, id] : {std::pair{0.1f, 1}, {0.3f, 2}, {0.6f, 3}, {0.85f, 0}, {1.0f, 3}})
        EXPECT_EQ(WardrobeSetting::GetColorationByValue(value).value_or(Coloration()).nId, id) << value;
}

TEST(WardrobeTables, OnlyALevelFarPastTheLastIsAnError) {
    LogCapture log;
    LoadWardrobe("godride",
                 "CostMoney|MagicName1|GrowValueOne1|GrowValueOne2|ValueTwo1|Effect|Name\n-\n0,500||||||\n"
                 "2,500;3,100|lifemax_v|4|5|7||龍駒\n");
    // Levels are row positions counted from 0 after the description row. A cost whose first number
    // is 0 means no cost, and the list is null. Of "2,500;3,100" in the next row only the first
    // pair is kept.
    EXPECT_FALSE(WardrobeSetting::GetWardrobeUpgrade(emWARDROBE_HORSE, 0)->CostMoney);
    const Ref<WardrobeUpgrade> second = WardrobeSetting::GetWardrobeUpgrade(emWARDROBE_HORSE, 1);
    EXPECT_THAT(*second->CostMoney, ElementsAre(2, 500));
    EXPECT_EQ(second->magicAttrib[0].value[1], 7);
    EXPECT_EQ(second->Effect, -1);
    EXPECT_EQ(second->Name, "龍駒");
    // GrowValueOne2 holds 5 but has no MagicName2 beside it, so the second growth stays 0.
    const List<MagicAttrib> growth = *WardrobeSetting::GetRideGrowValues(1);
    EXPECT_EQ(growth[0].value[0], 4);
    EXPECT_EQ(growth[1].value[0], 0);
    // Level 2 lies directly behind the last row and is answered with null and no message; only
    // level 3 is logged.
    EXPECT_FALSE(WardrobeSetting::GetWardrobeUpgrade(emWARDROBE_HORSE, 2));
    EXPECT_FALSE(WardrobeSetting::GetWardrobeUpgrade(emWARDROBE_HORSE, 3));
    EXPECT_THAT(log.Take(), ElementsAre("Not Find WardrobeUpgrade:2 level:3"));
}

// Medicines and gems are also found as BASICPROP_OTHER, and a suite also as equipment, while the
// base record converts to nothing. Comparing identities proves that a conversion returns the same
// object and not a copy, and that an unsuitable kind gives null.
TEST(ItemTemplates, EachKindIsFoundAsItselfAndAsTheKindsItBelongsTo) {
    struct Case {
        Ref<BASICPROP_BASEDATA> record;
        bool other, medicine, gem, equipment, suite;
    };
    const Case cases[] = {
        {New<BASICPROP_BASEDATA>(), false, false, false, false, false},
        {New<BASICPROP_OTHER>(), true, false, false, false, false},
        {New<BASICPROP_MEDICINE>(), true, true, false, false, false},
        {New<BASICPROP_GEM>(), true, false, true, false, false},
        {New<BASICPROP_EQUIPMENT>(), false, false, false, true, false},
        {New<BASICPROP_EQUIP_SUITE>(), false, false, false, true, true},
    };
    for (const Case& kind : cases) {
        const Object* record = kind.record.Identity();
        EXPECT_EQ(kind.record->ToOther().Identity(), kind.other ? record : nullptr);
        EXPECT_EQ(kind.record->ToMedicine().Identity(), kind.medicine ? record : nullptr);
        EXPECT_EQ(kind.record->ToGem().Identity(), kind.gem ? record : nullptr);
        EXPECT_EQ(kind.record->ToEquipment().Identity(), kind.equipment ? record : nullptr);
        EXPECT_EQ(kind.record->ToSuite().Identity(), kind.suite ? record : nullptr);
    }
}

}  // namespace
