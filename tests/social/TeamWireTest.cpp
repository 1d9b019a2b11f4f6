/*
 * Checks the bytes that team requests put on the wire, spelt as hex with one string for each
 * record. In the expected records a first byte is followed by a two-byte little-endian count of
 * what comes after that first byte, the count's own bytes included, and then by the request's
 * number. Fixed requests go on with raw fields, message requests with a protobuf body; the follow
 * state is parsed back instead of being compared byte by byte.
 */
#include "proto/kteamproto.pb.h"
#include "social/team/TeamFollowBattle.h"
#include "social/team/TeamMgr.h"
#include "social/team/TeamProtocol.h"
#include "support/base/Hex.h"
#include "support/game/WireTest.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using TeamWire = WireTest;

TEST_F(TeamWire, FixedRequestsHaveTheirLayouts) {
    EnterGame();
    EXPECT_THAT(SentBy([] {
                    TeamProtocol::AcceptMember(7, true);
                    TeamProtocol::ReplyInvite(5, false);
                    TeamProtocol::LeaveTeam();
                    TeamProtocol::JoinTeam(9, 2);
                }),
                ElementsAre("53 0B 00 06 07 00 00 00 01 00 00 00", "53 08 00 0B 00 05 00 00 00",
                            "53 07 00 07 00 00 00 00", "53 08 00 04 09 00 00 00 02"));
    const std::vector<std::string> byName = SentBy([] { TeamProtocol::JoinTeam(std::string("ab"), 2); });
    ASSERT_EQ(byName.size(), 1u);
    std::string zeros;
    for (int32_t i = 0; i < 30; ++i) zeros += " 00";
    // The two letters and 30 zeros fill a name field of 32 bytes, so the count is 2 + 1 + 32 + 1 =
    // 36, or 0x24.
    EXPECT_EQ(byName[0], "53 24 00 05 61 62" + zeros + " 02");
    EXPECT_THAT(SentBy([] { TeamProtocol::RefreshTeamSearch(); }), IsEmpty());
    EXPECT_THAT(SentBy([] { TeamProtocol::SearchPlayer(); }),
                ElementsAre("C4 13 00 0C FF FF FF FF 00 00 00 00 00 00 00 00 01 00 00 00"));
}

TEST_F(TeamWire, MessageRequestsCountTheirBody) {
    EnterGame();
    // Set beforehand, so that the last check shows that these requests clear it.
    TeamMgr::Instance().AutoMatchState = true;
    EXPECT_THAT(SentBy([] {
                    TeamProtocol::C2SApplyCaptain();
                    TeamProtocol::C2SSetQuickMatchState();
                    // As a varint, -1 is sign-extended to 64 bits and takes ten bytes, which makes
                    // the count 2 + 1 + 11 + 4 = 18, or 0x12.
                    TeamProtocol::C2SQueryTeams(-1, {3, 4});
                    TeamProtocol::C2SQueryTeams(12, {});
                    TeamProtocol::C2SReplyCaptainApplication(2, true);
                }),
                ElementsAre("53 03 00 1E", "53 03 00 1B", "53 12 00 1C 10 FF FF FF FF FF FF FF FF FF 01 1A 02 03 04",
                            "53 07 00 1C 08 01 10 0C", "53 07 00 1F 08 02 10 01"));
    EXPECT_FALSE(TeamMgr::Instance().AutoMatchState);
}

TEST_F(TeamWire, AFollowStateSendsThePlaceCutTowardZero) {
    EnterGame();
    // A character with no model stands at its last known place, and says so.
    const Ref<Npc> me = Player::me()->npc = New<Npc>();
    // The negative part tells cutting from rounding down: -7.9 has to arrive as -7, not -8.
    me->curPos = Vector3(12.9f, 3.5f, -7.9f);
    ExpectError("NPC.actor == null");
    const std::vector<std::string> sent = SentBy([] { TeamFollowBattle::Instance().SendData(eFBState::syncPos); });
    // Taken back before the assertions, since a failed ASSERT leaves the test at once.
    Player::me()->npc = nullptr;
    ASSERT_EQ(sent.size(), 1u);
    const Bytes record = FromHex(sent[0]);
    ASSERT_GE(record.size(), 4u);
    EXPECT_EQ(record[3], 34);
    TeamClient::FollowBattleState message;
    ASSERT_TRUE(message.ParseFromArray(record.data() + 4, static_cast<int>(record.size() - 4)));
    EXPECT_EQ(message.state(), TeamClient::FollowBattleState::SyncPos);
    EXPECT_EQ(message.map_x(), 12);
    EXPECT_EQ(message.map_y(), 3);
    EXPECT_EQ(message.map_z(), -7);
}

}  // namespace
