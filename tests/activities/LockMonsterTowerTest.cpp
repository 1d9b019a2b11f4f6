/*
 * Loads the tower's awards, rooms and constants from small tables and checks the lookups by room
 * level, the choice of the award to show and the requests sent to the server. The settings are a
 * singleton, so SetUp reloads the awards and rooms for each test. Whether an award is ready or
 * taken is not part of the tables: it lives in the player's task values, which the helper Award
 * writes.
 */
#include "activities/tower/LockMonsterTowerSetting.h"
#include "engine/bundle/TextAsset.h"
#include "items/ItemTestTables.h"
#include "support/game/AssetLayers.h"
#include "support/game/WireTest.h"
#include "tasks/TaskManager.h"
#include "tasks/TaskSetting.h"
#include "world/player/Player.h"

namespace {

using nlohmann::json;
using testing::ElementsAre;
using testing::IsEmpty;

/// Award 3 needs room 5 and has no paid award; awards 1 and 4 pay the same item.
constexpr std::string_view kAwards =
    "nAwardId|nRoomLevel|FreeAwardItems|MoneyAwardItems\n"
    "1|1|17,1,1,1,2|18,1,1,1,3\n"
    "2|3|17,1,1,1,3|18,1,2,1,1\n"
    "3|5|17,1,1,1,5|\n"
    "4|7||18,1,1,1,4\n";
/// The second row describes the columns; its room is never read.
constexpr std::string_view kRooms =
    "RoomLevel|RecommedFightPower|NpcId|NpcLevel|NeedLevel|DailyAward|FirstAward\n"
    "9|推薦|首領|等級|需要|每日|首通\n"
    "1|100|102|3|1|17,1,1,1,1|18,1,1,1,2\n"
    "2|200|103|5|||\n";

class LockMonsterTowerTest : public WithAssets<WireTest> {
protected:
    void SetUp() override {
        WithAssets<WireTest>::SetUp();
        TaskManager::Instance().taskSetting->LoadTaskDef(
            OpenBundle("settings")->Load<TextAsset>("task_def")->Content());
        tower.LoadDailyConfig("lockmonstertoweraward", TableOf(kAwards));
        tower.LoadMissionConfig("lockmonstertowerroom", TableOf(kRooms));
    }

    /// The free (or paid) award's state of that award row.
    static void Award(int32_t id, bool paid, int32_t state) {
        // Each award row owns two neighbouring slots, the free one at 2 * id + 1 and the paid one
        // at 2 * id + 2. Award 3 uses 7 and 8, and award 4 starts at 9, so rows do not overlap.
        // State 1 means ready to take; 2 and 3 both count as taken.
        Player::me()->SetTaskValueEx(LockMonsterTowerMgr::TaskGroupId2 << 16 | (2 * id + (paid ? 2 : 1)), state, false);
    }
    static std::vector<int32_t> Ids(const List<Ref<LockMonsterDaily>>& rows) {
        std::vector<int32_t> ids;
        for (const Ref<LockMonsterDaily>& row : rows) ids.push_back(row->nId);
        return ids;
    }
    // Turns a missing row into 0, an id the table does not use, so that a failed lookup shows up
    // as a plain mismatch.
    static int32_t IdOf(const Ref<LockMonsterDaily>& row) { return row ? row->nId : 0; }

    LockMonsterTowerSetting& tower = LockMonsterTowerSetting::Instance();
};

}  // namespace

TEST_F(LockMonsterTowerTest, RoomsStartOnTheThirdRowAndEmptyAwardsAreNone) {
    EXPECT_FALSE(tower.GetMissionInfo(9));
    const Ref<LockMonsterMissionInfo> first = tower.GetMissionInfo(1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->nFightPower, 100);
    EXPECT_EQ(first->nBossId, 102);
    EXPECT_EQ(first->nBossLevel, 3);
    EXPECT_EQ(first->nNeedLevel, 1);
    // The last number of an item is its count, the four before it name the item.
    EXPECT_THAT(*first->rewardList, ElementsAre(CommonMaterialData{17, 1, 1, 1, 1}));
    EXPECT_THAT(*first->firstRewardList, ElementsAre(CommonMaterialData{18, 1, 1, 1, 2}));
    // An empty award cell of a room gives null rather than an empty list, and an empty number
    // gives 0. The paid list of a daily award differs: it exists and is empty.
    EXPECT_FALSE(tower.GetMissionInfo(2)->rewardList);
    EXPECT_FALSE(tower.GetMissionInfo(2)->firstRewardList);
    EXPECT_EQ(tower.GetMissionInfo(2)->nNeedLevel, 0);
}

TEST_F(LockMonsterTowerTest, PaidAwardsAreMergedByItemInTableOrder) {
    // Awards 1 and 4 pay 3 and 4 of the same item, which merge into 7 at the place of the first.
    EXPECT_THAT(tower.GetLockMonsterDailyInfoList(),
                ElementsAre(CommonMaterialData{18, 1, 1, 1, 7}, CommonMaterialData{18, 1, 2, 1, 1}));
    EXPECT_THAT(tower.GetAllDailyInfo().Keys(), ElementsAre(1, 2, 3, 4));
    EXPECT_TRUE(tower.GetAllDailyInfo()[3]->moneyRewardList.IsEmpty());

    // The walk stops at the first paid row beyond the level; a row without a paid award never stops it.
    EXPECT_FALSE(tower.GetTotalAwardByLevel(0)) << "none, not an empty list";
    // The level itself is included: rows for rooms 1 and 3 count, the row for room 7 does not.
    EXPECT_THAT(*tower.GetTotalAwardByLevel(3),
                ElementsAre(CommonMaterialData{18, 1, 1, 1, 3}, CommonMaterialData{18, 1, 2, 1, 1}));
    // Row 3 has no paid award and is passed over, so row 4 still adds its 4 to the 3 of row 1.
    EXPECT_THAT(*tower.GetTotalAwardByLevel(7),
                ElementsAre(CommonMaterialData{18, 1, 1, 1, 7}, CommonMaterialData{18, 1, 2, 1, 1}));
    EXPECT_THAT(Ids(tower.GetPreviousInfosByLevel(4)), ElementsAre(1, 2));
    EXPECT_THAT(Ids(tower.GetPreviousInfosByLevel(0)), IsEmpty());
}

TEST_F(LockMonsterTowerTest, TheAwardShownIsTheFirstReachedOneNotYetTaken) {
    EXPECT_EQ(IdOf(tower.GetDailyInfo(4)), 1);
    EXPECT_FALSE(tower.GetFreeAwardState(4));
    Award(1, false, 1);
    EXPECT_TRUE(tower.GetFreeAwardState(4));
    EXPECT_FALSE(tower.GetMoneyAwardState(4));
    // Taking the free award is enough to move on to row 2; the paid award of row 1 was left
    // untouched.
    Award(1, false, 2);
    Award(2, true, 1);
    EXPECT_EQ(IdOf(tower.GetDailyInfo(4)), 2);
    EXPECT_FALSE(tower.GetFreeAwardState(4));
    EXPECT_TRUE(tower.GetMoneyAwardState(4));
    EXPECT_FALSE(tower.GetMoneyAwardState(2)) << "award 2 is beyond room 2";

    // With every reached row taken, the next row beyond the level; none beyond the last.
    Award(2, false, 3);
    EXPECT_EQ(IdOf(tower.GetDailyInfo(4)), 3);
    for (const int32_t id : {3, 4}) Award(id, false, 2);
    EXPECT_FALSE(tower.GetDailyInfo(7));
    // The next row must lie strictly beyond the level: from room 5 it is award 4 at room 7, not
    // award 3 at room 5 itself.
    EXPECT_EQ(IdOf(tower.GetNextDailyInfo(0)), 1);
    EXPECT_EQ(IdOf(tower.GetNextDailyInfo(5)), 4);
}

TEST_F(LockMonsterTowerTest, TheConstantsComeFromTheSecondRowAndAreZeroWithoutIt) {
    tower.LoadMonsterDefine("lockmonsterdefine",
                            TableOf("passneedvip|freepassneedvip|costtype|costNum|npcbuffId\n2|5|2|20|7\n"));
    EXPECT_EQ(tower.mMonsterDefine.nPassNeedVip, 2);
    EXPECT_EQ(tower.mMonsterDefine.nFreeNeedVip, 5);
    EXPECT_EQ(tower.mMonsterDefine.nCostMoneyType, 2);
    EXPECT_EQ(tower.mMonsterDefine.nCostMoneyNum, 20);
    EXPECT_EQ(tower.mMonsterDefine.nBuffId, 7);
    // A table with just its header resets the constants, so the 2 and 7 loaded above do not
    // linger.
    tower.LoadMonsterDefine("lockmonsterdefine", TableOf("passneedvip|freepassneedvip|costtype|costNum|npcbuffId\n"));
    EXPECT_EQ(tower.mMonsterDefine.nPassNeedVip, 0);
    EXPECT_EQ(tower.mMonsterDefine.nBuffId, 0);
}

TEST_F(LockMonsterTowerTest, ABadRowEndsTheTableAndKeepsTheRowsBeforeIt) {
    EXPECT_THROW(tower.LoadDailyConfig("lockmonstertoweraward", TableOf("nAwardId|nRoomLevel\n1|1\n2|x\n3|3\n")),
                 Error);
    // Loading replaces the awards from SetUp instead of adding to them. Row 1 is kept, the x in
    // row 2 throws, and row 3 is not reached.
    EXPECT_THAT(tower.GetAllDailyInfo().Keys(), ElementsAre(1));
    // The dash fills the descriptive row that is skipped; the first 4 is stored before the second
    // one throws.
    EXPECT_THROW(tower.LoadMissionConfig("lockmonstertowerroom", TableOf("RoomLevel\n-\n4\n4\n")), KeyError);
    EXPECT_TRUE(tower.GetMissionInfo(4));
}

TEST_F(LockMonsterTowerTest, TheRequestsCallTheTowersScript) {
    EnterGame();
    LockMonsterTowerMgr::Challenge();
    // The award id is passed on unchanged, without the shift by one that the quiz's boxes have.
    LockMonsterTowerMgr::GetReward(12);
    LockMonsterTowerMgr::DoSweep();
    LockMonsterTowerMgr::Exit();
    // The server receives calls some frames after they are sent, so the test waits for the full
    // number before comparing.
    ASSERT_TRUE(RunUntil([&] { return servers.game.ScriptCalls("RepressionTowerCmd").size() == 4; }));
    EXPECT_THAT(servers.game.ScriptCalls("RepressionTowerCmd"),
                ElementsAre(json::array({"Challenge"}), json::array({"GetLevelAward", 12}), json::array({"Sweep"}),
                            json::array({"Exit"})));
}
