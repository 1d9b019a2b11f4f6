/*
 * Drives the net agent through sign-in, the gateway and the game server, and checks what it
 * handles, logs and sends. Incoming packets are handed straight to the agent by Receive or sent by
 * the test servers, where RunUntil has to wait for the effect. Outgoing calls run inside SentBy,
 * which gives their packets as hex text. The notes and the log are emptied between steps, while
 * message counts run on through a test.
 */
#include "base/reflect/Any.h"
#include "core/MessengerKeyDefine.h"
#include "engine/scene/FrameLoop.h"
#include "net/DovGameServerProtocolHandler.h"
#include "net/NetPing.h"
#include "net/ProtocolFuns.h"
#include "net/RemoteProcedureCall.h"
#include "support/base/Hex.h"
#include "support/game/WireTest.h"

namespace {

using enum S2CProto;
using testing::ElementsAre;
using testing::StartsWith;

class Agent : public WireTest {
protected:
    /// What is logged, in one text, when the agent is given a packet.
    std::string Receive(std::string_view hex) {
        agent->SimulateNetPacketReceived(FromHex(hex));
        return Text::Join(log.Take(), "\n");
    }
};

// A record is an id byte and, where its size varies, a 16-bit little-endian length that counts
// itself but not the id: 68 03 00 AA has one body byte. A bad body costs its own record only; an
// unknown id or impossible length drops the rest of the packet.
TEST_F(Agent, WalksAPacketRecordByRecord) {
    EnterGame();
    struct Case {
        std::string_view packet;
        std::vector<S2CProto> handled;
        std::string error;
    };
    // In the first packet 82 takes the following 68 with it, so that this 68 starts no record.
    // Length 1 cannot cover its own two bytes, and 69 04 00 AA promises two body bytes where one
    // is left. The varint 80 80 04 is 4 << 14, or 65536.
    const Case cases[] = {
        {"89 69 02 00 82 68 68 03 00 AA", {s2c_syncobjstate, s2c_objadd}, ""},
        {"41 03 00 08 68 02 00", {s2c_objadd}, "Handle gameserver protocol s2c_shutdownreason failed."},
        {"22 68 02 00", {}, "Handle gameserver packet failed.: Invalid protocol, id = s2c_player_fakeinfo."},
        {"68 02 00 32 68 02 00", {s2c_objadd}, "Handle gameserver packet failed.: Invalid protocol, id = 50."},
        {"68 01 00 68 02 00", {}, "DovVariableLengthProtocol gameserver protocol s2c_objadd 104   failed."},
        {"68 02 00 69 04 00 AA", {s2c_objadd}, "DovVariableLengthProtocol gameserver protocol s2c_syncobjstate 105"},
        {"95 68 02 00", {}, ""},
        // Server switches with no port, with no ticket, and to port 65536.
        {"42 06 00 0A 00 10 01 68 02 00", {s2c_objadd}, ""},
        {"42 06 00 10 7F 18 01 68 02 00", {s2c_objadd}, "Handle gameserver protocol s2c_notifyplayerexchange failed."},
        {"42 0A 00 0A 00 10 7F 18 80 80 04 68 02 00",
         {s2c_objadd},
         "Handle gameserver protocol s2c_notifyplayerexchange"},
    };
    const DovGuid ticket = *agent->GameServerToken;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.packet);
        noted.clear();
        const std::string errors = Receive(each.packet);
        EXPECT_EQ(noted, each.handled);
        EXPECT_EQ(each.error.empty() ? errors : errors.substr(0, each.error.size()), each.error);
    }
    EXPECT_EQ(agent->GameServerToken, ticket);

    noted.clear();
    // This reason has a whole body, 08 04, so the agent leaves the game server and the walk stops:
    // the 68 record is not handled, as it was after the broken reason above.
    Receive("41 04 00 08 04 68 02 00");
    EXPECT_EQ(agent->NetConnectionState, Stage::Idle);
    EXPECT_THAT(noted, ElementsAre());
}

// The first error of a run is kept back until a readable packet comes or the limit is reached;
// later ones are merely counted. Three unreadable packets thus give two lines, the second with a
// count of 2.
TEST_F(Agent, LogsARunOfUnreadablePacketsOnceItEnds) {
    EnterGame();
    Watch(MessengerKeyDefine::Key_NetDisconnect);
    const auto send = [&](const std::vector<std::string_view>& packets) {
        for (std::string_view packet : packets) servers.game.Newest().SendPacket(FromHex(packet));
    };
    constexpr std::string_view kUnreadable = "22 68 02 00";
    const std::string first = "Handle gameserver packet failed.: Invalid protocol, id = s2c_player_fakeinfo.";
    struct Case {
        std::vector<std::string_view> before;
        std::vector<std::string> said;
    };
    const Case cases[] = {
        {{}, {}},
        {{kUnreadable}, {first}},
        {{kUnreadable, kUnreadable, kUnreadable}, {first, "Nothing could be read of the 2 packets after it either."}},
        // Of this one something could be read.
        {{"41 03 00 08 68 02 00"},
         {"Handle gameserver protocol s2c_shutdownreason failed. The body is no valid "
          "Kprotocol.SHUTDOWNREASON"}},
    };
    for (const Case& each : cases) {
        noted.clear();
        send(each.before);
        send({"69 02 00"});
        ASSERT_TRUE(RunUntil([&] { return std::ranges::count(noted, s2c_syncobjstate) == 1; }));
        EXPECT_EQ(log.Take(), each.said);
    }

    // The readable packet of the last case ended its run, so the count starts from zero here. At
    // the limit the first error becomes part of the closing line and gets none of its own.
    send(std::vector(DovNetAgent::MostGarbagePackets, kUnreadable));
    ASSERT_TRUE(RunUntil([&] { return CountOf(MessengerKeyDefine::Key_NetDisconnect) == 1; }));
    EXPECT_THAT(log.Take(), ElementsAre("The game server sent 32 packets in a row that could not be read, and is left. "
                                        "The first: " +
                                        first));
}

TEST_F(Agent, TellsThePlayerWhatTheGatewayRefuses) {
    SignIn();
    EXPECT_THAT(Receive("29"), StartsWith("Handle gateway protocol 41 failed."));
    EXPECT_THAT(Receive("24 01 00"), StartsWith("Handle gateway protocol 36 failed."));
    EXPECT_EQ(Receive("23"), "");
    EXPECT_EQ(Receive("20 63 00 00 00 00 00 00 00 00"), "AccountLoginResponse loginResult = 99");

    servers.gateway.handOverResult = LoginServerResult::GameServerIsFull;
    NEW_PLAYER_COMMAND creation;
    creation.szRoleName = "GM一號";
    SelectRole choice;
    // The role must exist on the server before the second creation is sent, which then meets a
    // name already taken.
    choice.RoleId = servers.roles.Add({.account = agent->Token, .name = "旅人"}).id;
    agent->Send2GateWay(creation);
    creation.szRoleName = "旅人";
    agent->Send2GateWay(creation);
    agent->Send2GateWay(choice);
    servers.gateway.Newest().Send(PingCommand());
    ASSERT_TRUE(RunUntil([&] { return boxes.size() == 4 && servers.gateway.Count(C2BProto::C2B_PING) == 1; }));
    EXPECT_THAT(boxes, ElementsAre("Failed Error:99", "名字含有不能使用的字詞。", "這個名字已經有人使用。",
                                   "伺服器已滿，請稍後再試。"));
}

// A send or connect that does not fit the present stage returns false and throws nothing.
TEST_F(Agent, KeepsToItsStage) {
    EXPECT_FALSE(agent->Send(DovProtocol(C2SProto::c2s_clientping)));
    EXPECT_THAT(log.Take(LogLevel::Warning), testing::Contains("Should Send GameServer Protocol!!!"));
    EnterGame();
    EXPECT_FALSE(agent->Send2GateWay(SelectRole()));
    EXPECT_FALSE(agent->ConnectGameServer(sandbox::kAddress, 1));
    EXPECT_THAT(log.Take(), ElementsAre("Invalid connection state."));
    // The agent has its own handler for s2c_serverping, and an id takes no second one.
    EXPECT_THROW(agent->GameServerProtocolHandler->AddHandler(s2c_serverping, [](ByteView) {}), ArgumentError);

    EXPECT_FALSE(SceneObject::Create("Second")->AddComponent<DovNetAgent>()->Enabled());
    ExpectError("Duplicated DovNetAgent instance.");
}

// Both refused sends log the same words; the level differs, Info after the player's own quit and
// Warning after a lost connection. The next login has to end the leniency of the quit.
TEST_F(Agent, WhatTheWorldSendsAfterThePlayersQuitIsNoFault) {
    // The server closes the connection as it reads the quit, while the world still reports its last steps, also as
    // the next login passes the gateway.
    EnterGame();
    Watch(MessengerKeyDefine::Key_NetDisconnect);
    ProtocolFuns::SendQuitGame();
    ASSERT_TRUE(RunUntil([&] { return CountOf(MessengerKeyDefine::Key_NetDisconnect) == 1; }));
    SignIn();
    log.Take(LogLevel::Info);
    EXPECT_FALSE(agent->Send(DovProtocol(C2SProto::c2s_clientping)));
    EXPECT_THAT(log.Take(LogLevel::Warning), testing::IsEmpty());
    EXPECT_THAT(log.Take(LogLevel::Info), ElementsAre("Should Send GameServer Protocol!!!"));

    // In the next game, a connection lost without a quit is one.
    SelectRole choice;
    choice.RoleId = servers.roles.Find("旅人")->id;
    agent->Send2GateWay(choice);
    ASSERT_TRUE(RunUntil([&] { return CountOf(MessengerKeyDefine::Key_PlayerLoginEnd) == 2; }));
    servers.game.Newest().Close();
    ASSERT_TRUE(RunUntil([&] { return CountOf(MessengerKeyDefine::Key_NetDisconnect) == 2; }));
    EXPECT_FALSE(agent->Send(DovProtocol(C2SProto::c2s_clientping)));
    EXPECT_THAT(log.Take(LogLevel::Warning), ElementsAre("Should Send GameServer Protocol!!!"));
}

TEST_F(Agent, PingsOnComingBackFromALongPause) {
    EnterGame();
    EXPECT_THAT(SentBy([] { FrameLoop::NotifyPause(false); }), ElementsAre());
    const auto pause = [&] {
        clock->Advance(6);
        FrameLoop::NotifyPause(false);
    };
    EXPECT_THAT(SentBy(pause), ElementsAre("41"));
    ASSERT_TRUE(RunUntil([&] { return agent->GetComponent<NetPing>()->Ping > 0; }));
}

// An implicit conversion would send a value under another type's tag; a pointer, for one, converts
// to bool by the language's rules. These types have to fail at compile time.
static_assert(!std::convertible_to<int8_t, ScriptArgument> && !std::convertible_to<uint64_t, ScriptArgument> &&
              !std::convertible_to<char, ScriptArgument> && !std::convertible_to<S2CProto, ScriptArgument> &&
              !std::convertible_to<int32_t*, ScriptArgument>);

// Arguments stand between 7B and 7D, each behind a letter: s for text with a 16-bit length, N, T
// and F for null, true and false, and b, h, w, d, u, f and n for numbers. An int64_t goes as u, so
// 6 becomes 75 06 00 00 00, and -1 throws.
TEST_F(Agent, ScriptCallsAreTaggedByExactType) {
    EnterGame();
    const auto calls = [] {
        RemoteProcedureCall::CallServerScript("A", nullptr, true, false, uint8_t{1}, int16_t{-2}, uint16_t{3}, -4, 5u);
        RemoteProcedureCall::CallServerScript("A", int64_t{6}, 1.0f, 1.0, "", std::string("旅"));
        // Inside a list the int8_t gets past the compiler; it adds no bytes, and the other three
        // values are still sent.
        RemoteProcedureCall::CallServerScript("A", std::vector<Any>{{}, int8_t{1}, int64_t{7}, "b"});
        EXPECT_THROW(RemoteProcedureCall::CallServerScript("A", int64_t{-1}), CastError);
        EXPECT_THROW(RemoteProcedureCall::CallServerScript(""), ArgumentError);
        // The text's own length field could hold 65530, but the whole record would come to 65541,
        // beyond its 16-bit length.
        EXPECT_THROW(RemoteProcedureCall::CallServerScript("A", std::string(65530, 'x')), ArgumentError);
    };
    EXPECT_THAT(SentBy(calls),
                ElementsAre("A9 1D 00 7B 73 01 00 41 4E 54 46 62 01 68 FE FF 77 03 00 64 FC FF FF FF 75 05 00 00 00 7D",
                            "A9 24 00 7B 73 01 00 41 75 06 00 00 00 66 00 00 80 3F 6E 00 00 00 00 00 00 F0 3F 73 00 00 "
                            "73 03 00 E6 97 85 7D",
                            "A9 12 00 7B 73 01 00 41 4E 75 07 00 00 00 73 01 00 62 7D"));
}

TEST_F(Agent, RunsShareOneThrottleWhichStopsPass) {
    EnterGame();
    RunSeconds(1);
    // The stop passes right behind the run. The skill run to 5, 0.06 s after the first run, is
    // held back although the call returns true; the one to 6 passes at 0.12 s. The last run
    // follows at once and gets through by its third argument.
    const auto moves = [&] {
        ProtocolFuns::MoveTo({1, 9, 2}, {3, 9, 4});
        ProtocolFuns::StopMove({1, 0, 0});
        RunSeconds(0.06);
        EXPECT_TRUE(ProtocolFuns::SkillMoveTo({}, {5, 0, 0}));
        RunSeconds(0.06);
        ProtocolFuns::SkillMoveTo({}, {6, 0, 0});
        ProtocolFuns::MoveTo({}, {8, 0, 0}, true);
    };
    // Positions go out as x and z in 128ths, without y: 1, 2, 3 and 4 become hex 80, 100, 180 and
    // 200.
    EXPECT_THAT(SentBy(moves), ElementsAre("4C 80 00 00 00 00 01 00 00 80 01 00 00 00 02 00 00",
                                           "4C 00 00 00 00 00 00 00 00 80 00 00 00 00 00 00 00",
                                           "82 00 00 00 00 00 00 00 00 00 03 00 00 00 00 00 00",
                                           "4C 00 00 00 00 00 00 00 00 00 04 00 00 00 00 00 00"));
}

TEST_F(Agent, RequestsCarryTheirArguments) {
    EnterGame();
    const auto requests = [] {
        ProtocolFuns::CastSkill(9, 5u);
        ProtocolFuns::SwitchFightMode(FightModeType::Team);
        ProtocolFuns::SyncTaskValueToServer(0x20003, -1);
        ProtocolFuns::GiveItem({});
        ProtocolFuns::GiveItem({1, 2, 3, 4, 5, 6, 7});
    };
    // Length 3C is 60: 2 for itself, 2 up to the item count, and 7 times 8. Behind an item's id
    // stand two 16-bit numbers, 5 and 0 for the sixth item, 0 and 1 for the seventh, so a row
    // holds six.
    EXPECT_THAT(SentBy(requests), ElementsAre("4D 00 00 00 00 05 00 00 00 09 00 00 00 FF FF FF FF", "A6 04 00 81 03",
                                              "A3 03 00 02 00 FF FF FF FF", "85 04 00 00 00",
                                              AllOf(StartsWith("85 3C 00 01 07"),
                                                    testing::EndsWith("05 00 00 00 07 00 00 00 00 00 01 00"))));
}

}  // namespace
