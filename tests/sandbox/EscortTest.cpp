#include <nlohmann/json.hpp>

#include "core/MessengerKeyDefine.h"
#include "net/DovGameServerProtocolHandler.h"
#include "net/Messages.h"
#include "net/ProtoFactory.h"
#include "proto/PlayerEnums.h"
#include "proto/kprotocol.pb.h"
#include "sandbox/GameServer.h"
#include "sandbox/ScriptValues.h"
#include "sandbox/features/Combat.h"
#include "sandbox/features/Escort.h"
#include "sandbox/features/Population.h"
#include "sandbox/features/Tasks.h"
#include "support/game/WireTest.h"

namespace {

using sandbox::SampleTasks::kPedlarTask;
using testing::ElementsAre;

constexpr uint32_t kVillage = 1;
constexpr uint32_t kForest = 2;
constexpr int32_t kServerUnits = 128;
/// Both in server units: a point of the forest's road, and the village's square.
constexpr glm::ivec2 kInTheForest{40 * kServerUnits, 20 * kServerUnits};
constexpr glm::ivec2 kOnTheSquare{40 * kServerUnits, 36 * kServerUnits};
/// How often the server moves the pedlars on.
constexpr double kBeat = 0.5;

class SandboxEscort : public WireTest {
protected:
    void SetUp() override {
        WireTest::SetUp();
        agent->GameServerProtocolHandler->RemoveHandler(S2CProto::s2c_taskextend);
        agent->GameServerProtocolHandler->AddHandler(S2CProto::s2c_taskextend, [&](ByteView body) {
            if (TakeSubId<TASK_SUBPROTOCOL>(body) == TASK_SUBPROTOCOL::emKPROTOCOL_SETPROTECTNPC)
                guarded.push_back(ProtoFactory::Read<Kprotocol::KTASKDATA_INT>(body)->param());
        });
        agent->GameServerProtocolHandler->RemoveHandler(S2CProto::s2c_scriptcall);
        agent->GameServerProtocolHandler->AddHandler(S2CProto::s2c_scriptcall, [&](ByteView body) {
            const std::string call = ProtoFactory::Read<Kprotocol::KSCRIPT_REMOTECALL>(body)->tbbuffer();
            if (call.find("Escort") != std::string::npos) calls.push_back(call);
        });
    }

    void Enter() {
        EnterGame();
        roleId = servers.game.Newest().role->id;
    }

    /// Takes the pedlar's task beside the pedlar by the well.
    sandbox::Session& TakeTheTask() {
        sandbox::Session& session = Player();
        StandAt(glm::ivec2(sandbox::kPedlarHome * float(kServerUnits)) - glm::ivec2(0, 2 * kServerUnits));
        sandbox::HoldStage(servers.game.TheWorld(), session, kPedlarTask, 4);
        return session;
    }

    sandbox::Session& Player() const { return *servers.game.SessionOf(roleId); }
    uint32_t Walker() { return sandbox::PedlarOf(servers.game, roleId); }
    int32_t Step() const { return sandbox::HeldStep(Player(), kPedlarTask); }
    void StandAt(glm::ivec2 place) { servers.game.TheWorld().Place(Player(), place.x, place.y); }

    std::vector<uint32_t> PedlarsInWorld() {
        std::vector<uint32_t> pedlars;
        for (const auto& [id, entity] : servers.game.TheWorld().entities)
            if (entity.sync.template_id() == Underlying(sandbox::Breed::Pedlar)) pedlars.push_back(id);
        return pedlars;
    }

    /// The walker's distance from the end of his way, in world units.
    float ShortOfTheGate() {
        const Vector2 at = servers.game.TheWorld().entities.at(Walker()).Place() / float(kServerUnits);
        return glm::distance(at, sandbox::kPedlarsStop);
    }

    bool StandsAtTheGate() {
        return servers.game.TheWorld().entities.at(Walker()).Is(NPC_DOING::do_stand) && ShortOfTheGate() < 0.5f;
    }

    /// Keeps two units behind the walker, as a player who follows him does, for as long as he walks or until `done`.
    /// Gives the beats that it took.
    int32_t Follow(
        double seconds, const std::function<bool()>& done = [] { return false; }) {
        int32_t beats = 0;
        for (; beats * kBeat < seconds && !done(); ++beats) {
            if (const sandbox::Entity* walker = servers.game.TheWorld().FindEntity(Walker()))
                StandAt(glm::ivec2(walker->Place()) - glm::ivec2(0, 2 * kServerUnits));
            RunSeconds(kBeat);
        }
        return beats;
    }

    /// Closes the connection, as a network that fails does, and waits until the server has seen it.
    void LoseTheConnection() {
        agent->Close();
        ASSERT_TRUE(RunUntil([&] { return servers.game.Players().empty(); }));
    }

    /// Connects again with the same ticket, as the client does after a lost connection, and waits until it is in.
    void Reconnect() {
        const int32_t connections = servers.game.ConnectionCount();
        ASSERT_TRUE(agent->ReconnectGameServer());
        ASSERT_TRUE(RunUntil([&] {
            return servers.game.ConnectionCount() > connections && servers.game.Newest().role &&
                   agent->NetConnectionState == Stage::GameServer;
        }));
    }

    /// Signs in and chooses the role again, as a player does whose client has given up, and waits for the login's end.
    void SignInAgain() {
        const int64_t ends = CountOf(MessengerKeyDefine::Key_PlayerLoginEnd);
        SelectRole again;
        again.RoleId = roleId;
        SignIn();
        agent->Send2GateWay(again);
        ASSERT_TRUE(RunUntil([&] { return CountOf(MessengerKeyDefine::Key_PlayerLoginEnd) > ends; }));
    }

    uint32_t roleId = 0;
    /// Whom the task records name as the one to protect, in order.
    std::vector<int32_t> guarded;
    /// The server's calls of the client's escort scripts, as they come.
    std::vector<std::string> calls;
};

TEST_F(SandboxEscort, APedlarWalksToTheGateForTheRoleThatTakesHisTaskAndTheOneByTheWellStays) {
    Enter();
    const std::vector<uint32_t> byTheWell = PedlarsInWorld();
    ASSERT_EQ(byTheWell.size(), 1);
    RunSeconds(1);
    EXPECT_THAT(guarded, testing::IsEmpty()) << "before his task is taken";
    EXPECT_EQ(Walker(), 0);

    TakeTheTask();
    RunSeconds(1);
    const uint32_t walker = Walker();
    EXPECT_NE(walker, byTheWell.front()) << "the one by the well stays for whoever comes next";
    EXPECT_THAT(PedlarsInWorld(), ElementsAre(byTheWell.front(), walker));
    EXPECT_THAT(guarded, ElementsAre(walker));

    Follow(60, [&] { return Step() != 1; });
    EXPECT_THAT(guarded, ElementsAre(walker, 0)) << "once he is at the gate";
    EXPECT_EQ(Step(), 2) << "his word to the merchant";
    RunSeconds(15);
    EXPECT_THAT(PedlarsInWorld(), ElementsAre(byTheWell.front())) << "he went on out of the village";
}

TEST_F(SandboxEscort, APedlarWaitsForHisPlayerAndHisArrivalAtTheGateEndsTheStep) {
    Enter();
    TakeTheTask();
    Follow(6);
    // Left behind on the square, the player no longer protects him: he stops where he is, half way along a bend.
    const float leftAt = ShortOfTheGate();
    StandAt(kOnTheSquare);
    RunSeconds(60);
    EXPECT_EQ(Step(), 1) << "he did not reach the gate alone";
    EXPECT_NEAR(ShortOfTheGate(), leftAt, 1) << "he waited where the player left him";
    EXPECT_TRUE(servers.game.TheWorld().entities.at(Walker()).Is(NPC_DOING::do_stand));

    // Once the player is beside him again he goes on, and he is no sooner at the gate than the step is done.
    int32_t beatsAtTheGate = 0;
    Follow(60, [&] {
        if (Step() != 1) return true;
        if (StandsAtTheGate()) ++beatsAtTheGate;
        return false;
    });
    EXPECT_EQ(Step(), 2) << "on the player's return he went on";
    EXPECT_LE(beatsAtTheGate, 1) << "the step ended as he came to the gate";
    EXPECT_EQ(guarded.back(), 0);
}

TEST_F(SandboxEscort, APlayerWhoLiesDeadProtectsNoOneUntilHeIsUpAgain) {
    Enter();
    TakeTheTask();
    Follow(60, [&] { return Walker() != 0 && ShortOfTheGate() < 1; });
    ASSERT_EQ(Step(), 1);
    sandbox::Entity& own = servers.game.TheWorld().EntityOf(Player());
    sandbox::Hurt(servers.game, own, 0, own.sync.current_life());
    RunSeconds(3);
    ASSERT_EQ(Step(), 1) << "a fallen player did not see him to the gate";
    EXPECT_TRUE(servers.game.TheWorld().entities.at(Walker()).Is(NPC_DOING::do_stand)) << "he waits for him";
    EXPECT_THAT(guarded, ElementsAre(Walker()));

    ASSERT_TRUE(RunUntil([&] { return own.sync.current_life() > 0; }));
    Follow(10, [&] { return Step() != 1; });
    EXPECT_EQ(Step(), 2) << "up again beside him";
    EXPECT_EQ(guarded.back(), 0);
}

TEST_F(SandboxEscort, APedlarWhoseRoleLeavesTheVillageIsGoneAndANewOneSetsOffOnItsReturn) {
    Enter();
    sandbox::Session& session = TakeTheTask();
    Follow(5);
    const uint32_t first = Walker();
    ASSERT_NE(first, 0);

    servers.game.EnterMap(session, kForest, kInTheForest.x, kInTheForest.y);
    RunSeconds(1);
    EXPECT_EQ(Walker(), 0);
    EXPECT_EQ(servers.game.TheWorld().FindEntity(first), nullptr);
    EXPECT_THAT(guarded, ElementsAre(first, 0));
    EXPECT_EQ(Step(), 1) << "the step is not done";

    servers.game.EnterMap(session, kVillage, kOnTheSquare.x, kOnTheSquare.y);
    RunSeconds(1);
    const uint32_t second = Walker();
    EXPECT_NE(second, 0);
    EXPECT_NE(second, first);
    EXPECT_THAT(guarded, ElementsAre(first, 0, second));
}

// A connection lost and made good again, as the client does by itself, finds the pedlar waiting where he was; one who
// stays away longer than a client tries loses him.
TEST_F(SandboxEscort, APedlarWaitsForAPlayerWhoseConnectionIsLostAndLeavesIfHeStaysAway) {
    Enter();
    TakeTheTask();
    Follow(3);
    const uint32_t first = Walker();
    ASSERT_NE(first, 0);

    LoseTheConnection();
    RunSeconds(1);
    const sandbox::Entity& pedlar = servers.game.TheWorld().entities.at(first);
    const Vector2 stoppedAt = pedlar.Place();
    RunSeconds(2);
    EXPECT_TRUE(pedlar.Is(NPC_DOING::do_stand));
    EXPECT_EQ(pedlar.Place(), stoppedAt) << "he waits where he is";
    guarded.clear();
    Reconnect();
    RunSeconds(1);
    EXPECT_EQ(Walker(), first);
    EXPECT_THAT(guarded, ElementsAre(first)) << "the new connection is told whom to protect";
    EXPECT_EQ(PedlarsInWorld().size(), 2) << "the one by the well, and one for the player";
    EXPECT_EQ(Step(), 1) << "the step is neither lost nor done";

    // The client makes two attempts of ten seconds each, and then gives up.
    LoseTheConnection();
    RunSeconds(19);
    EXPECT_EQ(Walker(), first) << "while the client still tries";
    RunSeconds(2);
    EXPECT_EQ(Walker(), 0) << "once it has given up";
    EXPECT_EQ(PedlarsInWorld().size(), 1) << "only the one by the well";
    guarded.clear();
    SignInAgain();
    RunSeconds(1);
    EXPECT_NE(Walker(), first);
    EXPECT_THAT(guarded, ElementsAre(Walker())) << "a new one sets off from the well, and he alone is protected";
    EXPECT_EQ(PedlarsInWorld().size(), 2);
}

TEST_F(SandboxEscort, AfterARestartOfTheServerThePlayerStillHoldsTheStepAndANewPedlarWalksForHim) {
    RestartSandbox(dataFolder.Path());
    Enter();
    TakeTheTask();
    Follow(3);
    ASSERT_NE(Walker(), 0);

    RestartSandbox(dataFolder.Path());
    EXPECT_EQ(Walker(), 0);
    guarded.clear();
    SignInAgain();
    RunSeconds(1);
    EXPECT_EQ(Step(), 1) << "neither lost nor done";
    ASSERT_NE(Walker(), 0);
    EXPECT_THAT(guarded, ElementsAre(Walker()));
    EXPECT_EQ(PedlarsInWorld().size(), 2) << "the one by the well, and one for the player";
}

TEST_F(SandboxEscort, ACartsPlayerWhoReconnectsFollowsItStillAndItsEndLeavesNothingBehind) {
    Enter();
    const std::vector<Vector2> road = {{40, 44}, {40, 46}};
    const sandbox::Escort escort = sandbox::StartEscort(servers.game, Player(), kVillage, road, {{46, 55}});
    const auto call = [](const nlohmann::json& value) { return std::string(AsText(sandbox::WriteScriptValue(value))); };
    const std::string start = call({"EscortStart", escort.cartId, kVillage, sandbox::kEscortProtectDistance});
    RunSeconds(1);
    EXPECT_THAT(calls, ElementsAre(start));

    Reconnect();
    RunSeconds(0.5);
    EXPECT_THAT(calls, ElementsAre(start, start)) << "the new connection follows the cart too";

    ASSERT_TRUE(RunUntil([&] { return calls.size() > 2; }, 10));
    EXPECT_EQ(calls.back(), call({"EscortEnd"}));
    EXPECT_EQ(servers.game.TheWorld().FindEntity(escort.cartId), nullptr);
    EXPECT_EQ(servers.game.TheWorld().FindEntity(escort.bandits.front()), nullptr) << "the bandits left with it";
}

TEST_F(SandboxEscort, APlayerAwayWhileHisCartEndsItsEscortIsToldOfTheEndOnHisReturn) {
    Enter();
    const sandbox::Escort escort = sandbox::StartEscort(servers.game, Player(), kVillage, {{40, 44}, {40, 45}}, {});
    LoseTheConnection();
    ASSERT_TRUE(RunUntil([&] { return !servers.game.TheWorld().entities.contains(escort.cartId); }, 10));
    calls.clear();
    Reconnect();
    RunSeconds(0.5);
    EXPECT_THAT(calls, ElementsAre(AsText(sandbox::WriteScriptValue({"EscortEnd"}))))
        << "else his client walks on to where the cart stood";
}

TEST_F(SandboxEscort, BanditsWhoWaitForTwoCartsLeaveWithTheLast) {
    Enter();
    const std::vector<Vector2> ambush = {{46, 55}};
    const sandbox::Escort shortOne =
        sandbox::StartEscort(servers.game, Player(), kVillage, {{40, 44}, {40, 45}}, ambush);
    const sandbox::Escort longOne =
        sandbox::StartEscort(servers.game, Player(), kVillage, {{40, 44}, {40, 50}}, ambush);
    EXPECT_EQ(longOne.bandits, shortOne.bandits) << "the same bandits wait for both";
    const sandbox::World& world = servers.game.TheWorld();
    ASSERT_TRUE(RunUntil([&] { return !world.entities.contains(shortOne.cartId); }, 15));
    EXPECT_TRUE(world.entities.contains(longOne.bandits.front())) << "while the other cart drives";
    ASSERT_TRUE(RunUntil([&] { return !world.entities.contains(longOne.cartId); }, 15));
    EXPECT_FALSE(world.entities.contains(longOne.bandits.front()));
}

}  // namespace
