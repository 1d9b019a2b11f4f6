#include "engine/render/Camera.h"
#include "map/LevelManager.h"
#include "map/autoplay/AutoFightManager.h"
#include "sandbox/World.h"
#include "sandbox/features/Growth.h"
#include "social/team/TeamFollowBattle.h"
#include "social/team/TeamMgr.h"
#include "support/game/PlayTest.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcAi.h"
#include "world/player/Player.h"

namespace {

constexpr std::string_view kCaptain = "流螢";
constexpr std::string_view kMember = "聽風";
/// Enough experience for the level of the forest.
constexpr int64_t kExperience = 5000;
/// About the middle of a character, above its feet.
constexpr Vector3 kUp{0, 1, 0};

/// Two clients that make a team, one leading and one following.
class TeamJourney : public PlayTest {
protected:
    void EnterAs(std::string_view name, std::string_view other) {
        PlayTest::EnterAs(name, other);
        Tap("TeamTab");
    }

    static TeamMgr& team() { return TeamMgr::Instance(); }
    static TeamFollowBattle& following() { return TeamFollowBattle::Instance(); }
    static int32_t FollowFlag() {
        return Player::me()->GetTaskValue(TeamFollowBattle::GroupId, TeamFollowBattle::FollowStateTaskId);
    }
    static float GroundDistance(const Ref<Npc>& a, const Ref<Npc>& b) {
        const Vector3 d = a->GetPosition() - b->GetPosition();
        return std::hypot(d.x, d.z);
    }

    /// A tap on the other's character makes it the target, and one on the target frame's portrait opens the menu.
    void Invite(std::string_view name) {
        const Ref<Npc> other = OtherPlayer(name);
        Tap(Vector2(Camera::Main()->WorldToScreenPoint(other->GetPosition() + kUp)));
        Await("the other as the target", [&] { return own()->ai->targetId == other->id; });
        AwaitShown("Target/Portrait");
        Tap("Target/Portrait");
        AwaitShown("邀請組隊");
    }

    /// The first client runs the sandbox, so it can raise the other's level.
    void RaiseMember() {
        Await("the member's session", [&] {
            for (sandbox::Session* player : servers.game.Players())
                if (player->role->name == kMember) {
                    sandbox::GrantExperience(world(), *player, kExperience);
                    return true;
                }
            return false;
        });
    }

    void Lead() {
        EnterAs(kCaptain, kMember);
        RaiseMember();
        AwaitShown("創建隊伍");
        Tap("創建隊伍");
        Await("the new team", [] { return team().IsCaptain(); });
        RunSeconds(2);
        Invite(kMember);
        TakePicture("team-1-menu");
        Tap("邀請組隊");
        Await("the member", [] { return team().GetTeamCount() == 2; });
        const Ref<Teammate> member = team().GetTeammate(kMember);
        EXPECT_TRUE(team().IsCaptain());
        Await("the member's slot", [&] { return TextOf("Mate1/Name") == kMember; });
        EXPECT_TRUE(IsShown("Mate1/Life"));
        EXPECT_FALSE(IsShown("Mate1/Captain"));
        EXPECT_TRUE(IsShown("Members/SelfCaptain")) << "the captain's own mark";
        RunSeconds(2);
        TakePicture("team-2-captain");

        Tap("召集隊員");
        EXPECT_FALSE(following().CaptainCall()) << "A second call within ten seconds went out";
        Await(
            "the member to follow", [&] { return member->FollowingBattleState; }, 20);
        AwaitShown("Mate1/Follow");

        TakeTheGate();
        // The captain waits for the member to come up before the fight, which the member is to join.
        Await(
            "the member in the forest",
            [&] {
                const Ref<Npc> other = OtherPlayer(kMember);
                return other && GroundDistance(other, own()) < 3 && other->doing == NPC_DOING::do_stand;
            },
            40);
        SlayABoar();
        Await(
            "the member to leave", [] { return team().GetTeamCount() == 1; }, 60);

        // The member asks to join again, and is taken at once: no goal is set.
        Await(
            "the member again", [] { return team().GetTeamCount() == 2; }, 60);
        RunSeconds(8);
        EXPECT_FALSE(team().GetTeammate(kMember)->FollowingBattleState);
    }

    void Follow() {
        EnterAs(kMember, kCaptain);
        Await("the level of the forest", [] { return Player::me()->GetLevel() >= 3; });
        Await(
            "the invitation", [&] { return IsShown("TeamVote/Plate/Agree"); }, 60);
        EXPECT_TRUE(ShowsText("邀請你加入隊伍"));
        Tap("TeamVote/Plate/Agree");
        Await("the team", [] { return team().GetTeamCount() == 2; });
        EXPECT_TRUE(team().IsCaptain(std::string(kCaptain)));
        Await("the captain's slot", [&] { return TextOf("Mate1/Name") == kCaptain; });
        EXPECT_TRUE(IsShown("Mate1/Captain"));
        EXPECT_TRUE(IsShown("Mate1/Life"));
        RunSeconds(1);
        TakePicture("team-3-member");

        // The captain's call: left alone, its box says yes after ten seconds.
        Await(
            "the call", [&] { return ShowsText("隊長召集"); }, 30);
        TakePicture("team-4-call");
        EXPECT_FALSE(following().IsFollowBattle());
        RunSeconds(9);
        EXPECT_FALSE(following().IsFollowBattle());
        Await(
            "following", [] { return following().IsFollowBattle(); }, 5);

        AwaitMap(kForest);
        Await("the captain in view", [] { return static_cast<bool>(OtherPlayer(kCaptain)); });
        bool foughtBeside = false;
        Await(
            "a fight beside the captain",
            [&] {
                const Ref<Npc> captain = OtherPlayer(kCaptain);
                foughtBeside = captain && AutoFightManager::Instance().autoFight && GroundDistance(captain, own()) <= 5;
                return foughtBeside;
            },
            40);
        EXPECT_TRUE(foughtBeside);
        TakePicture("team-5-beside");
        RunSeconds(3);

        // A new map shows the tasks again.
        Tap("TeamTab");
        Tap("離開隊伍");
        Await("no team", [] { return !team().IsInTheTeam(); });
        EXPECT_FALSE(following().IsFollowBattle());
        EXPECT_EQ(FollowFlag(), 0);

        // The team window finds the captain's team nearby; a new team does not follow by itself.
        AwaitShown("尋找隊伍");
        Tap("尋找隊伍");
        Await("the captain's team", [&] { return ShowsText("流螢的隊伍"); });
        TakePicture("team-6-window");
        Tap("申請入隊");
        Await("the team again", [] { return team().GetTeamCount() == 2; });
        Tap("UITeam/Close");
        RunSeconds(6);
        EXPECT_FALSE(following().IsFollowBattle());
        EXPECT_EQ(FollowFlag(), 0);
        RunSeconds(4);
    }
};

JOURNEY(TeamJourney, Team) {
    PlayTogether([&] { Lead(); }, [&] { Follow(); });
}

}  // namespace
