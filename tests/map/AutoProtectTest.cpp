/*
 * Checks that the player follows the NPC he is guarding, by placing the NPC, ticking the protector
 * once and reading the goal it gives to the walker. A walk needs the login, a running automatic
 * task and a guarded NPC in the world, and the fixture sets up the three of them. The goal lives
 * in the AutoPathManager, so it has to be cleared before a second tick can prove anything.
 */
#include "map/LevelManager.h"
#include "map/autoplay/AutoFightManager.h"
#include "map/autoplay/AutoPathManager.h"
#include "map/autoplay/AutoProtectManager.h"
#include "map/autoplay/AutoTaskManager.h"
#include "support/game/WorldTest.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace {

constexpr uint32_t kGuarded = 20;
constexpr int32_t kVillage = 1;
/// A link that the link handling does not know, so that the automatic task only has to run.
const AutoTaskInfo kAnyQuest("[nowhere=1]", "", 40, 1);

class AutoProtectTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        me = world->AddOwnPlayer();
        guarded = world->Add(kGuarded, Breed::Merchant, kSquare);
        LevelManager::Instance().currentMapId = kVillage;
        Player::me()->protectNPC = kGuarded;
        AutoTaskManager::Instance().StartTask(kAnyQuest, false);
        protector.OnLoginEnd();
    }

    /// Puts the guarded NPC this far east of the player, facing east, on open ground.
    void StandAhead(float distance) {
        guarded->SetPosition(me->GetPosition() + Vector3(distance, 0, 0));
        // A turn of 90 degrees faces the NPC along +x, away from the player, so the place behind
        // it lies on the player's side.
        guarded->SetDirection(FromEuler({0, 90, 0}));
        RunFrames();
    }

    const MapPos& goal() const { return AutoPathManager::Instance().gotoPos(); }

    AutoProtectManager& protector = AutoProtectManager::Instance();
    Ref<Npc> me;
    Ref<Npc> guarded;
};

}  // namespace

TEST_F(AutoProtectTest, FollowsToThreeUnitsBehindAnNpcThatIsFartherThanSeven) {
    // Exactly at the limit the player stays where he is; the distance has to be greater.
    StandAhead(AutoProtectManager::FOLLOW_DISTANCE);
    protector.LogicUpdate();
    EXPECT_TRUE(goal().IsEmpty()) << "close enough";

    AutoFightManager::Instance().autoFight = true;
    StandAhead(8);
    protector.LogicUpdate();
    // At 8 units the goal lies 8 - 3 = 5 units ahead of the player.
    const Vector3 behind = guarded->GetPosition() - Vector3(3, 0, 0);
    EXPECT_EQ(goal().mapId, kVillage);
    EXPECT_NEAR(goal().posX, behind.x, 0.5f);
    EXPECT_NEAR(goal().posY, behind.z, 0.5f);
    EXPECT_FALSE(AutoFightManager::Instance().autoFight) << "the walk ends the automatic fight";
}

TEST_F(AutoProtectTest, NeedsTheLoginTheAutomaticTaskAndSomeoneInTheWorldToProtect) {
    StandAhead(12);
    // Clears the old goal first, so a goal that is there after the tick was set by that tick.
    const auto walks = [&] {
        AutoPathManager::Instance().OnStop("User");
        protector.LogicUpdate();
        return !goal().IsEmpty();
    };
    EXPECT_TRUE(walks());
    Player::me()->protectNPC = 0;
    EXPECT_FALSE(walks()) << "no one to protect";
    Player::me()->protectNPC = kGuarded + 1;
    EXPECT_FALSE(walks()) << "one who is not in the world";
    // Each condition is restored before the next one is taken away, so a refusal has a single
    // cause.
    Player::me()->protectNPC = kGuarded;
    AutoTaskManager::Instance().StopTask(false);
    EXPECT_FALSE(walks()) << "without the automatic task";
    AutoTaskManager::Instance().StartTask(kAnyQuest, false);
    protector.OnLogout();
    EXPECT_FALSE(walks()) << "after the logout";
    // Even the guarded NPC itself is turned down here, as the protector no longer works after the
    // logout.
    EXPECT_FALSE(protector.FiltEnemy(guarded));
}
