// Teams of the clients in the world: making one, invitations and applications relayed between two players, leaving,
// kicking and handing over the captaincy, targets and searches, and the follow states that members tell each other.
// A team outlives none of its members' connections: whoever goes leaves it. The sample's other players join whoever
// invites them, and leave with the last member who has a client.

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>

#include "net/records/TeamRecords.h"
#include "proto/kprotocol.pb.h"
#include "proto/kteamproto.pb.h"
#include "sandbox/Sandbox.h"
#include "sandbox/World.h"
#include "sandbox/features/Chat.h"
#include "sandbox/features/Population.h"

namespace sandbox {
namespace {

namespace K = Kprotocol;
namespace T = TeamClient;
using enum S2CTeamMsgId;

// Index of the sub-command byte in a record. The message follows from index 4 on, so a record of
// exactly four bytes carries a command with an empty message.
constexpr size_t kSubCommandAt = 3;
// The one request type that asks to join the other player's team. Ask and Answer take every other
// value as an invitation.
constexpr uint8_t kApplication = 2;
// Counts the captain too: Add lets an eighth member in and refuses a ninth.
constexpr size_t kFullTeam = 8;

// Once Create has filled it, members is not empty: Leave erases the team in the same call that
// takes its last member. IsCaptain, SendWholeTeam and the team query call front() on the strength
// of this.
struct Team {
    uint32_t id = 0;
    /// Role ids, the captain first.
    std::vector<uint32_t> members;
    // Kept whole so that Add can send it to a newcomer. An empty description counts there as no
    // target set.
    T::TeamTargetInfo target;
    bool quickMatch = false;
};

// A player belongs to one team at most: Add refuses one who has a team, and the callers of Create
// look first. Ids start at 1, as Leave passes 0 to SetChatTeam for a player without a team.
struct Teams {
    uint32_t nextId = 1;
    std::map<uint32_t, Team> byId;

    // Walks the members of the teams, as no index from player to team is kept. The pointer leads
    // into the map, so it stays valid while other teams come and go, but not once Leave has erased
    // this one.
    Team* Of(uint32_t roleId) {
        for (auto& [id, team] : byId)
            if (std::ranges::find(team.members, roleId) != team.members.end()) return &team;
        return nullptr;
    }
};

Teams& TeamsOf(GameServer& game) { return game.state.Get<Teams>(); }

// Works for a connected player and for a traveller without a session. If neither gives a role, the
// result holds the id alone, without the online mark. The server id comes from the session, so a
// traveller's stays unset.
K::TEAM_MEMBER MemberOf(GameServer& game, uint32_t roleId) {
    K::TEAM_MEMBER member;
    member.set_player_id(roleId);
    Session* session = game.SessionOf(roleId);
    const Role* found = session ? session->role : FindTraveller(game, roleId);
    if (!found) return member;
    const Role& role = *found;
    member.set_level(static_cast<uint32_t>(role.level));
    member.set_sex(role.sex);
    member.set_faction(role.faction);
    member.set_online(1);
    member.set_role_no(role.faction);
    if (session) member.set_server_id(session->serverId);
    member.set_map_id(role.mapId);
    member.set_name(role.name);
    member.set_show_player_armor_resid(role.armor);
    member.set_show_player_weapon_resid(role.weapon);
    member.set_show_player_hair_id(role.hair);
    for (const uint16_t feature : role.face) member.add_show_player_feature(feature);
    return member;
}

// A member without a session is passed over, which lets TellAll run over a team that has
// travellers in it.
void Tell(GameServer& game, uint32_t roleId, S2CTeamMsgId what, const ProtoMessage& message) {
    if (Session* session = game.SessionOf(roleId)) session->Send(S2CProto::s2c_team, {what}, message);
}

// Sends to the members as they stand at the moment of the call, so Add and Leave call it before
// they change the list. The default 0 for except leaves nobody out as long as no role has the id
// 0.
void TellAll(GameServer& game, const Team& team, S2CTeamMsgId what, const ProtoMessage& message, uint32_t except = 0) {
    for (const uint32_t member : team.members)
        if (member != except) Tell(game, member, what, message);
}

void SendWholeTeam(GameServer& game, const Team& team, uint32_t roleId) {
    K::S2C_TEAM_SELF_INFO info;
    info.set_team_id(team.id);
    // State 1 marks the receiver as captain and 2 as an ordinary member, so the message suits only
    // the player it is built for.
    info.set_state(team.members.front() == roleId ? 1 : 2);
    info.set_quick_match_state(team.quickMatch ? 1 : 0);
    for (const uint32_t member : team.members) *info.add_members() = MemberOf(game, member);
    Tell(game, roleId, enumTEAM_SYNC_SELF_INFO, info);
}

// Does not look whether the captain already has a team; the callers do that first. The returned
// reference stays valid when further teams are made, since a std::map does not move its elements.
Team& Create(GameServer& game, uint32_t captain) {
    Teams& teams = TeamsOf(game);
    Team& team = teams.byId[teams.nextId];
    team.id = teams.nextId++;
    team.members = {captain};
    SetChatTeam(game, captain, team.id);
    K::S2C_TEAM_CREATE_TEAM_SUCCESS success;
    success.set_team_server_id(team.id);
    Tell(game, captain, enumTEAM_SYNC_CREATE_SUCCESS, success);
    return team;
}

// Refuses silently when the team is full or the player has a team, so callers may pass on an
// answer that has gone stale in the meantime.
void Add(GameServer& game, Team& team, uint32_t roleId) {
    if (team.members.size() >= kFullTeam || TeamsOf(game).Of(roleId)) return;
    K::S2C_TEAM_ADD_MEMBER added;
    *added.mutable_member() = MemberOf(game, roleId);
    // Goes out before the newcomer is in the list: the old members learn of one more, while the
    // newcomer gets the whole team below, with himself in it.
    TellAll(game, team, enumTEAM_SYNC_ADD_MEMBER, added);
    team.members.push_back(roleId);
    SetChatTeam(game, roleId, team.id);
    SendWholeTeam(game, team, roleId);
    // The team info carries no target, so a newcomer gets it in a message of its own.
    if (!team.target.target_description().empty()) Tell(game, roleId, enumTEAM_SYNC_TEAM_TARGET, team.target);
}

// Serves leaving, being kicked and a lost connection alike, and does nothing for a player without
// a team. If the captain goes, the next in the list stands first and counts as captain from then
// on.
void Leave(GameServer& game, uint32_t roleId) {
    Team* team = TeamsOf(game).Of(roleId);
    if (!team) return;
    K::S2C_TEAM_LEAVE leave;
    leave.set_player_id(roleId);
    // Sent before the erase, so that the leaver hears it too if he still has a session.
    TellAll(game, *team, enumTEAM_SYNC_LEAVE, leave);
    std::erase(team->members, roleId);
    SetChatTeam(game, roleId, 0);
    // True for an empty list as well, so a team of one goes with its only member. When a captain
    // leaves two travellers behind, their chat team is set to 0 and the team ends.
    if (std::ranges::none_of(team->members, [&](uint32_t member) { return game.SessionOf(member) != nullptr; })) {
        for (const uint32_t member : team->members) SetChatTeam(game, member, 0);
        // Comes last, because team points into the entry that is erased here.
        TeamsOf(game).byId.erase(team->id);
    }
}

/// One of the sample's other players takes an invitation at once, into the inviter's team, made for it when there is
/// none.
void TakeInvitation(GameServer& game, Session& sender, const Role& traveller) {
    Teams& teams = TeamsOf(game);
    // Checked before Create can run, so that an invitation to a traveller who has a team does not
    // leave the sender with a new team of one.
    if (teams.Of(traveller.id)) return;
    Team* team = teams.Of(sender.role->id);
    Add(game, team ? *team : Create(game, sender.role->id), traveller.id);
}

// An id that is not in the team changes nothing, so callers can hand on the id from a client's
// message without looking it up.
void MakeCaptain(GameServer& game, Team& team, uint32_t roleId) {
    const auto found = std::ranges::find(team.members, roleId);
    if (found == team.members.end()) return;
    // Moves the member to the front and keeps the order of the rest: with 3 chosen, {1, 2, 3, 4}
    // becomes {3, 1, 2, 4}. IsCaptain reads the front, so this alone hands over the captaincy.
    std::rotate(team.members.begin(), found, found + 1);
    K::S2C_TEAM_CHANGE_CAPTAIN change;
    change.set_team_id(team.id);
    change.set_member_id(roleId);
    TellAll(game, team, enumTEAM_SYNC_CHANGE_CAPTAIN, change);
}

/// An invitation into the sender's team, which is made for it when there is none, or an application to the other's.
void Ask(GameServer& game, Session& sender, Session* other, uint8_t type) {
    // Covers a player who was not found as well as a request to oneself.
    if (!other || other == &sender) return;
    const Role& me = *sender.role;
    if (type == kApplication) {
        const Team* team = TeamsOf(game).Of(other->role->id);
        if (!team) return;
        K::S2C_TEAM_APPLY_ADD apply;
        apply.set_tar_player_id(me.id);
        apply.set_name(me.name);
        apply.set_faction(me.faction);
        apply.set_level(static_cast<uint32_t>(me.level));
        apply.set_sex(me.sex);
        // Goes to the captain of that team, who need not be the player the request named, since
        // only a captain's ACCEPT_MEMBER adds anyone.
        return Tell(game, team->members.front(), enumTEAM_SYNC_GET_APPLY, apply);
    }
    // The team must exist before the answer comes, because REPLY_INVITE finds it through the
    // inviter. If the invitation is declined, the inviter keeps his team of one.
    if (!TeamsOf(game).Of(me.id)) Create(game, me.id);
    K::S2C_TEAM_INVITE_ADD invite;
    invite.set_idx(static_cast<int32_t>(me.id));
    invite.set_name(me.name);
    invite.set_faction(me.faction);
    invite.set_level(static_cast<uint32_t>(me.level));
    Tell(game, other->role->id, enumTEAM_SYNC_INVITE_ADD, invite);
}

// Takes null for a player without a team, so after a true result the callers can dereference the
// team.
bool IsCaptain(const Team* team, uint32_t roleId) { return team && team->members.front() == roleId; }

// Needs a record longer than kSubCommandAt, which Answer has checked: subspan may start at the end
// of the record but not beyond it.
template <class Message>
Message MessageOf(ByteView record) {
    Message message;
    MergeMessage(message, record.subspan(kSubCommandAt + 1));
    return message;
}

// Takes the commands that Answer has no case for; their messages are protobuf, not fixed structs.
// Relies on Answer for a sender with a role.
void AnswerMessage(GameServer& game, Session& sender, TeamMsgId command, ByteView record) {
    const uint32_t me = sender.role->id;
    Team* team = TeamsOf(game).Of(me);
    switch (command) {
        case TeamMsgId::SetTeamTarget: {
            const auto wanted = MessageOf<T::SetTeamTarget>(record);
            if (!IsCaptain(team, me)) return;
            team->target.set_predefined_target_id(wanted.predefined_target_id());
            team->target.set_level_floor(wanted.level_floor());
            team->target.set_level_ceiling(wanted.level_ceiling());
            team->target.set_target_description(wanted.target_description());
            *team->target.mutable_faction_needs() = wanted.faction_needs();
            // The captain is told as well, so his client gets the target as the server keeps it.
            return TellAll(game, *team, enumTEAM_SYNC_TEAM_TARGET, team->target);
        }
        case TeamMsgId::SetQuickMatchState:
            if (IsCaptain(team, me)) team->quickMatch = MessageOf<T::SetQuickMatchState>(record).is_open();
            return;
        case TeamMsgId::QueryTeams: {
            const auto query = MessageOf<T::QueryTeams>(record);
            T::QueryTeamsResult result;
            result.set_query_teams_type(query.query_teams_type());
            result.set_predefined_target_id(query.predefined_target_id());
            // Lists each team, the asker's own included; the query's type and target are only
            // echoed in the result.
            for (const auto& [id, found] : TeamsOf(game).byId) {
                T::QueryTeamsResult::TeamInfo& info = *result.add_team_infoes();
                const K::TEAM_MEMBER captain = MemberOf(game, found.members.front());
                info.set_team_id(static_cast<int32_t>(id));
                info.set_captain_name(captain.name());
                info.set_captain_level(static_cast<int32_t>(captain.level()));
                info.set_captain_faction(static_cast<int32_t>(captain.faction()));
                info.set_member_count(static_cast<int32_t>(found.members.size()));
                info.set_target_id(found.target.predefined_target_id());
                info.set_target_description(found.target.target_description());
            }
            return Tell(game, me, enumTEAM_SYNC_TEAM_QUERY_RESULT, result);
        }
        case TeamMsgId::ApplyCaptain: {
            if (!team || IsCaptain(team, me)) return;
            T::NotifyApplyCaptain notice;
            notice.set_applicant_id(static_cast<int32_t>(me));
            return Tell(game, team->members.front(), enumTEAM_SYNC_NOTIFY_APPLY_CAPTAIN, notice);
        }
        case TeamMsgId::ReplyCaptainApplication: {
            const auto reply = MessageOf<T::ReplyCaptainApplication>(record);
            if (!IsCaptain(team, me)) return;
            T::NotifyCaptainApplicationResult result;
            result.set_applicant_id(reply.applicant_id());
            result.set_result(reply.is_agree() ? T::NotifyCaptainApplicationResult::CaptainAgree
                                               : T::NotifyCaptainApplicationResult::CaptainDisagree);
            // Sent before MakeCaptain, so members hear the decision first and the change of
            // captain after it. A refusal sends this message alone.
            TellAll(game, *team, enumTEAM_SYNC_NOTIFY_CAPTAIN_APPLICATION_RESULT, result);
            if (reply.is_agree()) MakeCaptain(game, *team, static_cast<uint32_t>(reply.applicant_id()));
            return;
        }
        case TeamMsgId::ApplyChangeCaptain: {
            const auto offer = MessageOf<T::ApplyChangeCaptain>(record);
            if (!IsCaptain(team, me)) return;
            const auto target = static_cast<uint32_t>(offer.target_member_player_id());
            // The offer goes only to a member of the captain's own team. Nothing changes hands
            // yet: that waits for ReplyChangeCaptainApplication.
            if (std::ranges::find(team->members, target) == team->members.end()) return;
            if (Session* member = game.SessionOf(target))
                member->Send(S2CProto::s2c_team, {enumTEAM_SYNC_NOTIFY_APPLY_CHANGE_CAPTAIN});
            return;
        }
        case TeamMsgId::ReplyChangeCaptainApplication:
            if (team && MessageOf<T::ReplyChangeCaptainApplication>(record).is_accept()) MakeCaptain(game, *team, me);
            return;
        case TeamMsgId::FollowBattleState:
            if (team)
                TellAll(game, *team, enumTEAM_SYNC_NOTIFY_FOLLOWSTATE, MessageOf<T::FollowBattleState>(record), me);
            return;
        default: return;
    }
}

void Answer(GameServer& game, Session& sender, ByteView record) {
    // Both checks guard what follows: the role gives the sender's id, and record[3] exists only
    // from four bytes on.
    if (!sender.role || record.size() <= kSubCommandAt) return;
    const uint32_t me = sender.role->id;
    Teams& teams = TeamsOf(game);
    Team* team = teams.Of(me);
    switch (const auto command = static_cast<TeamMsgId>(record[kSubCommandAt])) {
        case TeamMsgId::enumTEAM_COMMAND_CREATE: {
            if (!team) {
                Create(game, me);
                return;
            }
            K::S2C_TEAM_CREATE_TEAM_FALSE failure;
            failure.set_error_id(1);
            return Tell(game, me, enumTEAM_SYNC_CREATE_FALSE, failure);
        }
        case TeamMsgId::enumTEAM_COMMAND_MAKE_TEAM: {
            const auto request = Protocol::Read<C2S_TEAM_MAKE_TEAM>(record);
            const Role* traveller = FindTraveller(game, static_cast<uint32_t>(request.nPlayerId));
            // A traveller has no client to ask, so an invitation is settled here. An application
            // skips this branch and goes to Ask, which drops it if no session is found.
            if (traveller && request.byType != kApplication) return TakeInvitation(game, sender, *traveller);
            return Ask(game, sender, game.SessionOf(static_cast<uint32_t>(request.nPlayerId)), request.byType);
        }
        case TeamMsgId::enumTEAM_COMMAND_MAKE_TEAM_BY_NAME: {
            const auto request = Protocol::Read<C2S_TEAM_MAKE_TEAM_BY_NAME>(record);
            const Role* traveller = FindTraveller(game, request.szName);
            if (traveller && request.byType != kApplication) return TakeInvitation(game, sender, *traveller);
            return Ask(game, sender, game.PlayerNamed(request.szName), request.byType);
        }
        case TeamMsgId::enumTEAM_COMMAND_REPLY_INVITE: {
            const auto reply = Protocol::Read<C2S_TEAM_REPLY_INVITE>(record);
            Team* inviting = teams.Of(static_cast<uint32_t>(reply.nPlayerID));
            // The team is looked up through the inviter at the time of the answer, so nothing
            // happens if he has left it since. A player who has found a team meanwhile stays
            // there.
            if (reply.btResult == 1 && inviting && !team) Add(game, *inviting, me);
            return;
        }
        case TeamMsgId::enumTEAM_COMMAND_ACCEPT_MEMBER: {
            const auto accept = Protocol::Read<C2S_ACCEPT_TEAM_MEMBER>(record);
            if (accept.bAccept && IsCaptain(team, me)) Add(game, *team, accept.dwPlayerID);
            return;
        }
        case TeamMsgId::enumTEAM_COMMAND_LEAVE: return Leave(game, me);
        case TeamMsgId::enumTEAM_COMMAND_KICK_MEMBER: {
            const auto kick = Protocol::Read<C2S_TEAM_KICK_MEMBER>(record);
            if (IsCaptain(team, me) && kick.dwPlayerID != me) Leave(game, kick.dwPlayerID);
            return;
        }
        case TeamMsgId::enumTEAM_COMMAND_CHANGE_CAPTAIN: {
            const auto change = Protocol::Read<C2S_TEAM_CHANGE_CAPTAIN>(record);
            // Hands over at once, without the consent that ApplyChangeCaptain waits for.
            if (IsCaptain(team, me)) MakeCaptain(game, *team, change.dwPlayerID);
            return;
        }
        default: return AnswerMessage(game, sender, command, record);
    }
}

/// Tells the others of the team where a member now is.
void TellWhere(GameServer& game, Session& session) {
    const Team* team = TeamsOf(game).Of(session.role->id);
    if (!team) return;
    K::S2C_TEAM_MEMBER_STATE state;
    state.set_player_id(static_cast<int32_t>(session.role->id));
    state.set_online(1);
    state.set_level(static_cast<uint32_t>(session.role->level));
    state.set_server_id(session.serverId);
    state.set_map_id(session.role->mapId);
    state.set_faction(session.role->faction);
    // The member himself is left out, as his own client is the one that entered the map.
    TellAll(game, *team, enumTEAM_SYNC_MEMBER_STATE, state, session.role->id);
}

/// Brings a follower to the captain.
void BringToCaptain(GameServer& game, Session& session, const nlohmann::json& arguments) {
    if (arguments.size() < 2 || arguments[0] != "ApplySelectCaptainPos") return;
    const Team* team = TeamsOf(game).Of(session.role->id);
    Session* captain = team ? game.SessionOf(team->members.front()) : nullptr;
    // The command must name the present captain, so one sent before the captaincy changed does
    // nothing. The captain himself is not moved.
    if (!captain || captain == &session || arguments[1] != team->members.front()) return;
    const Entity& leader = game.TheWorld().EntityOf(*captain);
    game.EnterMap(session, captain->role->mapId, leader.sync.mpsx(), leader.sync.mpsy());
}

const Feature kTeam("Team", [](Sandbox& sandbox) {
    GameServer& game = sandbox.game;
    game.On(C2SProto::c2s_team, [&game](Session& sender, ByteView record) { Answer(game, sender, record); });
    // std::ref binds the server itself; without it, bind_front would try to store a copy.
    game.OnScript("TeamFollowBattleCmd", std::bind_front(BringToCaptain, std::ref(game)));
    game.When(GameServer::Moment::MapEntered, [&game](Session& session) { TellWhere(game, session); });
    game.When(GameServer::Moment::Left, [&game](Session& session) {
        // A connection can end before it has a role, and then there is no team to leave.
        if (session.role) Leave(game, session.role->id);
    });
});

}  // namespace
}  // namespace sandbox
