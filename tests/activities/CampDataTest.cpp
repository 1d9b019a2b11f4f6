/*
 * Feeds camp tables to CampManager as text and checks the rows read and the answers worked out
 * from them. The fixture installs a new manager, adds the player and loads the office and
 * transport tables, which later tests query or load anew. Transport and donation answers also
 * depend on state outside the tables (the player's office, camp and task values, and
 * LevelManager's map), so the tests set that state before asking.
 */
#include "activities/CampManager.h"
#include "items/ItemTestTables.h"
#include "map/LevelManager.h"
#include "map/MapRecords.h"
#include "support/game/WorldTest.h"
#include "world/player/Player.h"

namespace {

using testing::ElementsAre;

/// The camp tables keep a row of descriptions under their header.
Bytes Camp(std::string_view header, std::string_view rows) {
    // The description row is a single cell whatever the number of columns, so data starts on the
    // third line.
    return TableOf(std::string(header) + "\n" + std::string(header.size() ? "說明" : "") + "\n" + std::string(rows));
}

class CampDataTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The manager is replaced before any table is loaded, because camps() looks up the current
        // instance and rows loaded earlier would stay with the previous one.
        CampManager::SetInstance(New<CampManager>());
        own = world->AddOwnPlayer();
        camps().OnLoadConfig("PositionConfig",
                             Camp("nPosition|tbPrivileges|tbPositionsCanAppoint|tbDailyWageItem|tbDailyWageCurrency|"
                                  "PosName|Effect|PosTitleIcon|PosTitleOffset",
                                  "1|9,10|2,3|1,2,3,4,5.7;|2,100;;4,5|國王|fx_king|t_king|1.5\n"
                                  "2|9||||丞相|||\n"
                                  "3|||||將軍|||\n"));
        camps().OnLoadConfig("GroupTransportMapConfig", Camp("nItemIndex|nSelfCampId|tbMapCampIds|tbMapType",
                                                             "1|1|1,2|field,city\n2|1|2|field\n"));
    }

    static CampManager& camps() { return CampManager::Instance(); }

    /// The player, of camp 1, in that office on a map of that camp and type.
    void Stand(int32_t office, int32_t mapCamp, std::string mapType) const {
        own->CampPos = office;
        own->camp = 1;
        // Each call makes a new map record, so nothing set for the previous case carries over.
        LevelManager::Instance().loadMapInfo = New<MapSettingInfo>();
        LevelManager::Instance().loadMapInfo->nCampId = mapCamp;
        LevelManager::Instance().loadMapInfo->mapType = std::move(mapType);
    }

    Ref<Npc> own;
};

TEST_F(CampDataTest, ReadsTheOfficesWithTheirRightsWagesAndTitles) {
    const Ref<CampPositionSet> king = camps().GetCampPosSet(1);
    ASSERT_TRUE(king);
    EXPECT_THAT(king->mPrivileges, ElementsAre(9, 10));
    EXPECT_THAT(king->mPosCanAppoint, ElementsAre(2, 3));
    // The cell "1,2,3,4,5.7;" gives one item: 5.7 is cut to 5, and the trailing semicolon adds no
    // entry.
    EXPECT_THAT(king->mDailyItems, ElementsAre(CommonMaterialData(1, 2, 3, 4, 5)));
    // In "2,100;;4,5" the empty part between the semicolons is skipped, which leaves two
    // currencies.
    EXPECT_THAT(king->mDailyCurrency,
                ElementsAre(CurrencyData{eCurrencyType{2}, 100}, CurrencyData{eCurrencyType{4}, 5}));
    EXPECT_EQ(king->szName, "國王");
    EXPECT_EQ(king->mEffectAbName, "fx_king");
    EXPECT_EQ(king->mPosTitleScale, 1.5f);
    EXPECT_EQ(camps().GetCampPosSet(2)->mPosTitleScale, 1) << "no title offset";
    EXPECT_TRUE(camps().GetCampPosSet(3)->mPrivileges.IsEmpty());
    EXPECT_FALSE(camps().GetCampPosSet(4));
    EXPECT_TRUE(camps().CheckSelfRight(1, 10));
    // Office 2 lists right 9 alone, and office 4 has no row, so a missing office is refused rather
    // than being an error.
    EXPECT_FALSE(camps().CheckSelfRight(2, 10));
    EXPECT_FALSE(camps().CheckSelfRight(4, 9));
}

TEST_F(CampDataTest, AGroupTransportNeedsItsRightTheCampAndTheMap) {
    const struct {
        int32_t office, mapCamp;
        std::string_view mapType;
        int32_t kind;
        bool usable;
    } cases[] = {
        {1, 2, "field", 2, true},  {2, 2, "field", 2, false},  // the tiger tally needs right 10
        {2, 1, "city", 1, true},   {3, 1, "city", 1, false},   // the guards right 9
        {1, 3, "field", 1, false}, {1, 1, "dungeon", 1, false}, {1, 1, "field", 3, false},
    };
    // Kind 1 asks for a map of camp 1 or 2 and type field or city; kind 2 asks for camp 2 and
    // field. The last three cases hold the rights but fail on map camp 3, on the dungeon type and
    // on kind 3, which has no row.
    for (const auto& [office, mapCamp, mapType, kind, usable] : cases) {
        Stand(office, mapCamp, std::string(mapType));
        EXPECT_EQ(camps().CanUse(kind), usable) << office << " " << mapCamp << " " << mapType << " " << kind;
    }
    // The last case left office 1 on a field map of camp 1, where kind 1 is otherwise usable, so
    // the changed camp alone causes the refusal.
    own->camp = 2;
    EXPECT_FALSE(camps().CanUse(1)) << "another camp's rule";
    LevelManager::Instance().loadMapInfo = nullptr;
    // Camp 1 is restored so that the missing map is the only reason left to refuse.
    own->camp = 1;
    EXPECT_FALSE(camps().CanUse(1)) << "while no map is shown";
}

TEST_F(CampDataTest, TheNextDonationIsTheStepAfterTheCount) {
    camps().OnLoadConfig("DonateConfig", Camp("nCount|nResourceType|nCost|nCostType|nCampMoney|tbCurrency",
                                              "1|1|10|4|5|2,1\n2|1|20|4|6|\n3|1|40|4|7|\n1|2|99|2|1|\n"));
    const auto donated = [](int32_t count) {
        Player::me()->SetTaskValue(CampManager::nTaskGroupId, CampManager::nPlayerDonateCountID, count);
    };
    ASSERT_TRUE(camps().GetDonataData(1));
    EXPECT_EQ(camps().GetDonataData(1)->nCostNum, 10);
    EXPECT_THAT(camps().GetDonataData(1)->mGetMoneyData, ElementsAre(CurrencyData{eCurrencyType{2}, 1}));
    // Steps are kept per resource type: type 2 has its own step 1, costing 99, beside type 1's
    // step 1 at 10.
    EXPECT_EQ(camps().GetDonataData(2)->nCostNum, 99);
    // A count of 2 selects step 3, costing 40; a count of 3 would need step 4, which has no row,
    // so the result is empty.
    donated(2);
    EXPECT_EQ(camps().GetDonataData(1)->nCostNum, 40);
    donated(3);
    EXPECT_FALSE(camps().GetDonataData(1)) << "every step is used";
}

TEST_F(CampDataTest, CitiesCivilisationPoliciesAndTechnologies) {
    camps().OnLoadConfig("cityconfig", Camp("ID|szName|nCamp|Open|nMapId|szTimeFrame|tbCurrency",
                                            "1|洛陽|1|1|10|Always|9,300\n2|許昌|1|1|11||\n3|成都|2|0|10|Always|\n"));
    EXPECT_THAT(camps().GetCityByCamp(1).Count(), 2);
    EXPECT_EQ(camps().GetCityByMapId(10)->szCityName, "洛陽") << "the first of a map";
    EXPECT_FALSE(camps().GetCityByMapId(12));
    EXPECT_FALSE(camps().mDicCityData[2]->IsOpen()) << "open, but with no time frame";
    // City 3 has a time frame but its Open cell is 0; a city needs both to be open.
    EXPECT_FALSE(camps().mDicCityData[3]->IsOpen());

    camps().OnLoadConfig("Civilization", Camp("CivilizationLevel|Name|DevelopmentNum", "1|草創|3\n2|興盛|5\n"));
    EXPECT_EQ(camps().GetCivilization(2)->mName, "興盛");
    // The development number must match exactly: 3 finds level 1, while 4, lying between the rows
    // for 3 and 5, finds nothing.
    EXPECT_EQ(camps().GetCivilizationByDevNum(3)->nLevel, 1);
    EXPECT_FALSE(camps().GetCivilizationByDevNum(4));

    camps().OnLoadConfig("Policy", Camp("PolicyID|Level|MaterialItem|NeedTechnology|SelfOrEnemy|DonationAwardForOne",
                                        "5|1|1,2,3,4,6|7,1;8,2|0|2,10\n5|2||7,2|1|\n4|1||||\n"));
    // Policy 5 has two level rows but is listed once, and the ids keep the order of their first
    // rows.
    EXPECT_THAT(camps().lisPolicyId, ElementsAre(5, 4));
    const Ref<PolicyInfo> policy = camps().GetPolicyInfo(5, 1);
    ASSERT_TRUE(policy);
    EXPECT_EQ(policy->mIndex, CommonMaterialData(1, 2, 3, 4, 6));
    EXPECT_THAT(policy->mNeedTechnologyList, ElementsAre(Vector2(7, 1), Vector2(8, 2)));
    // A SelfOrEnemy cell of 0 reads as self, and 1 as not self.
    EXPECT_TRUE(policy->isSelf);
    EXPECT_FALSE(camps().GetPolicyInfo(5, 2)->isSelf);
    EXPECT_FALSE(camps().GetPolicyInfo(5, 3));

    camps().OnLoadConfig("Technology", Camp("TechnologyID|Level|szMagicAttributeName|nValue1|nValue2|LearnCost",
                                            "7|1|no_such_attribute|5||2,3;4,5\n7|2|||9|\n8|1||||\n"));
    EXPECT_THAT(camps().AllTechnologyID, ElementsAre(7, 8));
    const Ref<TechnologyInfo> technology = camps().GetTechnology(7, 1);
    ASSERT_TRUE(technology);
    EXPECT_EQ(Underlying(technology->mMagic.attribType), 0) << "an attribute the table does not know";
    // An empty nValue2 cell and the absent third value column both leave -1.
    EXPECT_EQ(technology->mMagic.value, (std::array{5, -1, -1}));
    EXPECT_EQ(technology->mLearnCost.Count(), 2);
    camps().OnLoadConfig("TechnologyZone", Camp("Id", "1\n"));
}

TEST_F(CampDataTest, ABadCellOrARepeatedKeyEndsTheTable) {
    // The fixture already loaded an office 1, so a load has to drop the old rows first; otherwise
    // the first row here would already be a repeated key.
    EXPECT_ANY_THROW(camps().OnLoadConfig("PositionConfig", Camp("nPosition|PosName", "1|甲\n1|乙\n")));
    EXPECT_EQ(camps().GetCampPosSet(1)->szName, "甲") << "the rows before stay";
    EXPECT_ANY_THROW(camps().OnLoadConfig("GroupTransportMapConfig",
                                          Camp("nItemIndex|nSelfCampId|tbMapCampIds|tbMapType", "1|1|1|a\n1|1||a\n")));
    // One row means that the fixture's two rows are gone and that only the row before the failing
    // one was kept.
    EXPECT_EQ(camps().mTransportMapData.Count(), 1);
    // A part that is no number fails the load inside a list cell, as "x" does here, and in a plain
    // number cell, as "one" does below.
    EXPECT_ANY_THROW(camps().OnLoadConfig("DonateConfig", Camp("nCount|tbCurrency", "1|2,x\n")));
    EXPECT_ANY_THROW(camps().OnLoadConfig("cityconfig", Camp("ID|nCamp", "1|one\n")));
}

}  // namespace
