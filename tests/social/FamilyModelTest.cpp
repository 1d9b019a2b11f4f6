/*
 * Checks the family model, the member sorters and the building and reward tables, all without
 * scripts or windows. Family and sorter tests build their members in memory. Table tests pass rows
 * through OnLoadConfig, where the table's name decides how the text is read, and then query the
 * same settings object. Order matters there: a building's level table has to be loaded before the
 * tables that add details to it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/Text.h"
#include "social/family/Family.h"
#include "social/family/FamilyMemberSort.h"
#include "social/family/FamilySettingMgr.h"

namespace {

using testing::ElementsAre;
using Order = TempSortClass::ClientSortBase::SortOrder;

// A regular member of level 10 who is online, unless told otherwise, so that a test names just
// what its order depends on.
Ref<FamilyMember> Member(int32_t id, FamilyPosition position, int32_t online = 1, int32_t level = 10,
                         int32_t contribution = 0, int32_t logout = 0) {
    const Ref<FamilyMember> member = New<FamilyMember>(id);
    member->Position = position;
    member->Online = online;
    member->Level = level;
    member->WeeklyContribution = contribution;
    member->LastLogoutTime = logout;
    return member;
}

// Takes the list by value, so one list can be sorted by several sorters in turn, each starting
// from the same order.
std::vector<int32_t> Sorted(List<Ref<FamilyMember>> members, const TempSortClass::KTMemberSortBase& sorter) {
    members.Sort([&](const Ref<FamilyMember>& x, const Ref<FamilyMember>& y) { return sorter.Before(x, y); });
    std::vector<int32_t> ids;
    for (const Ref<FamilyMember>& member : members) ids.push_back(member->Id);
    return ids;
}

/// A table's text from rows of cells.
Bytes Table(std::initializer_list<std::string> rows) {
    std::string text;
    for (const std::string& row : rows) text += row + "\n";
    return ToBytes(text);
}

TEST(FamilyModelTest, MembersResetAndViceCaptains) {
    Family family;
    EXPECT_THAT(family.BuildingLv, ElementsAre(0, 0, 0, 0, 0, 0));
    family.SetNameOnly("青雲閣");
    family.Captain = 4;
    family.Id = 9;
    family.AddMember(4)->Position = FamilyPosition::Captain;
    for (const int32_t id : {7, 8, 9}) family.AddMember(id)->Position = FamilyPosition::ViceCaptain;
    // Adding an id twice keeps one member: the count stays at 4 and 7 keeps its place.
    family.AddMember(7);
    EXPECT_EQ(family.GetMemberCount(), 4);
    EXPECT_THAT(family.GetMemberIdLst(), ElementsAre(4, 7, 8, 9));
    // Three members hold the position, but the result has room for the first two.
    EXPECT_THAT(family.ViceCaptain(), ElementsAre(7, 8)) << "two slots";
    EXPECT_TRUE(family.DelMember(8));
    EXPECT_FALSE(family.DelMember(8));
    EXPECT_THAT(family.GetMemberIdLst(), ElementsAre(4, 7, 9));
    EXPECT_EQ(family.GetMemberByName("nobody"), nullptr);

    // Members, id and version go back to their starting values, while name and captain stay. The
    // buildings go to level 1, not to the 0 of a newly made family.
    family.Reset();
    EXPECT_THAT(family.BuildingLv, ElementsAre(1, 1, 1, 1, 1, 1));
    EXPECT_EQ(family.Level(), 1);
    EXPECT_EQ(family.GetMemberCount(), 0);
    EXPECT_EQ(family.DataVersion, -1);
    EXPECT_EQ(family.Id, 0u);
    EXPECT_EQ(family.Name(), "青雲閣");
    EXPECT_EQ(family.Captain, 4);
}

TEST(FamilyModelTest, SortersWalkTheirChains) {
    const List<Ref<FamilyMember>> members = {
        Member(1, FamilyPosition::Regular, 1, 30), Member(2, FamilyPosition::Captain, 0, 10),
        Member(3, FamilyPosition::ViceCaptain, 1, 20), Member(4, FamilyPosition::Regular, 0, 40, 0, 500),
        Member(5, FamilyPosition::Regular, 0, 5, 0, 900)};
    using namespace TempSortClass;
    // Position decides first. Among the regular members, 1 (level 30, online) comes before 4
    // (level 40, offline), so level is not the next thing compared.
    EXPECT_THAT(Sorted(members, FamilyMemberSortByFigure(Order::Down)), ElementsAre(2, 3, 1, 4, 5));
    EXPECT_THAT(Sorted(members, FamilyMemberSortByFigure(Order::Up)), ElementsAre(5, 4, 1, 3, 2));
    EXPECT_THAT(Sorted(members, FamilyMemberSortByLevel(Order::Down)), ElementsAre(4, 1, 3, 2, 5));
    // Online first under Down, then the later logout.
    EXPECT_THAT(Sorted(members, FamilyMemberSortByOnline(Order::Down)), ElementsAre(3, 1, 5, 4, 2));
    EXPECT_THAT(Sorted(members, FamilyMemberSortByOnline(Order::Up)), ElementsAre(2, 4, 5, 1, 3));
    EXPECT_THAT(Sorted(members, FamilyMemberSortByOffer()), ElementsAre(1, 2, 3, 4, 5));

    // The two differ in nothing but their id, and that is no tie-breaker: they compare equal in
    // both directions. A missing member compares equal too.
    const Ref<FamilyMember> a = Member(6, FamilyPosition::Regular, 1, 10, 3);
    const Ref<FamilyMember> b = Member(7, FamilyPosition::Regular, 1, 10, 3);
    for (const Order order : {Order::Up, Order::Down}) {
        EXPECT_EQ(FamilyMemberSortByFigure(order).Compare(a, b), 0);
        EXPECT_EQ(FamilyMemberSortvitality(order).Compare(a, b), 0);
        EXPECT_EQ(FamilyMemberSortByLevel(order).Compare(a, nullptr), 0);
    }
}

// Each test gets new settings, so a table loaded by one is not there for the next.
class FamilyTablesTest : public testing::Test {
protected:
    void Load(std::string_view name, std::initializer_list<std::string> rows) {
        settings.OnLoadConfig(name, Table(rows));
    }

    FamilySettingMgr settings;
};

TEST_F(FamilyTablesTest, LevelTablesAndTheHallsGroups) {
    // The rows are out of order on purpose. MaxLevel is the highest level and not the last one
    // read, while the dictionary keeps the order of the rows, 1, 3, 2.
    Load("HallLevel", {"nLevel\tnMoneyNeed\tnWoodNeed\tnBankLevelRequire\tszDesc", "1\t0\t0\t0\t一",
                       "3\t900\t30\t2\t三", "2\t500\t20\t1\t二"});
    const Ref<FamilyHallSettingData> hall = settings.GetBaseBuildingSetting(0)->ToHall();
    ASSERT_TRUE(hall);
    EXPECT_EQ(hall->GetGroupMinOpenLevel(2), 0) << "before the member table";
    EXPECT_EQ(hall->MaxLevel, 3);
    EXPECT_THAT(hall->mUpgradeDataDict.Keys(), ElementsAre(1, 3, 2));
    EXPECT_EQ(hall->GetUpgradeData(3)->requireLevels[1], 2);
    EXPECT_EQ(hall->GetDesc(2), "二");
    EXPECT_EQ(hall->GetUpgradeData(4), nullptr);
    // A building converts to its own kind; asking for another gives null.
    EXPECT_EQ(settings.GetBaseBuildingSetting(0)->ToBank(), nullptr);

    // Adds to the hall fetched above, so the reference taken before this load sees the new rows.
    // Each group gets the lowest level that opens it: group 1 is open at 4 and at 2, which gives 2
    // although 4 is read first.
    Load("HallMember", {"nLevel\tnMaxMemberCount\tbGroupState1\tbGroupState2\tbGroupState3\tbGroupState4",
                        "1\t20\t1\t0\t0\t0", "4\t50\t1\t1\t1\t0", "2\t30\t1\t\t0\t0"});
    EXPECT_EQ(hall->GetGroupMinOpenLevel(0), 1);
    EXPECT_EQ(hall->GetGroupMinOpenLevel(1), 2) << "an empty cell opens";
    EXPECT_EQ(hall->GetGroupMinOpenLevel(2), 4);
    EXPECT_EQ(hall->GetGroupMinOpenLevel(3), FamilyHallSettingData::kNeverOpen);
    EXPECT_EQ(hall->GetHallData(4)->maxMemberCnt, 50);

    // A detail table before its building's levels is refused.
    EXPECT_THROW(Load("BankBonus", {"nLevel", "1"}), StateError);
    // A table name the settings do not know is passed over without an error. The count shows that
    // the refused bank table left no building behind either.
    Load("nothing", {"nLevel", "1"});
    EXPECT_EQ(settings.GetBuildSettingCount(), 1);
}

TEST_F(FamilyTablesTest, SkillsAndTheirCostItems) {
    Load("MilitaryHouseLevel", {"nLevel", "1"});
    // Skill 5 has two levels but is listed once. An item index of three numbers leaves that level
    // without a cost item and does not stop the load.
    Load("MilitaryHouseSkillSetting", {"nMilitaryHouseSkillId\tnSkillLevel\tnMilitaryHouseSkillType\tszItemIndex",
                                       "5\t1\t2\t17,1,1,1", "5\t2\t2\t17,1,1", "6\t1\t2\t"});
    const Ref<FamilyMilitarySettingData> military = settings.GetBaseBuildingSetting(4)->ToFamilyMilitary();
    EXPECT_THAT(military->GetAllSkillIds(), ElementsAre(5, 6));
    EXPECT_THAT(*military->GetSkillDataListByType(2), ElementsAre(5, 6));
    // The lookup is made on the class, not on an object, so the skill rows are shared and not tied
    // to this test's settings.
    EXPECT_EQ(FamilyMilitarySettingData::GetSkillData(5, 1)->costItem, (ItemIndex{17, 1, 1, 1}));
    EXPECT_FALSE(FamilyMilitarySettingData::GetSkillData(5, 2)->costItem.has_value());
    EXPECT_EQ(FamilyMilitarySettingData::GetSkillData(5, 9), nullptr);
    // Loading the rows does not set a maximum; it is -1 until one is cached, and a lower value
    // cached later does not bring it down.
    EXPECT_EQ(military->GetSkillMaxLevel(5), -1);
    military->CachedMaxLevel(5, 3);
    military->CachedMaxLevel(5, 2);
    EXPECT_EQ(military->GetSkillMaxLevel(5), 3);
}

TEST_F(FamilyTablesTest, RewardStepsTheRuleAndColours) {
    // The rows are sorted by points, giving 0, 100, 300. The empty piece between the two
    // semicolons makes no reward.
    Load("familybattleawardshow", {"point\taward", "300\t17,1,1,1,5;;18,1,1,1,2", "0\t", "100\t17,1,1,1,1"});
    // The step is the highest one not above the points, so 299 still gets 100 and 1000 stays at
    // 300.
    const auto step = [&](int32_t points) { return settings.GetCurBattleShowInfo(points)->nPoint; };
    EXPECT_EQ(step(50), 0);
    EXPECT_EQ(step(100), 100);
    EXPECT_EQ(step(299), 100);
    EXPECT_EQ(step(1000), 300);
    EXPECT_EQ(settings.GetBattleShowList()[2]->rewardList.Count(), 2);
    EXPECT_EQ(settings.GetRewardIndex(settings.GetBattleShowList()[1]), 1);

    FamilySettingMgr later;
    later.OnLoadConfig("familybattleawardshow", Table({"point\taward", "300\t", "100\t"}));
    // Points below the lowest step get that step all the same; without steps there is nothing to
    // return.
    EXPECT_EQ(later.GetCurBattleShowInfo(50)->nPoint, 100);
    EXPECT_EQ(FamilySettingMgr().GetCurBattleShowInfo(50), nullptr);

    // Each row overwrites the one before, empty cells included: the time ends at -1 and not at the
    // 5 of the first row. A column that is absent gives -1 as well.
    Load("familyTrasmitExperience", {"TransmitLevel\tTransmitTime", "30\t5", "40\t"});
    EXPECT_EQ(settings.mFamilyTransmitInfo.mTransmitLevel, 40);
    EXPECT_EQ(settings.mFamilyTransmitInfo.mTransmitTime, -1);
    EXPECT_EQ(settings.mFamilyTransmitInfo.mLevelDifference, -1);

    // Channels are given as 0 to 255 and stored as fractions, with alpha 1. Empty text gives a
    // colour whose blue is full, but two numbers in place of three throw.
    const Color orange = FamilySettingMgr::SwitchStringToColor("255,128,0");
    EXPECT_FLOAT_EQ(orange.g, 128.0f / 255);
    EXPECT_FLOAT_EQ(orange.a, 1);
    EXPECT_FLOAT_EQ(FamilySettingMgr::SwitchStringToColor("").b, 1);
    EXPECT_THROW(FamilySettingMgr::SwitchStringToColor("1,2"), FormatError);
    EXPECT_THAT(FamilySettingMgr::GetCityIDS("3,5"), ElementsAre(3, 5));
    EXPECT_TRUE(FamilySettingMgr::GetCityIDS("").IsEmpty());
}

TEST_F(FamilyTablesTest, RepeatedKeysStopTheirTables) {
    // The row of dashes is skipped as a second heading. The second row with id 1 throws, so id 2
    // after it is never read and its item is looked up as 0, while the first row of id 1 stays.
    EXPECT_THROW(Load("family_wine",
                      {"WineId\tGdpl\tPrice", "-\t-\t-", "1\t17,1,1,1\t4,20", "1\t18,1,1,1\t4,5", "2\t18,1,2,1\t4,5"}),
                 KeyError);
    EXPECT_EQ(settings.mDicWineInfo.Count(), 1);
    EXPECT_EQ(settings.GetWineInfoId(ItemIndex{17, 1, 1, 1}), 1);
    EXPECT_EQ(settings.GetWineInfoId(ItemIndex{18, 1, 2, 1}), 0);
    EXPECT_THROW(Load("familybuilding", {"nIndex\tszName", "-\t-", "0\t議事廳", "0\t又一個"}), KeyError);
    // Here too the entry read before the repeated key is kept.
    EXPECT_EQ(settings.mDicBuildName[0]->szName, "議事廳");
}

}  // namespace
