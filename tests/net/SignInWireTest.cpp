/*
 * Plays the client's agent against the sandbox gateway and game server, from signing in to losing
 * the connection and moving to another server. The first fixture makes a role and enters the game
 * with it; the second starts in the game and lets the ReconnectManager run with the frames. Both
 * inherit from WireTest the servers and the records of what happened, such as noted, events, boxes
 * and tip. RunUntil and RunSeconds move the play on between checks, so the order of the steps and
 * the length of the waits are part of what is tested.
 */
#include "core/MessengerKeyDefine.h"
#include "core/managers/GameManagers.h"
#include "engine/scene/FrameLoop.h"
#include "net/NetPing.h"
#include "net/records/SessionRecords.h"
#include "proto/Login.pb.h"
#include "support/game/WireTest.h"

namespace {

using enum C2SProto;
using enum S2CProto;
using testing::ElementsAre;

class SignInWireTest : public WireTest {
protected:
    /// Makes a role, chooses it, and checks what the game server is shown and sends.
    void PlayThrough(const std::string& name) {
        // Counted beforehand because the helper runs twice in one test, and the second run already
        // finds the role made by the first.
        const size_t rolesBefore = servers.roles.Of(agent->Token).size();
        SignIn();
        EXPECT_EQ(servers.gateway.Received<LoginAccountInfo>().back().Token, "traveller");
        ASSERT_EQ(roleLists.back().roleCount, rolesBefore);

        NEW_PLAYER_COMMAND creation;
        creation.szRoleName = name;
        agent->Send2GateWay(creation);
        ASSERT_TRUE(RunUntil([&] { return roleLists.back().roleCount > rolesBefore; }));
        const Ref<RoleListItem> role = roleLists.back().characters.Last();
        EXPECT_EQ(role->roleName, name);

        SelectRole choice;
        choice.RoleId = role->RoleId;
        // Cleared before the choice is sent, so that the wait below sees the end of this login and
        // not of an earlier one, and noted starts with this entry into the world.
        noted.clear();
        events.clear();
        agent->Send2GateWay(choice);
        ASSERT_TRUE(RunUntil([&] { return CountOf(MessengerKeyDefine::Key_PlayerLoginEnd) > 0; },
                             120));  // it may come byte by byte
        EXPECT_EQ(tip, "正在進入遊戲……");
        EXPECT_EQ(servers.game.Newest().role->name, name);
        // The map's other entities come between the own one and its sheet.
        noted.erase(noted.begin() + 3, std::ranges::find(noted, s2c_synccurplayer));
        // Drops whatever came after the own sheet. Were there fewer than five messages, this would
        // pad the list and the comparison would fail.
        noted.resize(5);
        EXPECT_THAT(
            noted, ElementsAre(s2c_syncworld, s2c_syncnpc, s2c_syncplayer, s2c_synccurplayer, s2c_synccurplayernormal));
    }
};

TEST_F(SignInWireTest, GatewaySignIn) {
    servers.gateway.port.Shut();
    agent->ConnectGateway(sandbox::kAddress, servers.gateway.port.Number());
    ASSERT_TRUE(RunUntil([&] { return agent->NetConnectionState == Stage::Idle; }));
    EXPECT_THAT(log.Take(), ElementsAre("Connect gateway failed."));
    servers.gateway.port.Open();

    servers.gateway.accountResult = LoginResult::AccountFreezed;
    agent->ConnectGateway(sandbox::kAddress, servers.gateway.port.Number());
    ASSERT_TRUE(RunUntil([&] { return !boxes.empty(); }));
    EXPECT_THAT(boxes, ElementsAre("帳號已被停權。"));
    EXPECT_THAT(log.Take(), ElementsAre("AccountLoginResponse loginResult = AccountFreezed"));
    servers.gateway.accountResult = LoginResult::Ok;
    agent->Close();

    // An ASSERT inside the helper leaves just the helper; this wrapper ends the test too, before
    // the lines below look at an attach message that may not have come.
    ASSERT_NO_FATAL_FAILURE(PlayThrough("青衣"));
    Login::ClientAttach attach;
    MergeMessage(attach, servers.game.Received<ClientAttachGameServer>().at(0).Bytes);
    EXPECT_EQ(attach.device_info().imei(), host->device->UniqueId());
    const std::string address = host->device->HardwareAddress();
    EXPECT_EQ(attach.device_info().mac_address(), address.empty() ? "unknown" : address);
    EXPECT_THAT(attach.device_info().extra_info(),
                testing::StartsWith(R"({"screenSolution":"1280x720","deviceModel":)"));

    // With one byte per pump each longer message arrives in pieces, so both connections must put
    // them together again.
    servers.gateway.delivery.bytesPerPump = servers.game.delivery.bytesPerPump = 1;
    PlayThrough("白衣");
}

class ReconnectWireTest : public WireTest {
protected:
    // The members below are initialised before this body runs, so managers already exists here.
    // Without this system the frames would not update the ReconnectManager.
    ReconnectWireTest() { FrameLoop::AddSystem(FramePhase::Movement, {managers, &GameManagers::Update}); }

    void SetUp() override {
        WireTest::SetUp();
        managers->Init();
        Watch(MessengerKeyDefine::Key_NetDisconnect);
        EnterGame();
    }

    ReconnectManager& reconnection = ReconnectManager::Instance();
    // Must stay below reconnection, whose address it takes: members are initialised in the order
    // of their declaration.
    Ref<GameManagers> managers = New<GameManagers>(List<Ref<ManagerBasic>>{&reconnection});
};

TEST_F(ReconnectWireTest, Reconnect) {
    // While the server pings, the client has no reason to.
    RunSeconds(40);
    EXPECT_EQ(servers.game.Count(c2s_clientping), 0u);

    // Waits for the answer to a fresh server ping, so that the silence measured below starts at a
    // known moment.
    const size_t answered = servers.game.Count(c2s_replyserverping);
    ASSERT_TRUE(RunUntil([&] { return servers.game.Count(c2s_replyserverping) > answered; }));
    servers.game.delivery.held = true;
    RunSeconds(29.5);
    EXPECT_EQ(servers.game.Count(c2s_clientping), 0u);
    // The client sends its own ping after about 30 seconds of silence: none at 29.5, one by 30.5.
    // Left unanswered for about 5 seconds more, it counts as a lost connection.
    ASSERT_TRUE(RunUntil([&] { return servers.game.Count(c2s_clientping) == 1; }, 1));
    RunSeconds(4.5);
    EXPECT_EQ(CountOf(MessengerKeyDefine::Key_NetDisconnect), 0);
    RunSeconds(1);
    EXPECT_EQ(CountOf(MessengerKeyDefine::Key_NetDisconnect), 1);
    EXPECT_EQ(agent->GetComponent<NetPing>()->Ping, INFINITY);
    EXPECT_EQ(tip, "連線中斷，正在重新連線……");

    // The server returns during the second attempt.
    ASSERT_TRUE(RunUntil([&] { return servers.game.ConnectionCount() == 3; }, 11));
    // The three connections are the one from entering the game and two attempts; the first attempt
    // got no answer while delivery was held.
    servers.game.delivery.held = false;
    ASSERT_TRUE(RunUntil([&] { return !reconnection.isReconnect; }, 5));
    EXPECT_EQ(agent->NetConnectionState, Stage::GameServer);
    // Still the one from entering the game: coming back does not end a login anew.
    EXPECT_EQ(CountOf(MessengerKeyDefine::Key_PlayerLoginEnd), 1);
    EXPECT_EQ(tip, "");

    // This time it stays silent.
    boxes.clear();
    // Held before the connections are dropped, so that no attempt can get an answer.
    servers.game.delivery.held = true;
    servers.game.DropAll();
    RunSeconds(19.5);
    EXPECT_THAT(boxes, testing::Not(testing::Contains("無法連上伺服器，請重新登入。")));
    RunSeconds(15);
    EXPECT_EQ(boxes.back(), "無法連上伺服器，請重新登入。");
    // Three from before and two failed attempts; after those the client gives up and goes idle.
    EXPECT_EQ(servers.game.ConnectionCount(), 5);
    EXPECT_EQ(agent->NetConnectionState, Stage::Idle);
}

TEST_F(ReconnectWireTest, TakenOverByAnotherLogin) {
    servers.game.Newest().ShutDown(ShutdownReason::SHUTDOWN_REASON_ClientReconnect);
    ASSERT_TRUE(RunUntil([&] { return !boxes.empty(); }));
    // Gives a reconnection time to begin. The count of one below shows that the client does not
    // try to win the account back.
    RunSeconds(1);
    EXPECT_EQ(boxes.back(), "您的帳號已在其他裝置登入。");
    EXPECT_EQ(servers.game.ConnectionCount(), 1);
}

TEST_F(ReconnectWireTest, ServerSwitch) {
    Watch(MessengerKeyDefine::Key_ExchangeServer);
    Watch(MessengerKeyDefine::Key_ExchangeServerOver);
    const DovGuid firstTicket = *agent->GameServerToken;
    // With no root client there was no first login end either.
    ExpectError("server login state error:normal");

    // The first entry must be complete before the switch, or the counts of one and two could not
    // tell the two servers' logins apart.
    ASSERT_TRUE(RunUntil([&] { return servers.game.Count(c2s_syncplayerend) == 1; }));
    servers.game.SwitchServer(servers.game.Newest());
    ASSERT_TRUE(RunUntil([&] { return servers.game.Count(c2s_syncplayerend) == 2; }));
    // SetUp also watches Key_NetDisconnect, so its absence here shows that leaving the old server
    // is not taken for a lost connection. The login end comes once, although the client reports
    // the end of its sync to both servers.
    EXPECT_THAT(events, ElementsAre("Key_PlayerLoginEnd", "Key_ExchangeServer", "Key_ExchangeServerOver"));
    EXPECT_EQ(servers.game.Newest().serverId, 2u);
    EXPECT_NE(*agent->GameServerToken, firstTicket);
    EXPECT_EQ(servers.game.Received<KC2SSYNC_END>().back().dwHwId1, 1u);
}

}  // namespace
