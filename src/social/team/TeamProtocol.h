#pragma once

#include <string>

#include "base/Bytes.h"
#include "base/List.h"
#include "base/Marks.h"
#include "net/Messages.h"
#include "net/records/TeamRecords.h"

struct BPT_RANGE;

namespace TeamClient {
enum TeamTargetType : int;
}

/// The team's requests, and the reader of what the server says of the team.
class REFLECTED TeamProtocol {
public:
    /// A request whose body is one serialised message.
    using TeamProtoBuff = KTeamMessageProto;

    static void CreateTeam();
    /// `byType` 2 applies to join; any other invites.
    static void JoinTeam(int32_t playerId, uint8_t byType);
    static void JoinTeam(const std::string& teamName, uint8_t byType);
    static void AcceptMember(uint32_t playerid, bool accept);
    static void LeaveTeam();
    static void KickTeammate(uint32_t member);
    static void ChangeCaptain(uint32_t captainId);
    static void ReplyInvite(int32_t playerId, bool agree);
    /// Builds the search record and sends nothing.
    static void RefreshTeamSearch();
    static void SearchPlayer();

    NOT_REFLECTED static void C2SSetTeamTarget(TeamClient::TeamTargetType type, int32_t targetId, BPT_RANGE lvlRange,
                                               const List<int32_t>& factionSel, const std::string& des);
    /// Flips the quick-match state first, and sends the new one.
    static void C2SSetQuickMatchState();
    static void C2SQueryTeams(int32_t targetId, const List<int32_t>& teamIds);
    static void C2SQuickMatch(int32_t targetId);
    static void C2SApplyCaptain();
    static void C2SReplyCaptainApplication(int32_t playerId, bool agree);
    static void C2SApplyChangeCaptain(int32_t playerId);
    static void C2SReplyChangeCaptainApplication(bool accept);
    /// A request of sub-command 26 on, with `message` serialised as its body.
    NOT_REFLECTED static void SendProto(TeamMsgId command, const ProtoMessage& message);

    /// The body of an s2c_team record: its sub-id, and a message.
    NOT_REFLECTED static void ProcessTeamMsg(ByteView body);
};
