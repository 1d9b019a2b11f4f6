#include "net/Messages.h"
#include "proto/kprotocol.pb.h"
#include "social/team/TeamMgr.h"
#include "social/team/TeamProtocol.h"
#include "support/game/FedAgent.h"
#include "support/game/WindowTest.h"

namespace {

namespace K = Kprotocol;
using enum S2CTeamMsgId;

/// The notice window, with an agent to take the answers.
class TeamVoteBoxTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        agent = FedAgent(DovNetAgent::ConnectionState::GameServer);
        Open("UINoticeAndMessage");
    }

    static void Send(S2CTeamMsgId sub, const ProtoMessage& message) {
        Bytes body{static_cast<uint8_t>(sub)};
        const Bytes content = SerializeMessage(message);
        body.insert(body.end(), content.begin(), content.end());
        TeamProtocol::ProcessTeamMsg(body);
    }

    static void Invite(int32_t inviter, const std::string& name) {
        K::S2C_TEAM_INVITE_ADD invite;
        invite.set_idx(inviter);
        invite.set_name(name);
        Send(enumTEAM_SYNC_INVITE_ADD, invite);
    }

    /// Empty while the box is closed.
    std::string Question() { return IsShown("TeamVote/Plate/Agree") ? TextOf("TeamVote/Plate/Text") : ""; }

    Ref<DovNetAgent> agent;
};

TEST_F(TeamVoteBoxTest, AsksInTurnAndRefusesWhatIsLeftUnanswered) {
    Invite(5, "阿青");
    RunSeconds(3);
    K::S2C_TEAM_APPLY_ADD apply;
    apply.set_tar_player_id(9);
    apply.set_name("行者");
    Send(enumTEAM_SYNC_GET_APPLY, apply);
    RunSeconds(0.1);
    EXPECT_EQ(Question(), "阿青邀請你加入隊伍");

    // A question queued behind the one on display leaves the box as it is.
    Invite(6, "山客");
    RunSeconds(0.1);
    EXPECT_EQ(Question(), "阿青邀請你加入隊伍");
    Tap("TeamVote/Plate/Refuse");
    EXPECT_EQ(Question(), "行者申請加入隊伍");

    // Unanswered for ten seconds, the application is refused. The invitation behind it came just young enough to be
    // asked, and then waits thirty seconds of its age before it is refused too.
    RunSeconds(10.5);
    EXPECT_EQ(Question(), "山客邀請你加入隊伍");
    TeamMgr& team = TeamMgr::Instance();
    EXPECT_EQ(team.mTotalVoteInfo.Count(), 1);
    RunSeconds(15);
    EXPECT_EQ(Question(), "山客邀請你加入隊伍");
    RunSeconds(5);
    EXPECT_EQ(Question(), "");
    EXPECT_TRUE(team.mTotalVoteInfo.IsEmpty());
    EXPECT_EQ(team.ShownVoteIndex, -1);
}

}  // namespace
