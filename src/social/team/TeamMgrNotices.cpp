// The team's notices that carry messages of their own: targets, searches, captaincy and following.

#include "core/defines/ClientHooks.h"
#include "data/StringsMgr.h"
#include "net/ProtoFactory.h"
#include "proto/kteamproto.pb.h"
#include "social/SocialEvents.h"
#include "social/team/TeamFollowBattle.h"
#include "social/team/TeamMgr.h"
#include "social/team/TeamSetting.h"
#include "ui/UIManager.h"
#include "ui/notices/UIMsgBox.h"

namespace {

namespace T = TeamClient;
using enum S2CTeamMsgId;

}  // namespace

// The body arrives here with its sub-id already taken off by TeamProtocol::ProcessTeamMsg, which
// forwards only the ids it lists. A new kind of notice therefore needs a case in both switches, or
// it is dropped without a trace.
void TeamMgr::ParseProtoData(S2CTeamMsgId subproto, ByteView body) {
    switch (subproto) {
        case enumTEAM_SYNC_TEAM_TARGET: return SetTeamTarget(body);
        case enumTEAM_SYNC_TEAM_QUERY_RESULT: return SetSearchResult(body);
        case enumTEAM_SYNC_NOTIFY_APPLY_CHANGE_CAPTAIN: return OnMoveCaptainVote();
        case enumTEAM_SYNC_NOTIFY_APPLY_CAPTAIN:
            // Outside a team the application is dropped unread, as there is no captaincy to apply
            // for.
            if (IsInTheTeam()) OnCaptainApplication(ProtoFactory::Read<T::NotifyApplyCaptain>(body)->applicant_id());
            return;
        case enumTEAM_SYNC_NOTIFY_CAPTAIN_APPLICATION_RESULT: {
            using Result = T::NotifyCaptainApplicationResult;
            const auto result = ProtoFactory::Read<Result>(body)->result();
            // Only these two results settle the matter and empty the whole queue of questions; any
            // other result leaves the queue as it is.
            if (result == Result::CaptainAgree || result == Result::CaptainDisagree) RemoveAllVoteInfo();
            return;
        }
        case enumTEAM_SYNC_NOTIFY_FOLLOWSTATE: {
            const auto state = ProtoFactory::Read<T::FollowBattleState>(body);
            // The height travels third and the second ground coordinate second, as the follow state expects them.
            TeamFollowBattle::Instance().DoFollowEvent(static_cast<eFBState>(state->state()), state->playername(),
                                                       state->map_id(), state->map_x(), state->map_z(), state->map_y(),
                                                       state->auto_fight() ? 1 : 0);
            return;
        }
        default: return;
    }
}

void TeamMgr::SetTeamTarget(ByteView body) {
    const auto message = ProtoFactory::Read<T::TeamTargetInfo>(body);
    // Read before the row below overwrites it, because the comparison at the end needs the
    // previous id.
    const int32_t oldTarget = CurTargetInfo->mTargetId;
    const TeamSetting& setting = TeamSetting::Instance();
    if (const Ref<TeamTargetInfo> row = setting.GetTeamTargetInfo(message->predefined_target_id())) {
        CurTargetInfo->mActId = row->mActId;
        CurTargetInfo->mTargetId = row->mTargetId;
        CurTargetInfo->mSubActDes = setting.TargetText(*row, "-");
    } else {
        CurTargetInfo->mSubActDes = message->target_description();
    }
    // The range comes from the message even when the target has a row of its own, so the row's
    // default range is not used here.
    CurTargetInfo->mLevelRange = {message->level_floor(), message->level_ceiling()};
    CurTargetFactionNeed = List<int32_t>::From(message->faction_needs());
    Messenger<>::Broadcast(MessengerKeyDefine::Key_UpdateTeamTargetInfo);
    // The event above goes out for every record, since the levels or factions may change under the
    // same target. The box needs a new id and a finished login: going from 5 to 5 with other
    // levels refreshes listeners but shows nothing.
    if (message->predefined_target_id() == oldTarget || !Hooks().hasLoginEnded()) return;
    Messenger<>::Broadcast(UIMsgBox::kClearEvent);
    UIManager::ShowMessageBox(StringsMgr::Get("TeamTargetChange", CurTargetInfo->mSubActDes), "", eMsgBtnType::Single);
}

void TeamMgr::SetSearchResult(ByteView body) {
    const auto message = ProtoFactory::Read<T::QueryTeamsResult>(body);
    // Mirrors C2SQueryTeams, which asks by team ids exactly when its target is -1. A query for
    // target 12 is filed under 12, one by team ids under -1.
    const int32_t key = message->query_teams_type() == T::SpecifyTeamIds ? -1 : message->predefined_target_id();
    List<Ref<TeamInfo>>& teams = mCurrSearchTeam.GetOrAdd(key);
    // Results replace the earlier ones, so an empty answer leaves an empty list under the key.
    teams.Clear();
    const TeamSetting& setting = TeamSetting::Instance();
    for (const T::QueryTeamsResult::TeamInfo& found : message->team_infoes()) {
        const Ref<TeamInfo> team = teams.Add(New<TeamInfo>());
        team->Name = found.captain_name();
        team->Level = found.captain_level();
        team->Faction = found.captain_faction();
        team->TeamId = found.team_id();
        team->MemberCount = found.member_count();
        team->Sex = found.sex();
        const Ref<TeamTargetInfo> row = setting.GetTeamTargetInfo(found.target_id());
        // Rows numbered 0 or -1 count as no fixed target, and the team's own description is shown
        // instead.
        team->TargetDes = row && row->mTargetId != 0 && row->mTargetId != -1 ? setting.TargetText(*row, "")
                                                                             : found.target_description();
    }
    Messenger<int32_t>::Broadcast(MessengerKeyDefine::Key_UpdateTeamSearch, key);
}
