#pragma once

#include <string_view>

#include "base/Bytes.h"
#include "base/Dictionary.h"
#include "base/List.h"
#include "core/Messenger.h"
#include "core/Singleton.h"
#include "lua/LuaValues.h"
#include "proto/SocialEnums.h"
#include "proto/WorldEnums.h"

class Npc;
struct TeamTargetInfo;

namespace Kprotocol {
class S2C_TEAM_APPLY_ADD;
class S2C_TEAM_INVITE_ADD;
class S2C_TEAM_SELF_INFO;
class TEAM_MEMBER;
}  // namespace Kprotocol

/// What it takes to draw a teammate's figure.
struct REFLECTED TeamMemberInfo final : Object {
    int32_t HairId = 0;
    int32_t ArmorResId = 0;
    int32_t WeaponResId = 0;
    int32_t BackId = 0;
    int32_t HairColorScheme = 0;
    int32_t HeadResId = 0;
    int32_t nShipId = 0;
    /// The face's features, and their colours.
    List<uint16_t> MakeDate;
    List<uint8_t> FeatureColor;

    /// Each list is the member's own; negative values become 0.
    NOT_REFLECTED static Ref<TeamMemberInfo> From(const Kprotocol::TEAM_MEMBER& member);
};

/// One member of the team.
struct REFLECTED Teammate final : Object {
    int32_t PlayerId = 0;
    int32_t Level = 0;
    int32_t Sex = 0;
    int32_t Faction = 0;
    /// Of the whole life, from 0 to 1.
    float CurLifeP = 1;
    bool IsOnline = false;
    int32_t RoleHeadPicId = 0;
    std::string PlayerName;
    int32_t HonorLevel = 0;
    uint32_t KinId = 0;
    uint32_t TongId = 0;
    /// The teammate follows the captain.
    bool FollowingBattleState = false;
    int32_t MapId = 0;
    int32_t ServerId = 0;
    Ref<TeamMemberInfo> MemberInfo;
};

/// Someone who wants to join the team.
struct REFLECTED TeammateApplyInfo final : Object {
    uint32_t TarPlayerID = 0;
    std::string Name;
    int32_t Faction = 0;
    int32_t Level = 0;
    bool IsFriend = false;
    bool IsSameKin = false;
    bool IsSameTong = false;
    int32_t MapId = 0;
    int32_t HonorLevel = 0;
    int32_t Sex = 0;
    /// 1 is an application to join.
    int32_t ApplyType = 0;
    /// Game time, in seconds, when it came.
    float StartTime = 0;
};

/// What the vote box asks the player.
enum class REFLECTED eTeamOptionType : int32_t {
    Invitation = 0,
    MoveCaptain = 1,
    ChangeCaptain = 2,
    apply = 3,
};

/// One question waiting for the player's answer.
struct REFLECTED TeamVoteInfo final : Object {
    int32_t Index = 0;
    int32_t PlayerId = 0;
    std::string PlayerName;
    eTeamOptionType OpType = eTeamOptionType::Invitation;
    /// Real time since start-up, in seconds.
    float StartTime = 0;
};

/// One team of a search's results.
struct REFLECTED TeamInfo final : Object {
    int32_t TeamId = 0;
    /// The captain's.
    std::string Name;
    int32_t MemberCount = 0;
    int32_t Level = 0;
    int32_t Faction = 0;
    int32_t Sex = 0;
    uint32_t Time = 0;
    std::string TargetDes;
};

/// The scripts' team module, the global "TeamMgr": it writes the team's system lines and asks to leave.
class ITeamMgr final : public LuaInterface {
public:
    void AddSystemMsg(int32_t teamMsgType, const Ref<Teammate>& teammate) const;
    void LeaveTeam() const { Call(__func__); }
};

/// The player's team, as the server reports it: the members captain first, the applications, the questions for the
/// vote box, the target and the searches. Only the server's records change it.
class REFLECTED TeamMgr final : public Singleton<TeamMgr> {
public:
    enum class REFLECTED _DisabledFuncFlag : int32_t {
        DFF_None = 0,
        DFF_Team = 1 << 10,
        DFF_Team_KickMember = 1 << 15,
    };

    /// The kinds of the team's system lines.
    enum class REFLECTED eTeamMsgType : int32_t {
        Add = 0,
        Leave = 1,
        Drop = 2,
        CaptainDrop = 3,
        Captain = 4,
        InviteTeam = 5,
        ApplyTeam = 6,
        CaptainCall = 7,
    };

    static constexpr int32_t kFullTeam = 8;
    /// The team that switches quick matching off by its coming.
    static constexpr int32_t kQuickMatchEnough = 5;
    /// The task value of the disabled functions.
    static constexpr uint32_t TaskId = 135;

    TeamMgr();
    ~TeamMgr() override;

    // ---- Queries

    bool IsInTheTeam() const { return !Teammates.IsEmpty(); }
    bool IsInTheTeam(std::string_view name) const { return IsTeammate(name); }
    bool IsTeammate(std::string_view name) const { return static_cast<bool>(GetTeammate(name)); }
    bool IsTeammate(int32_t playerId) const { return static_cast<bool>(GetTeammate(playerId)); }
    int32_t GetTeamCount() const { return Teammates.Count(); }
    Ref<Teammate> GetCaptain() const { return IsInTheTeam() ? Teammates[0] : nullptr; }
    Ref<Teammate> GetTeammate(int32_t playerId) const;
    Ref<Teammate> GetTeammate(std::string_view name) const;
    Ref<Teammate> GetTeammateByIndex(int32_t index) const {
        return Teammates.HasIndex(index) ? Teammates[index] : nullptr;
    }
    bool IsCaptain() const;
    bool IsCaptain(int32_t playerId) const { return IsInTheTeam() && Teammates[0]->PlayerId == playerId; }
    bool IsCaptain(std::string_view name) const { return IsInTheTeam() && Teammates[0]->PlayerName == name; }
    bool IsTeamFull() const { return Teammates.Count() == kFullTeam; }
    /// Empty outside a team.
    std::string GetCaptainMapType() const;
    bool IsInTheSameMap() const;
    bool CheckForbidMakeTeam() const;
    bool CheckForbidLeaveTeam() const;
    /// Applications to join that came less than ten minutes of game time ago.
    List<Ref<TeammateApplyInfo>> ValidApplyInfo() const;

    // ---- Requests

    /// Tells the player when leaving is forbidden; otherwise the scripts ask the server.
    void LeaveTeam();
    void MoveCaptain(int32_t playerId);
    void SwitchAutoMatchState() { AutoMatchState = !AutoMatchState; }
    /// The cached teams for a target, or -1 for those nearby; a new query goes out unless one did within a minute.
    List<Ref<TeamInfo>> GetSearchTeam(int32_t targetId, bool imme);
    void RemoveApply(uint32_t playerId, bool apply);
    void RemoveAllApply();
    /// A preference of the device, for the player on this server.
    bool AutoAcceptApply() const;
    void SetAutoAcceptApply(bool accept);
    void ClearData();

    // ---- The questions

    void AddTeamVoteInfo(const Ref<TeamVoteInfo>& info);
    bool IsRepeatVoteInfo(const Ref<TeamVoteInfo>& info) const;
    void RemoveVoteInfo(int32_t index);
    /// The first question still young enough to be asked.
    Ref<TeamVoteInfo> NextValidVoteInfo() const;
    bool IsValidVoteInfo(int32_t index) const;
    void RemoveAllVoteInfo();
    /// The question on display in the vote box, which a newer one from the same player must not replace.
    int32_t ShownVoteIndex = -1;

    // ---- What the server says

    NOT_REFLECTED void UpdateTeammateInfo(const Kprotocol::S2C_TEAM_SELF_INFO& info);
    void CreateTeamSucc(uint32_t teamid);
    void CreateTeamFailed(uint8_t errorCode);
    NOT_REFLECTED void AddApply(const Kprotocol::S2C_TEAM_APPLY_ADD& apply);
    NOT_REFLECTED void AddApply(const Kprotocol::S2C_TEAM_INVITE_ADD& invite);
    /// A member joined or changed; `noticeUpdate` announces it.
    NOT_REFLECTED void UpdateTeammateInfo(const Kprotocol::TEAM_MEMBER& member, bool noticeUpdate);
    void UpdateTeammateInfo(uint32_t dwPlayerID, int32_t btLevel, int32_t btSex, int32_t btFaction, int32_t abTitle,
                            int32_t btOnline, int32_t wRoleNo, int32_t btServerId, int32_t dwMapId,
                            const std::string& szNpcName, bool noticeUpdate, const Ref<TeamMemberInfo>& memberInfo);
    /// A member's state record.
    void UpdateTeammateInfo(int32_t dwPlayerID, uint32_t btOnline, uint32_t btLevel, uint32_t btServerId,
                            uint32_t dwMapId, uint32_t title, uint32_t faction);
    void RemoveTeammate(int32_t playerId);
    void RemoveTeammate(const std::string& name);
    void OnChangeCaptain(int32_t captainid);
    void OnMoveCaptainVote();
    /// The records of team targets, searches, captaincy and following; `body` is the message.
    NOT_REFLECTED void ParseProtoData(S2CTeamMsgId subproto, ByteView body);
    /// A character's life changed. Runs for every entity sync, so outside a team it only looks at the list.
    void UpdateTeamateInfo(const Ref<Npc>& npc) {
        if (!Teammates.IsEmpty()) UpdateTeamateLife(npc);
    }

    void AddSystemMsg(eTeamMsgType msgType, const Ref<Teammate>& mate);

    // ---- The model

    /// The captain first; empty outside a team.
    List<Ref<Teammate>> Teammates;
    List<Ref<TeammateApplyInfo>> ApplyInfo;
    uint32_t TeamID = 0;
    uint32_t TeamState = 0;
    Ref<TeamTargetInfo> CurTargetInfo;
    /// None until the first target comes.
    List<int32_t> CurTargetFactionNeed;
    bool AutoMatchState = false;
    uint32_t TeamSharedFlag = 0;

    /// By query key: a target id, or -1 for the teams nearby.
    Dictionary<int32_t, List<Ref<TeamInfo>>> mCurrSearchTeam;
    Dictionary<int32_t, float> mCurSearchTeamTime;
    List<Ref<TeamVoteInfo>> mTotalVoteInfo;
    int32_t mVoteValidation = 0;

private:
    /// Looked up until it is found.
    Ref<ITeamMgr> LuaTeamMgr();
    void Clear();
    void ClearTeamTarget();
    void SetTeamTarget(ByteView body);
    void SetSearchResult(ByteView body);
    void OnCaptainApplication(int32_t applicantId);
    /// Counts as absent unless the vote box shows it or may still offer it.
    bool IsLiveVoteInfo(const TeamVoteInfo& info) const;
    bool IsVoteInfoYoung(const TeamVoteInfo& info) const;
    void QueueVote(eTeamOptionType type, int32_t playerId, const std::string& name);
    bool PassesAutoAccept(int32_t faction, int32_t level) const;
    bool IsMe(const Teammate& mate) const;
    void UpdateTeamateLife(const Ref<Npc>& npc);

    Ref<ITeamMgr> mLuaTeamMgr;
    Subscriptions mSubscriptions;
};
