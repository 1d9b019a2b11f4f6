/*
 * Walks the player with held keys and compares the client's position, stats and messages with what
 * the sandbox server received or sent. The first journey goes from the village to the forest, with
 * a level gain on the way, and then changes to a new role to see that nothing of the old one
 * remains. The second drops the connection and switches server, and expects the same player to
 * come out. Positions are in world units on the client and in 128ths of a unit on the server.
 */
#include "actors/GameActor.h"
#include "core/GameUtils.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/renderers/SkinnedRenderer.h"
#include "items/crafting/PlayerRecipe.h"
#include "net/records/ItemRecords.h"
#include "net/records/WorldRecords.h"
#include "proto/ItemEnums.h"
#include "proto/PlayerEnums.h"
#include "sandbox/features/Growth.h"
#include "support/game/ClientTest.h"
#include "world/WorldEvents.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcManager.h"
#include "world/player/Player.h"

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::Ge;
using testing::Le;

class WalkTest : public ClientTest {
protected:
    // The task group and the life skill that are set for one role and read again after the role or
    // the connection has changed.
    static constexpr int32_t kOwnGroup = 4412;
    static constexpr int32_t kHerbalism = 9;

    /// Holds a key until `isDone`, and then lets the player come to rest.
    void Steer(Key key, const std::function<bool()>& isDone) {
        HoldKeyUntil(key, "the end of the walk", isDone);
        // The frames after the release let the run end, so that a place read next no longer
        // changes.
        RunFrames(40);
    }

    // Drops the height: the y of the result is the world's z.
    static Vector2 Place() { return {own()->GetPosition().x, own()->GetPosition().z}; }
    // Moves the role on the server only; whether the client follows is what the test watches. A
    // place of 40, 66 is sent as 5120, 8448.
    void Move(Vector2 place) { servers.game.TheWorld().Place(session(), ToInt(place.x * 128), ToInt(place.y * 128)); }
};

JOURNEY(WalkTest, Walk) {
    EnterWorld();
    RunSeconds(2);
    EXPECT_LT(glm::distance(Place(), Vector2(40, 36)), 0.1f);
    EXPECT_EQ(own()->actor->Owner(), SceneObject::FindWithTag("Player"));
    EXPECT_EQ(own()->currentLife(), 1000);
    EXPECT_TRUE(own()->actor->Owner()->GetComponentInChildren<SkinnedRenderer>());
    TakePicture("walk-1-village");

    // A second's run to the right, and the stop after it.
    servers.game.received.clear();
    const float start = Time::Now();
    Steer(Key::D, [&] { return Time::Now() >= start + 1; });
    EXPECT_EQ(own()->doing, NPC_DOING::do_stand);
    // From 40 to about 46 in one second, so the run covers some six units a second.
    EXPECT_NEAR(Place().x, 46, 1);
    EXPECT_NEAR(Place().y, 36, 0.2f);
    const auto runs = servers.game.Received<NPC_RUN_COMMAND>();
    // The actor reports each frame of its run.
    ASSERT_THAT(runs.size(), AllOf(Ge(45u), Le(60u)));
    EXPECT_EQ(std::pair(runs.back().nOrgX, runs.back().nOrgY), std::pair(0, 0));
    // In 128ths of a unit, 32 allows a quarter of a unit between the last report and the resting
    // place.
    EXPECT_NEAR(runs.back().nMpsX, static_cast<double>(Place().x) * 128, 32);
    EXPECT_NEAR(runs.back().nMpsY, 36 * 128, 26);

    // The server's word counts only when it is far from the client's: down the road to the south of the village,
    // where a place of the square is near enough and the north gate is not.
    Steer(Key::A, [] { return Place().x < 41; });
    Steer(Key::S, [] { return Place().y < 14; });
    // The stop lies below 14 on the north-south axis, so the first order is at least 26 units away
    // and is still ignored, while the second, at 66, is over 52 away and is obeyed.
    const Vector2 stop = Place();
    Move({40, 40});
    RunSeconds(1);
    EXPECT_LT(glm::distance(Place(), stop), 0.1f);
    Move({40, 66});
    Await("the correction", [&] { return glm::distance(Place(), Vector2(40, 66)) < 0.1f; });

    std::vector<int32_t> levels;
    // Added before the experience is granted, since a level gained earlier would go unheard.
    Messenger<int32_t>::AddListener(MessengerKeyDefine::Key_PlayerUpdateLevel,
                                    [&](int32_t level) { levels.push_back(level); });
    // No record of the server names the own role's id to the client, and the host's report of a level waits for one.
    Player::me()->SetRoleId(session().role->id);
    sandbox::GrantExperience(servers.game.TheWorld(), session(), 450);
    Await("the experience", [] { return Player::me()->GetExp() == 50; });
    // One grant crosses two levels, and each is announced in turn. Of the 450 points 50 are left,
    // so the two levels took 400 together.
    EXPECT_THAT(levels, ElementsAre(2, 3));
    EXPECT_EQ(std::pair(Player::me()->GetNextLevelExp(), Player::me()->GetRemainPotential()), std::pair(600L, 10));
    const auto report = nlohmann::json::parse(host->sdk->gameEvents.Last());
    EXPECT_EQ(std::tuple(report["step"], report["roleName"], report["roleLevel"]), std::tuple("LevelUp", "流螢", "3"));

    // Kept to show that the change of map carries the same object over and does not build a new
    // one.
    const Ref<Npc> traveller = own();
    // The key is held until the server's role is on the second map, since the server decides the
    // crossing; the client's own map is awaited after it.
    Steer(Key::W, [&] { return session().role->mapId == 2; });
    AwaitMap(2);
    RunSeconds(2);
    EXPECT_EQ(own(), traveller);
    EXPECT_LT(glm::distance(Place(), Vector2(38, 18)), 1);
    EXPECT_LT(glm::distance(Camera::Main()->GetTransform()->Position(), own()->GetPosition()), 15);
    TakePicture("walk-2-forest");

    // What the server gives this role: a task value, a life skill that the next role is also given, at another
    // level, and battle points.
    sandbox::SetTaskValue(session(), kOwnGroup, 1, 77);
    // Level and progress travel as two messages under the same protocol number, told apart by the
    // sub-protocol given beside it.
    Kprotocol::KLIFESKILL_SETSKILLLEVEL level;
    level.set_skill_id(kHerbalism);
    level.set_level(5);
    session().Send(S2CProto::s2c_lifeskill_extend, {RecipeProtocol::emRecipe_S2C_SETSKILLLEVEL}, level);
    Kprotocol::KLIFESKILL_SETSKILLEXP experience;
    experience.set_skill_id(kHerbalism);
    experience.set_exp(3);
    session().Send(S2CProto::s2c_lifeskill_extend, {RecipeProtocol::emRecipe_S2C_SETSKILLEXP}, experience);
    Kprotocol::NOTIFY_CLIENT ability;
    ability.set_notify_type(Underlying(S2C_NOTIFY_TYPE::enumSNT_CHANGEABILITY));
    ability.set_param(900);
    session().Send(S2CProto::s2c_notify, ability);
    // All three must have arrived before the role is changed, or the checks on the next role would
    // pass with nothing to carry over. The skill is read into the local first, and only then are
    // its fields compared.
    Await("the task value, the skill and the battle points", [] {
        PlayerRecipe::RecipeData herbalism;
        return Player::me()->GetTaskValue(kOwnGroup, 1) == 77 && Player::me()->curBattlePoint == 900 &&
               Player::me()->mRecipe->GetSkillData(kHerbalism, herbalism) && herbalism.skillLevel == 5 &&
               herbalism.skillExp == 3;
    });

    Tap("設定");
    AwaitShown("切換角色");
    Tap("切換角色");
    AwaitState("ChooseRoleState");
    // Leaving for the role choice must drop the own player, not only hide it.
    EXPECT_FALSE(own());
    ReachRoleWindow();
    Tap("＋ 新的角色");
    CreateRole("孤舟");
    EnterWorld();
    const Player& next = *Player::me();
    // The RoleId of 0 matters: the first role's was set by hand above, and must not stay behind.
    EXPECT_EQ(std::tuple(next.GetPlayerName(), next.GetLevel(), next.GetExp(), next.curBattlePoint, next.RoleId),
              std::tuple("孤舟", 1, 0, 0, 0));
    EXPECT_EQ(next.GetTaskValue(kOwnGroup, 1), 0);
    PlayerRecipe::RecipeData herbalism;
    EXPECT_TRUE(next.mRecipe->GetSkillData(kHerbalism, herbalism));
    // The first role stood at level 5 with 3 points; the new one has the same skill at 1 and 0.
    EXPECT_EQ(std::tuple(herbalism.skillLevel, herbalism.skillExp), std::tuple(1, 0))
        << "the server's, not the last role's";
}

JOURNEY(WalkTest, OwnPlayerComesThroughReconnectionAndServerSwitch) {
    EnterWorld();
    sandbox::SetTaskValue(session(), kOwnGroup, 2, 5);
    // Reads through own() at each call, so that it follows the player even if the object behind it
    // is replaced.
    const auto sheet = [] {
        return std::tuple(own()->runSpeed, own()->currentAddPhysicsDamage, Player::me()->GetMaxMakePoint());
    };
    const auto before = sheet();
    // Counting starts after the entry, so the reconnection must bring the first sync and the
    // server switch the second.
    int32_t sheets = 0;
    Messenger<>::AddListener(MessengerKeyDefine::Key_OnSyncCurPlayer, [&] { ++sheets; });

    servers.game.DropAll();
    Await("the reconnection", [&] { return sheets == 1; });
    AwaitMap(1);
    // Bonuses added again on top of the old ones would show here as higher stats.
    EXPECT_EQ(sheet(), before);

    servers.game.SwitchServer(session());
    Await("the other server", [&] { return sheets == 2; });
    AwaitMap(1);
    EXPECT_EQ(sheet(), before);
    // The server id tells that the switch took place, and the task value that the role's data came
    // with it.
    EXPECT_EQ(std::pair(Player::me()->GetServerId(), Player::me()->GetTaskValue(kOwnGroup, 2)), std::pair(2, 5));
}

}  // namespace
