/*
 * Feeds team records to TeamProtocol as the server would and checks the state they leave in
 * TeamMgr, together with the events raised on the way. Most tests first build a team with a
 * self-info record, then send the record under test. The order of the members matters throughout,
 * since the first is the captain and the place in the list decides where a follower stands.
 * Questions such as invitations and applications age with the simulated time. The later tests
 * cover target texts, following the captain and the scripts that may take part in both following
 * and the player menu.
 */
#include "core/MessengerKeyDefine.h"
#include "lua/LuaScriptMgr.h"
#include "map/MapPos.h"
#include "net/records/Protocol.h"
#include "proto/kprotocol.pb.h"
#include "proto/kteamproto.pb.h"
#include "social/SocialEvents.h"
#include "social/team/TeamFollowBattle.h"
#include "social/team/TeamMgr.h"
#include "social/team/TeamProtocol.h"
#include "social/team/TeamSetting.h"
#include "support/game/WorldTest.h"
#include "world/player/Player.h"

namespace {

namespace K = Kprotocol;
using enum S2CTeamMsgId;
using testing::ElementsAre;

// Being a compile-time constant, this signed id may stand in the braced lists of unsigned ids
// below; a runtime int32_t would be a narrowing error there.
constexpr int32_t kMe = WorldStage::kOwnId;

/// The team with the own player and the members it is given, as the server reports it.
class TeamTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        world->AddOwnPlayer();
        for (const Symbol event :
             {MessengerKeyDefine::Key_OnTeamStateChange, MessengerKeyDefine::Key_UpdateTeammateInfo,
              MessengerKeyDefine::Key_RefreshTeamVoteInfo})
            Messenger<>::AddListener(event, [this, event] { events.push_back(std::string(event.Text())); });
    }

    static K::TEAM_MEMBER Member(uint32_t id, std::string name, uint32_t level = 10) {
        K::TEAM_MEMBER member;
        member.set_player_id(id);
        member.set_name(std::move(name));
        member.set_level(level);
        member.set_online(1);
        member.set_faction(1);
        return member;
    }

    // The body is the sub id in one byte followed directly by the serialized message, without a
    // record header, because ProcessTeamMsg is called directly.
    static void Send(S2CTeamMsgId sub, const ProtoMessage& message) {
        Bytes body{static_cast<uint8_t>(sub)};
        const Bytes content = SerializeMessage(message);
        body.insert(body.end(), content.begin(), content.end());
        TeamProtocol::ProcessTeamMsg(body);
    }

    /// Members by id, the first the captain.
    static void Rebuild(std::initializer_list<uint32_t> ids, bool quickMatch = false) {
        K::S2C_TEAM_SELF_INFO info;
        info.set_team_id(3);
        info.set_quick_match_state(quickMatch ? 1 : 0);
        for (const uint32_t id : ids) *info.add_members() = Member(id, id == kMe ? "流螢" : "m" + std::to_string(id));
        Send(enumTEAM_SYNC_SELF_INFO, info);
    }

    static void Join(uint32_t id) {
        K::S2C_TEAM_ADD_MEMBER added;
        *added.mutable_member() = Member(id, "m" + std::to_string(id));
        Send(enumTEAM_SYNC_ADD_MEMBER, added);
    }

    // Lists the members in team order, so comparing the result also checks who leads.
    static List<int32_t> Ids() {
        List<int32_t> ids;
        for (const Ref<Teammate>& mate : TeamMgr::Instance().Teammates) ids.Add(mate->PlayerId);
        return ids;
    }

    TeamMgr& team = TeamMgr::Instance();
    std::vector<std::string> events;
};

TEST_F(TeamTest, ARebuildReplacesTheTeamAndMembersKeepTheirOwnLooks) {
    // The first member carries looks and the second none, which shows that the lists are not
    // carried over from one member to the next.
    K::S2C_TEAM_SELF_INFO info;
    info.set_team_id(9);
    info.set_share_flag(2);
    K::TEAM_MEMBER first = Member(5, "阿青");
    // Looks are kept in 16 bits and colors in 8. The 4464 and 44 given here fit and come back
    // unchanged, while -3 becomes 0 instead of wrapping round to 65533.
    first.add_show_player_feature(70000 - 65536);
    first.add_show_player_feature(-3);
    first.add_show_player_featurecolor(300 - 256);
    *info.add_members() = first;
    *info.add_members() = Member(kMe, "流螢");
    *info.add_members() = Member(0, "nobody");
    // The entry with player id 0 is left out of the team, so three sent members give two.
    Send(enumTEAM_SYNC_SELF_INFO, info);

    EXPECT_EQ(Ids(), (List<int32_t>{5, kMe}));
    EXPECT_EQ(team.TeamID, 9u);
    EXPECT_EQ(team.TeamSharedFlag, 2u);
    EXPECT_TRUE(team.IsCaptain(5));
    EXPECT_FALSE(team.IsCaptain());
    EXPECT_EQ(team.Teammates[0]->MemberInfo->MakeDate, (List<uint16_t>{4464, 0}));
    EXPECT_EQ(team.Teammates[0]->MemberInfo->FeatureColor, (List<uint8_t>{44}));
    EXPECT_TRUE(team.Teammates[1]->MemberInfo->MakeDate.IsEmpty());
    // The questions of the old team are dropped with it.
    EXPECT_THAT(events, ElementsAre("Key_RefreshTeamVoteInfo", "Key_OnTeamStateChange"));
}

TEST_F(TeamTest, TheFifthMemberEndsQuickMatchingButTheSixthDoesNot) {
    // Quick matching stops when the count becomes exactly five. The test switches it on again by
    // hand before the sixth joins, and a check for five or more would switch it off there.
    Rebuild({kMe, 2, 3, 4}, true);
    EXPECT_TRUE(team.AutoMatchState);
    Join(5);
    EXPECT_FALSE(team.AutoMatchState);
    team.AutoMatchState = true;
    Join(6);
    EXPECT_TRUE(team.AutoMatchState);
    EXPECT_EQ(team.GetTeamCount(), 6);
}

TEST_F(TeamTest, TheOwnLeaveEndsTheTeamAndAnothersOnlyShortensIt) {
    Rebuild({2, kMe, 3});
    events.clear();
    K::S2C_TEAM_LEAVE leave;
    leave.set_player_id(2);
    Send(enumTEAM_SYNC_LEAVE, leave);
    // The captain left: the next member leads.
    EXPECT_EQ(Ids(), (List<int32_t>{kMe, 3}));
    EXPECT_TRUE(team.IsCaptain());
    EXPECT_THAT(events, ElementsAre("Key_UpdateTeammateInfo"));

    // The own leave is reported as a change of the team's state and not as a change of a member.
    // The events are counted rather than listed, so that others may come along with them.
    events.clear();
    leave.set_player_id(kMe);
    Send(enumTEAM_SYNC_LEAVE, leave);
    EXPECT_FALSE(team.IsInTheTeam());
    EXPECT_EQ(team.TeamID, 0u);
    EXPECT_EQ(std::ranges::count(events, "Key_OnTeamStateChange"), 1);
    EXPECT_EQ(std::ranges::count(events, "Key_UpdateTeammateInfo"), 0);
}

TEST_F(TeamTest, ANewCaptainMovesToTheFrontUnlessAlreadyThere) {
    Rebuild({2, 3, kMe});
    events.clear();
    K::S2C_TEAM_CHANGE_CAPTAIN change;
    // Naming the present captain again raises nothing.
    change.set_member_id(2);
    Send(enumTEAM_SYNC_CHANGE_CAPTAIN, change);
    EXPECT_TRUE(events.empty());
    change.set_member_id(kMe);
    Send(enumTEAM_SYNC_CHANGE_CAPTAIN, change);
    // The new captain is moved and not swapped: 2, 3, me becomes me, 2, 3, with the others keeping
    // their order. A swap would give me, 3, 2.
    EXPECT_EQ(Ids(), (List<int32_t>{kMe, 2, 3}));
    EXPECT_THAT(events, ElementsAre("Key_OnTeamStateChange", "Key_UpdateTeammateInfo"));
    // The expected error has to be announced before the record that causes it. An id outside the
    // team leaves the order as it was.
    ExpectError("the new captain id 40 is not find");
    change.set_member_id(40);
    Send(enumTEAM_SYNC_CHANGE_CAPTAIN, change);
    EXPECT_EQ(Ids(), (List<int32_t>{kMe, 2, 3}));
}

TEST_F(TeamTest, AStateRecordChangesOnlyAMember) {
    Rebuild({2, kMe});
    K::S2C_TEAM_MEMBER_STATE state;
    state.set_player_id(2);
    // The values are wider than the fields they end up in: 0x100 counts as offline although it is
    // not zero, level 0x10005 becomes 5, and server 0x102 becomes 2.
    state.set_online(0x100);
    state.set_level(0x10005);
    state.set_server_id(0x102);
    state.set_map_id(2);
    Send(enumTEAM_SYNC_MEMBER_STATE, state);
    const Ref<Teammate> mate = team.GetTeammate(2);
    EXPECT_FALSE(mate->IsOnline);
    EXPECT_EQ(mate->Level, 5);
    EXPECT_EQ(mate->ServerId, 2);
    EXPECT_EQ(mate->MapId, 2);
    EXPECT_FALSE(team.IsInTheSameMap());
}

TEST_F(TeamTest, EmptyAndUnknownRecordsChangeNothing) {
    Rebuild({kMe, 2});
    EXPECT_THROW(TeamProtocol::ProcessTeamMsg({}), FormatError);
    // The bytes after the sub id form a valid message, field 1 with the value 1, so it is the
    // unknown sub id that makes the record pass without effect.
    for (const uint8_t sub : {12, 40, 255}) TeamProtocol::ProcessTeamMsg(Bytes{sub, 0x08, 0x01});
    EXPECT_EQ(Ids(), (List<int32_t>{kMe, 2}));
    // A wardrobe notice changes a member without a word.
    events.clear();
    K::S2C_TEAM_ADD_MEMBER looks;
    *looks.mutable_member() = Member(2, "m2", 30);
    Send(enumTEAM_SYNC_NOTIFY_WAREROBE, looks);
    EXPECT_EQ(team.GetTeammate(2)->Level, 30);
    EXPECT_TRUE(events.empty());
}

TEST_F(TeamTest, AnApplicationIsTakenAtOnceWithoutATargetAndAskedOutsideIt) {
    Rebuild({kMe, 2});
    K::S2C_TEAM_APPLY_ADD apply;
    apply.set_tar_player_id(9);
    apply.set_name("行者");
    apply.set_level(3);
    apply.set_faction(2);
    // With no target set, the application neither enters the list nor becomes a question.
    Send(enumTEAM_SYNC_GET_APPLY, apply);
    EXPECT_TRUE(team.ApplyInfo.IsEmpty());
    EXPECT_TRUE(team.mTotalVoteInfo.IsEmpty());

    TeamClient::TeamTargetInfo target;
    target.set_predefined_target_id(77);
    target.set_target_description("打野豬");
    // The applicant's level 3 lies below the floor of 5, while faction 2 is among those wanted, so
    // the level is what puts the application outside the target.
    target.set_level_floor(5);
    target.set_level_ceiling(20);
    target.add_faction_needs(2);
    Send(enumTEAM_SYNC_TEAM_TARGET, target);
    // The text comes from the record's own description.
    EXPECT_EQ(team.CurTargetInfo->mSubActDes, "打野豬");
    Send(enumTEAM_SYNC_GET_APPLY, apply);
    ASSERT_EQ(team.ApplyInfo.Count(), 1);
    EXPECT_EQ(team.ApplyInfo[0]->Name, "行者");
    // Being outside the target does not make an application invalid; it still counts among the
    // valid ones.
    EXPECT_EQ(team.ValidApplyInfo().Count(), 1);
    ASSERT_EQ(team.mTotalVoteInfo.Count(), 1);
    EXPECT_EQ(team.mTotalVoteInfo[0]->OpType, eTeamOptionType::apply);
}

TEST_F(TeamTest, AnInvitationIsRefreshedWhileItCanBeAskedAndReplacedOnceItCannot) {
    K::S2C_TEAM_INVITE_ADD invite;
    invite.set_idx(5);
    invite.set_name("阿青");
    Send(enumTEAM_SYNC_INVITE_ADD, invite);
    RunSeconds(4);
    events.clear();
    // The same inviter asks again after four seconds. The waiting question takes the new name in
    // place, with no second entry and no event.
    invite.set_name("阿青二");
    Send(enumTEAM_SYNC_INVITE_ADD, invite);
    ASSERT_EQ(team.mTotalVoteInfo.Count(), 1);
    EXPECT_EQ(team.mTotalVoteInfo[0]->PlayerName, "阿青二");
    EXPECT_TRUE(events.empty());
    // The index identifies a question. Keeping it lets the test tell a replaced question from a
    // refreshed one.
    const int32_t first = team.mTotalVoteInfo[0]->Index;

    // Unasked for too long, and not on display: the next invitation is a new question.
    RunSeconds(12);
    EXPECT_FALSE(team.NextValidVoteInfo());
    Send(enumTEAM_SYNC_INVITE_ADD, invite);
    ASSERT_EQ(team.mTotalVoteInfo.Count(), 1);
    EXPECT_NE(team.mTotalVoteInfo[0]->Index, first);
    EXPECT_THAT(events, ElementsAre("Key_RefreshTeamVoteInfo"));
    EXPECT_EQ(team.NextValidVoteInfo(), team.mTotalVoteInfo[0]);
}

TEST_F(TeamTest, ACaptaincyQuestionWaitsLongerThanTheOthers) {
    Rebuild({kMe, 2});
    K::S2C_TEAM_INVITE_ADD invite;
    invite.set_idx(5);
    Send(enumTEAM_SYNC_INVITE_ADD, invite);
    TeamClient::NotifyApplyCaptain captaincy;
    captaincy.set_applicant_id(2);
    Send(enumTEAM_SYNC_NOTIFY_APPLY_CAPTAIN, captaincy);
    // Fifteen seconds are too long for the invitation, which was queued first, but not for the
    // captaincy question. NextValidVoteInfo therefore has to skip the front of the list.
    RunSeconds(15);
    const Ref<TeamVoteInfo> next = team.NextValidVoteInfo();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->OpType, eTeamOptionType::ChangeCaptain);
    TeamClient::NotifyCaptainApplicationResult result;
    // A failed vote leaves the questions alone. The invitation is still counted too, so age by
    // itself does not take a question off the list.
    result.set_result(TeamClient::NotifyCaptainApplicationResult::VoteDown);
    Send(enumTEAM_SYNC_NOTIFY_CAPTAIN_APPLICATION_RESULT, result);
    EXPECT_EQ(team.mTotalVoteInfo.Count(), 2);
    // The captain's refusal empties the list, the invitation included.
    result.set_result(TeamClient::NotifyCaptainApplicationResult::CaptainDisagree);
    Send(enumTEAM_SYNC_NOTIFY_CAPTAIN_APPLICATION_RESULT, result);
    EXPECT_TRUE(team.mTotalVoteInfo.IsEmpty());
}

TEST_F(TeamTest, SearchResultsAreFiledByTheirKey) {
    TeamClient::QueryTeamsResult found;
    // For a search by team ids the results are filed under -1 and the target id 12 of the record
    // is not used as the key. The team's name is taken from its captain.
    found.set_query_teams_type(TeamClient::SpecifyTeamIds);
    found.set_predefined_target_id(12);
    TeamClient::QueryTeamsResult::TeamInfo& one = *found.add_team_infoes();
    one.set_team_id(4);
    one.set_captain_name("阿青");
    one.set_member_count(3);
    one.set_target_description("閒逛");
    Send(enumTEAM_SYNC_TEAM_QUERY_RESULT, found);
    const List<Ref<TeamInfo>> nearby = team.mCurrSearchTeam.GetOr(-1);
    ASSERT_EQ(nearby.Count(), 1);
    EXPECT_EQ(nearby[0]->Name, "阿青");
    EXPECT_EQ(nearby[0]->TargetDes, "閒逛");
    EXPECT_FALSE(team.mCurrSearchTeam.ContainsKey(12));
}

TEST_F(TeamTest, TargetTextsJoinTheActivityOnlyWhenItHasSeveral) {
    TeamSetting& setting = TeamSetting::Instance();
    // Activity 100 has two targets and activity 200 has one. Target 52 therefore needs its
    // activity in front, 野外-山賊, while 竹林 stands alone.
    const std::string table =
        "nTargetId\tnLevelFloor\tnLevelCeiling\tnActId\tszActDes\tszSubActDes\n"
        "51\t1\t10\t100\t野外\t野豬\n52\t5\t20\t100\t野外\t山賊\n53\t1\t60\t200\t副本\t竹林\n";
    setting.LoadTargetSetting("teamtarget", AsBytes(table));
    EXPECT_EQ(setting.TargetText(*setting.GetTeamTargetInfo(52), "-"), "野外-山賊");
    EXPECT_EQ(setting.TargetText(*setting.GetTeamTargetInfo(53), "-"), "竹林");
    // An unknown target or activity gives an empty result instead of an exception.
    EXPECT_FALSE(setting.GetTeamTargetInfo(54));
    EXPECT_FALSE(setting.GetTeamTargetInfos(300));
    EXPECT_EQ(setting.GetTeamTargetInfo(52)->mLevelRange.nMax, 20);
    // The custom entry takes the place of the two loaded targets of activity 100, leaving a count
    // of one.
    setting.AddCustom(100, "自訂");
    ASSERT_EQ(setting.GetTeamTargetInfos(100)->Count(), 1);
    EXPECT_EQ((*setting.GetTeamTargetInfos(100))[0]->mActDes, "自訂");

    // The record has no description, so the text and the activity are filled in from the table by
    // target id 53. The level floor still comes from the record: 5, not the table's 1.
    TeamClient::TeamTargetInfo target;
    target.set_predefined_target_id(53);
    target.set_level_floor(5);
    Send(enumTEAM_SYNC_TEAM_TARGET, target);
    EXPECT_EQ(team.CurTargetInfo->mTargetId, 53);
    EXPECT_EQ(team.CurTargetInfo->mSubActDes, "竹林");
    EXPECT_EQ(team.CurTargetInfo->mActId, 200);
    EXPECT_EQ(team.CurTargetInfo->mLevelRange.nMin, 5);
}

TEST_F(TeamTest, FollowersStandBehindTheCaptainByTheirTurn) {
    // The position is worked out from the captain's figure in the world, so player 2 has to stand
    // there. Member 3 needs no figure, as only its place in the team matters.
    world->AddPlayer(2, kSquare);
    Rebuild({2, 3, kMe});
    MapPos target;
    ASSERT_TRUE(TeamFollowBattle::Instance().GetFollowingPos(target));
    const Vector3 captain = npcs.GetNpc(2)->GetPosition();
    // The third of the team stands three units behind a captain who faces +z.
    EXPECT_NEAR(target.posX, captain.x, 0.01f);
    // posY of a map position holds the second ground coordinate, which is z in the world.
    EXPECT_NEAR(target.posY, captain.z - 3, 0.01f);
    EXPECT_EQ(target.mapId, npcs.GetNpc(2)->mapId);
}

TEST_F(TeamTest, LeavingOrLoggingOutStopsFollowingSoThatTheNextTeamIsNotFollowed) {
    Rebuild({2, kMe});
    TeamFollowBattle& following = TeamFollowBattle::Instance();
    // The follow state also lives in a task value of the player, so both have to be reset; a value
    // left behind would outlast the team it was meant for.
    following.SetFollowingState(true, false);
    ASSERT_TRUE(following.IsFollowBattle());
    K::S2C_TEAM_LEAVE leave;
    leave.set_player_id(kMe);
    Send(enumTEAM_SYNC_LEAVE, leave);
    Rebuild({2, kMe});
    EXPECT_FALSE(following.IsFollowBattle());
    EXPECT_EQ(Player::me()->GetTaskValue(TeamFollowBattle::GroupId, TeamFollowBattle::FollowStateTaskId), 0);

    following.SetFollowingState(true, false);
    // Logging out takes another path than the leave record: the broadcast alone must end the team
    // and clear the task value.
    Messenger<>::Broadcast(MessengerKeyDefine::Key_Logout);
    EXPECT_FALSE(team.IsInTheTeam());
    EXPECT_EQ(Player::me()->GetTaskValue(TeamFollowBattle::GroupId, TeamFollowBattle::FollowStateTaskId), 0);
}

TEST_F(TeamTest, AScriptTakesOverAFollowStateUntilItGivesItBack) {
    Rebuild({2, kMe});
    const auto receive = [](TeamClient::FollowBattleState::FollowState state) {
        TeamClient::FollowBattleState message;
        message.set_state(state);
        message.set_playername("m2");
        message.set_map_id(11);
        message.set_map_x(12);
        message.set_map_y(3);
        message.set_map_z(-7);
        message.set_auto_fight(true);
        Send(enumTEAM_SYNC_NOTIFY_FOLLOWSTATE, message);
    };
    const auto seen = [](std::string_view key) {
        return LuaScriptMgr::GetLuaMemberInPath<int32_t>(Format("FollowSeen.{0}", key));
    };
    // The handler is registered for state 0, the value FollowBattle arrives with. While it is set,
    // the script gets the data as a table and the member's own flag stays false.
    LuaScriptMgr::Instance()->DoString(
        "Host.TeamFollowBattle.SetFollowEventProcess(0, function(t) FollowSeen = t end)");
    receive(TeamClient::FollowBattleState::FollowBattle);
    EXPECT_FALSE(team.GetTeammate(2)->FollowingBattleState);
    // The second ground coordinate comes as y and the height as z.
    EXPECT_EQ(seen("nState"), 0);
    EXPECT_EQ(seen("nMapId"), 11);
    EXPECT_EQ(seen("nX"), 12);
    EXPECT_EQ(seen("nY"), -7);
    EXPECT_EQ(seen("nZ"), 3);
    EXPECT_EQ(seen("nIsAutoFight"), 1);
    EXPECT_EQ(LuaScriptMgr::GetLuaMemberInPath<std::string>("FollowSeen.szPlayerName"), "m2");

    // Passing nil removes the entry from the dictionary rather than storing an empty handler, and
    // the next record sets the member's flag again.
    LuaScriptMgr::Instance()->DoString("Host.TeamFollowBattle.SetFollowEventProcess(0, nil) FollowSeen = nil");
    receive(TeamClient::FollowBattleState::FollowBattle);
    EXPECT_TRUE(team.GetTeammate(2)->FollowingBattleState);
    EXPECT_TRUE(TeamFollowBattle::FollowEventProcessDic.IsEmpty());
}

TEST_F(TeamTest, TheAnswerAboutAPlayerReachesTheMenuOnceTheScriptsHaveIt) {
    const auto answer = [this](const std::string& name, int32_t teamId) {
        K::KQueryInteractionInfoResult result;
        // The name is sent with three trailing zero characters. The scripts find the player under
        // the plain name, so these have to be cut off before the answer is handed on.
        result.set_target_player(name + std::string(3, '\0'));
        result.set_team_id(teamId);
        result.set_level(12);
        world->Receive(S2CProto::s2c_queryinteractioninfo, result);
    };
    const auto known = [](std::string_view name, std::string_view key) {
        return LuaScriptMgr::GetLuaMemberInPath<int32_t>(Format("InteractBtnManager.known.{0}.{1}", name, key));
    };
    // Without the scripts' menu nothing happens, and the menu is looked for again on the next answer.
    LuaScriptMgr::Instance()->DoString("saved, InteractBtnManager = InteractBtnManager, nil");
    answer("early", 4);
    LuaScriptMgr::Instance()->DoString("InteractBtnManager = saved");
    // The script is given a state and not the team id: 0 and the negative id -3 both become 0, and
    // team 1 becomes 2.
    for (const auto& [name, teamId] : {std::pair{"loner", 0}, {"odd", -3}, {"member", 1}}) answer(name, teamId);
    EXPECT_EQ(known("loner", "nTeamState"), 0);
    EXPECT_EQ(known("odd", "nTeamState"), 0);
    EXPECT_EQ(known("member", "nTeamState"), 2);
    EXPECT_EQ(known("member", "nLevel"), 12);
    // The comparison is made in Lua because the entry should be missing, which leaves a plain
    // boolean to read. The early answer was dropped and not kept for later.
    LuaScriptMgr::Instance()->DoString("EarlyAnswerKept = InteractBtnManager.known.early ~= nil");
    EXPECT_FALSE(LuaScriptMgr::GetLuaMemberInPath<bool>("EarlyAnswerKept"));
}

}  // namespace
