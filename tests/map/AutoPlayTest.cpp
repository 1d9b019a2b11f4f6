/*
 * Drives the walking, gathering and battle managers by direct calls, without windows. The tests
 * call LogicUpdate themselves and move the clock, the frame count or the player's branch between
 * calls, which makes the timing exact. Gathering shows its choice through the walker, whose
 * isAutoPath and goal the tests read. The managers are singletons that keep their state between
 * calls, so a test that runs in rounds has to put them back.
 */
#include "core/managers/GameManagers.h"
#include "engine/storage/Preferences.h"
#include "map/LevelManager.h"
#include "map/MapManager.h"
#include "map/MapPos.h"
#include "map/autoplay/AutoCollectManager.h"
#include "map/autoplay/AutoFightManager.h"
#include "map/autoplay/AutoPathManager.h"
#include "support/game/WorldTest.h"
#include "world/player/Player.h"

namespace {

using Target = AutoPathCallBack::eAutoPathTargetType;

constexpr int32_t kVillage = 1;

/// What a player cannot bring about by himself: requests that no window makes twice, and the loops' own timing.
class AutoPlayTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        me = world->AddOwnPlayer();
        LevelManager::Instance().currentMapId = kVillage;
        me->doing = NPC_DOING::do_stand;
    }

    // The callback does nothing. What matters is the target type, one of the things by which the
    // walker tells two requests for the same place apart.
    static Ref<AutoPathCallBack> EndingIn(Target target) {
        return New<AutoPathCallBack>([](int32_t) {}, 0, target);
    }

    // The posY of a MapPos is the second ground coordinate, which is z in the world.
    Vector2 Goal() const {
        const MapPos& goal = walker.gotoPos();
        return {goal.posX, goal.posY};
    }

    AutoPathManager& walker = AutoPathManager::Instance();
    Ref<Npc> me;
};

TEST_F(AutoPlayTest, AWalkToWhereTheRunningOneGoesIsRefusedUnlessItEndsInAnotherWay) {
    const MapPos field = MapPos().SetValue(kVillage, 40, 50);
    // The last argument turns on the check against the running walk. With it, the same place and
    // the same kind of end are refused; another kind of end replaces the walk.
    ASSERT_TRUE(walker.GotoPos(field, EndingIn(Target::pos), true));
    ASSERT_TRUE(walker.isAutoPath);
    EXPECT_FALSE(walker.GotoPos(field, EndingIn(Target::pos), true));
    EXPECT_TRUE(walker.isAutoPath) << "the running walk goes on";
    EXPECT_TRUE(walker.GotoPos(field, EndingIn(Target::npc), true));
    EXPECT_TRUE(walker.GotoPos(field, EndingIn(Target::npc), false)) << "without the check";
    EXPECT_TRUE(walker.isAutoPath);
}

TEST_F(AutoPlayTest, AWalkToAnotherBranchEndsOnlyOnceTheServerHasMovedThePlayerThere) {
    constexpr int32_t kOtherBranch = 9;
    int32_t arrivals = 0;
    const Vector2 here(me->GetPosition().x, me->GetPosition().z);
    // The goal is the spot where the player already stands, so the branch is the only thing left
    // to wait for.
    walker.GotoPos(MapPos().SetValue(kVillage, here.x, here.y, kOtherBranch),
                   New<AutoPathCallBack>([&](int32_t) { ++arrivals; }, 0), true);
    for (int32_t tick = 0; tick < 3; ++tick) walker.LogicUpdate();
    EXPECT_EQ(arrivals, 0);
    EXPECT_TRUE(walker.isAutoPath) << "it asks again while the player stands on the wrong branch";

    // Stands in for the server's move. Two ticks follow and the count stays at 1, so the end is
    // reported once.
    LevelManager::Instance().currentServerId = kOtherBranch;
    walker.LogicUpdate();
    walker.LogicUpdate();
    EXPECT_EQ(arrivals, 1);
    EXPECT_FALSE(walker.isAutoPath);
}

TEST_F(AutoPlayTest, AWalkIntoAnotherCampsMapGoesByTheOwnCampsCarriageAndKeepsItsEndUntilTheCrossing) {
    constexpr int32_t kForest = 2;
    MapManager& maps = MapManager::Instance();
    // Makes the forest the other camp's map. The table then gives camp 1 its carriage at (40,40)
    // on the village map, which becomes the first goal while the forest is kept for later.
    maps.GetMapSettingInfo(kForest)->nCampId = 2;
    maps.OnLoadConfig("chuansongnpc", AsBytes("nCampId\tnMapId\tnX\tnY\n1\t1\t40\t40\n"));
    me->camp = 1;
    ASSERT_TRUE(walker.GotoPos(MapPos().SetValue(kForest, 40, 20), EndingIn(Target::pos), true));
    EXPECT_EQ(walker.gotoPos().mapId, kVillage);
    EXPECT_EQ(Goal(), Vector2(40, 40));
    EXPECT_FALSE(walker.isGoToSelfCamp()) << "the forest is kept, and it is the other camp's";
    EXPECT_FALSE(walker.GotoPos(MapPos().SetValue(kForest, 40, 20), EndingIn(Target::npc), true))
        << "the kept end is where it already goes";

    // The crossing makes the kept goal due. The logout drops it, and so the request that was
    // refused above is accepted again.
    AutoPathManager::CBToOtherCamp(2);
    EXPECT_TRUE(walker.NeedPathToCachePos);
    walker.OnLogout();
    EXPECT_FALSE(walker.NeedPathToCachePos);
    EXPECT_TRUE(walker.GotoPos(MapPos().SetValue(kForest, 40, 20), EndingIn(Target::npc), true));
}

TEST_F(AutoPlayTest, GatheringGoesToTheNearestPointAndPicksAgainOnlyAfterSixSeconds) {
    constexpr int32_t kNearest = 2;
    // 108 ticks for six seconds are 18 ticks a second.
    constexpr uint32_t kTicksBetweenPicks = 108;
    constexpr Vector2 kNear = kSquare + Vector2(0, 6), kFar = kSquare + Vector2(10, 0);
    // The farther herb, 10 units away against 6, is added first, so a choice by order of arrival
    // would fail the test.
    world->Add(50, Breed::Herb, kFar);
    world->Add(51, Breed::Herb, kNear);
    AutoCollectManager& gatherer = AutoCollectManager::Instance();
    gatherer.StartCollect(kNearest);
    gatherer.LogicUpdate();
    ASSERT_TRUE(walker.isAutoPath);
    EXPECT_LT(glm::distance(Goal(), kNear), 2) << "within talking distance of the nearer point";
    EXPECT_GT(glm::distance(Goal(), kFar), 8);

    // Ending the walk by hand lets isAutoPath show whether a new pick was made. One tick short of
    // the interval nothing happens, and the next tick starts a walk.
    walker.StopGoto("User");
    GameManagers::gameFrameCount += kTicksBetweenPicks - 1;
    gatherer.LogicUpdate();
    EXPECT_FALSE(walker.isAutoPath);
    ++GameManagers::gameFrameCount;
    gatherer.LogicUpdate();
    EXPECT_TRUE(walker.isAutoPath);

    walker.StopGoto("User");
    gatherer.StopCollect();
    // The full interval passes, so the only thing that can hold back a pick is the stop itself.
    GameManagers::gameFrameCount += kTicksBetweenPicks;
    gatherer.LogicUpdate();
    EXPECT_FALSE(walker.isAutoPath) << "stopped, it picks nothing";
}

TEST_F(AutoPlayTest, APausedBattleResumesOnlyForTheRoleThatPausedIt) {
    AutoFightManager& battle = AutoFightManager::Instance();
    for (const bool playedAgain : {false, true}) {
        battle.OnLoginEnd();
        battle.StartFight();
        battle.StopFightForSeconds(1);
        ASSERT_FALSE(battle.autoFight);
        // The second round logs out and in again during the pause. The logout forgets the planned
        // resumption, so the fight stays off although the second has passed.
        if (playedAgain) {
            battle.OnLogout();
            battle.OnLoginEnd();
        }
        RunSeconds(1.5);
        battle.LogicUpdate();
        EXPECT_EQ(battle.autoFight, !playedAgain) << (playedAgain ? "after a new login" : "in the same game");
        // Ends the fight that the first round resumed, so that the second begins from rest.
        battle.StopFight(true, false);
    }
}

TEST_F(AutoPlayTest, TheSlotChoiceIsKeptAsSevenFlagsOfWhichOnlyOnesAreOn) {
    const std::string key = "AutoFightPlayerData" + Player::me()->GetGuidString();
    // Five fields, the last of them no number. The missing two and the "x" are all saved as 0, and
    // the key holds the role's id, so each role has its own choice.
    Preferences::SetString(key, "1$0$0$1$x");
    AutoFightManager::InitSkillList();
    AutoFightManager::SaveSkillList();
    EXPECT_EQ(Preferences::GetString(key), "1$0$0$1$0$0$0");
}

}  // namespace
