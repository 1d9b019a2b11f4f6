/*
 * Turns the team's requests into records for the server and hands the server's team records to
 * TeamMgr. Older requests fill a record of their own, while the C2S ones fill a message that
 * SendProto serialises under a command number; both kinds leave through Send. In the other
 * direction, ProcessTeamMsg takes the sub-id off the body, parses the rest as the message for that
 * id and calls TeamMgr with it. Requests return nothing: whatever the server answers comes back
 * later through ProcessTeamMsg.
 */
#include "social/team/TeamProtocol.h"

#include "net/DovNetAgent.h"
#include "net/ProtoFactory.h"
#include "net/records/MagicRecords.h"
#include "net/records/TeamPlatformRecords.h"
#include "proto/kprotocol.pb.h"
#include "proto/kteamproto.pb.h"
#include "social/SocialEvents.h"
#include "social/team/TeamFollowBattle.h"
#include "social/team/TeamMgr.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace {

namespace K = Kprotocol;
namespace T = TeamClient;
using enum S2CTeamMsgId;

/// The by-name request that applies to join, rather than invites.
constexpr uint8_t kApplication = 2;

// Taking an rvalue reference lets callers pass a temporary or a moved local without slicing the
// record down to Protocol.
void Send(Protocol&& record) { DovNetAgent::Instance()->Send(record); }

// The handler runs before this returns, so the lambdas below may capture locals by reference. They
// must not keep the message itself, which is only meant to last for the call.
template <class Message, class Handle>
void Read(ByteView body, const Handle& handle) {
    handle(*ProtoFactory::Read<Message>(body));
}

}  // namespace

void TeamProtocol::CreateTeam() {
    C2S_APPLY_CREATE_TEAM record;
    // Without a character the record still goes out, with dwParam at its default.
    if (const Ref<Npc>& npc = Player::me()->npc) record.dwParam = npc->id;
    Send(std::move(record));
}

void TeamProtocol::JoinTeam(int32_t playerId, uint8_t byType) {
    C2S_TEAM_MAKE_TEAM record;
    record.nPlayerId = playerId;
    record.byType = byType;
    Send(std::move(record));
}

void TeamProtocol::JoinTeam(const std::string& teamName, uint8_t byType) {
    C2S_TEAM_MAKE_TEAM_BY_NAME record;
    record.szName = teamName;
    record.byType = byType;
    Send(std::move(record));
    using enum TeamMgr::eTeamMsgType;
    // The line is written as soon as the request is sent, not when the server confirms it. Type 2
    // writes ApplyTeam and type 1, like any other, InviteTeam. No teammate exists yet to name,
    // hence the null; the overload by id writes no line.
    TeamMgr::Instance().AddSystemMsg(byType == kApplication ? ApplyTeam : InviteTeam, nullptr);
}

void TeamProtocol::AcceptMember(uint32_t playerid, bool accept) {
    C2S_ACCEPT_TEAM_MEMBER record;
    record.dwPlayerID = playerid;
    record.bAccept = accept;
    Send(std::move(record));
}

void TeamProtocol::LeaveTeam() { Send(C2S_APPLY_LEAVE_TEAM()); }

void TeamProtocol::KickTeammate(uint32_t member) {
    C2S_TEAM_KICK_MEMBER record;
    record.dwPlayerID = member;
    Send(std::move(record));
}

void TeamProtocol::ChangeCaptain(uint32_t captainId) {
    C2S_TEAM_CHANGE_CAPTAIN record;
    record.dwPlayerID = captainId;
    Send(std::move(record));
}

void TeamProtocol::ReplyInvite(int32_t playerId, bool agree) {
    C2S_TEAM_REPLY_INVITE record;
    record.btResult = agree ? 1 : 0;
    record.nPlayerID = playerId;
    Send(std::move(record));
}

void TeamProtocol::RefreshTeamSearch() {
    // The search record is built as the server knows it, but the server is not asked with it.
    [[maybe_unused]] const C2S_TEAM_SEARCH_INFO record;
}

void TeamProtocol::SearchPlayer() {
    TpmDovC2SPlayerSearch record;
    record.search = {.nTarget = -1, .nLevel = 0, .nFaction = 0, .nPage = 1};
    Send(std::move(record));
}

// Every C2S request ends here, so each needs only to fill its message and pick its command.
void TeamProtocol::SendProto(TeamMsgId command, const ProtoMessage& message) {
    TeamProtoBuff record(command);
    record.data = SerializeMessage(message);
    Send(std::move(record));
}

void TeamProtocol::C2SSetTeamTarget(T::TeamTargetType type, int32_t targetId, BPT_RANGE lvlRange,
                                    const List<int32_t>& factionSel, const std::string& des) {
    T::SetTeamTarget message;
    message.set_team_target_type(type);
    message.set_predefined_target_id(targetId);
    message.set_level_floor(lvlRange.nMin);
    message.set_level_ceiling(lvlRange.nMax);
    for (const int32_t faction : factionSel) message.add_faction_needs(faction);
    message.set_target_description(des);
    SendProto(TeamMsgId::SetTeamTarget, message);
}

// The local flag changes without waiting for the server, so calling twice cancels out: from false,
// the first call sends true and the second false.
void TeamProtocol::C2SSetQuickMatchState() {
    TeamMgr& team = TeamMgr::Instance();
    team.AutoMatchState = !team.AutoMatchState;
    T::SetQuickMatchState message;
    message.set_is_open(team.AutoMatchState);
    SendProto(TeamMsgId::SetQuickMatchState, message);
}

void TeamProtocol::C2SQueryTeams(int32_t targetId, const List<int32_t>& teamIds) {
    T::QueryTeams message;
    // The query type follows from the target alone: -1 asks by team ids, anything else by target.
    // SetSearchResult relies on this to file the answer under the key that was asked for.
    message.set_query_teams_type(targetId != -1 ? T::SpecifyTargetId : T::SpecifyTeamIds);
    message.set_predefined_target_id(targetId);
    for (const int32_t team : teamIds) message.add_teams(team);
    SendProto(TeamMsgId::QueryTeams, message);
}

void TeamProtocol::C2SQuickMatch(int32_t targetId) {
    T::QuickMatch message;
    message.set_predefined_target_id(targetId);
    SendProto(TeamMsgId::QuickMatch, message);
}

// The message has no fields to fill; the command number alone makes the request.
void TeamProtocol::C2SApplyCaptain() { SendProto(TeamMsgId::ApplyCaptain, T::ApplyCaptain()); }

void TeamProtocol::C2SReplyCaptainApplication(int32_t playerId, bool agree) {
    T::ReplyCaptainApplication message;
    message.set_applicant_id(playerId);
    message.set_is_agree(agree);
    SendProto(TeamMsgId::ReplyCaptainApplication, message);
}

void TeamProtocol::C2SApplyChangeCaptain(int32_t playerId) {
    T::ApplyChangeCaptain message;
    message.set_target_member_player_id(playerId);
    SendProto(TeamMsgId::ApplyChangeCaptain, message);
}

void TeamProtocol::C2SReplyChangeCaptainApplication(bool accept) {
    T::ReplyChangeCaptainApplication message;
    message.set_is_accept(accept);
    SendProto(TeamMsgId::ReplyChangeCaptainApplication, message);
}

void TeamProtocol::ProcessTeamMsg(ByteView body) {
    // The body is a view of its own length: an empty one has no sub-id and is refused, and the message's length is
    // never taken as the size less one.
    const auto subproto = TakeSubId<S2CTeamMsgId>(body);
    // From here on the body holds only the message, which is why it can be parsed whole or passed
    // on to ParseProtoData.
    TeamMgr& team = TeamMgr::Instance();
    switch (subproto) {
        case enumTEAM_SYNC_SELF_INFO:
            return Read<K::S2C_TEAM_SELF_INFO>(body, [&](const auto& info) { team.UpdateTeammateInfo(info); });
        case enumTEAM_SYNC_CREATE_SUCCESS:
            return Read<K::S2C_TEAM_CREATE_TEAM_SUCCESS>(
                body, [&](const auto& success) { team.CreateTeamSucc(success.team_server_id()); });
        case enumTEAM_SYNC_CREATE_FALSE:
            return Read<K::S2C_TEAM_CREATE_TEAM_FALSE>(
                body, [&](const auto& failure) { team.CreateTeamFailed(static_cast<uint8_t>(failure.error_id())); });
        case enumTEAM_SYNC_GET_APPLY:
            return Read<K::S2C_TEAM_APPLY_ADD>(body, [&](const auto& apply) { team.AddApply(apply); });
        // Both ids carry the same message and update the member the same way. Only ADD_MEMBER
        // passes true and has the change announced; the other refreshes the member quietly.
        case enumTEAM_SYNC_ADD_MEMBER:
        case enumTEAM_SYNC_NOTIFY_WAREROBE:
            return Read<K::S2C_TEAM_ADD_MEMBER>(body, [&](const auto& added) {
                // An absent member would read as a default one with zero in its fields, so it must
                // not reach the team.
                if (added.has_member()) team.UpdateTeammateInfo(added.member(), subproto == enumTEAM_SYNC_ADD_MEMBER);
            });
        // Nothing is read from the body and the team is not changed here; listeners are only told
        // to look again.
        case enumTEAM_SYNC_SELF_ADD: return Messenger<>::Broadcast(MessengerKeyDefine::Key_OnTeamStateChange);
        case enumTEAM_SYNC_LEAVE:
            return Read<K::S2C_TEAM_LEAVE>(
                body, [&](const auto& leave) { team.RemoveTeammate(static_cast<int32_t>(leave.player_id())); });
        case enumTEAM_SYNC_CHANGE_CAPTAIN:
            return Read<K::S2C_TEAM_CHANGE_CAPTAIN>(
                body, [&](const auto& change) { team.OnChangeCaptain(static_cast<int32_t>(change.member_id())); });
        case enumTEAM_SYNC_INVITE_ADD:
            return Read<K::S2C_TEAM_INVITE_ADD>(body, [&](const auto& invite) { team.AddApply(invite); });
        case enumTEAM_SYNC_MEMBER_STATE:
            return Read<K::S2C_TEAM_MEMBER_STATE>(body, [&](const auto& state) {
                // All seven arguments are integers, so a swapped pair would still compile. The
                // order is the overload's: online before level, server before map, title before
                // faction.
                team.UpdateTeammateInfo(state.player_id(), state.online(), state.level(), state.server_id(),
                                        state.map_id(), state.title(), state.faction());
            });
        // These ids have messages of their own, so the body goes on unparsed, along with the
        // sub-id that tells ParseProtoData how to read it.
        case enumTEAM_SYNC_TEAM_TARGET:
        case enumTEAM_SYNC_TEAM_QUERY_RESULT:
        case enumTEAM_SYNC_NOTIFY_APPLY_CHANGE_CAPTAIN:
        case enumTEAM_SYNC_NOTIFY_APPLY_CAPTAIN:
        case enumTEAM_SYNC_NOTIFY_CAPTAIN_APPLICATION_RESULT:
        case enumTEAM_SYNC_NOTIFY_FOLLOWSTATE: return team.ParseProtoData(subproto, body);
        // Unknown ids are ignored, so a record this client does not know does no harm to the
        // team's state.
        default: return;
    }
}
