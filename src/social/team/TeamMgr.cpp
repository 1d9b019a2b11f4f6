/*
 * Keeps the client's view of the player's team: the member list, the team's id and state, the
 * applications to join and a queue of timed questions. The first entry of Teammates is the
 * captain, and every step that needs the captain or changes the captain depends on that order.
 * Server messages enter through the update, remove and change methods, which alter this state and
 * then broadcast a key so that listeners refresh. Requests go out through TeamProtocol or the Lua
 * scripts. Clear runs before a new team is filled in, because it also resets the id and state
 * fields.
 */
#include "social/team/TeamMgr.h"

#include "base/Log.h"
#include "chat/IMManager.h"
#include "core/MessengerKeyDefine.h"
#include "core/defines/ClientHooks.h"
#include "data/StringsMgr.h"
#include "engine/scene/Time.h"
#include "engine/storage/Preferences.h"
#include "items/wardrobe/PlayerWardrobe.h"
#include "lua/LuaScriptMgr.h"
#include "map/LevelManager.h"
#include "map/MapManager.h"
#include "proto/kprotocol.pb.h"
#include "social/SocialEvents.h"
#include "social/team/TeamFollowBattle.h"
#include "social/team/TeamProtocol.h"
#include "social/team/TeamSetting.h"
#include "ui/UIManager.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcFeature.h"
#include "world/npc/NpcManager.h"
#include "world/player/Player.h"
#include "world/player/PlayerManager.h"

namespace {

namespace Key = MessengerKeyDefine;
namespace K = Kprotocol;

/// The team's channel in the instant-message service.
constexpr int32_t kTeamChatRoom = 2;
// Compared with Time::Now, while the search pause and the two question lives are compared with
// Time::Real. A start time must be stored from the same clock that later tests it.
constexpr float kApplicationLifetime = 600;
constexpr float kSearchPause = 60;
constexpr float kCaptaincyQuestionLife = 30;
constexpr float kQuestionLife = 10;

void Broadcast(Symbol key) { Messenger<>::Broadcast(key); }

/// Of the own character, or null.
Ref<Npc> CharacterOf(int32_t playerId) {
    return NpcManager::Instance().GetNpc(PlayerManager::Instance().SearchInPlayerID(playerId));
}

int32_t MyId() { return Player::me()->id; }

// Raises negative wire values to 0 before the narrowing cast, so a -1 arrives as 0 and not as
// 65535 in a uint16_t list or 255 in a uint8_t list.
template <class Value, class Wire>
List<Value> Clamped(const Wire& values) {
    List<Value> list;
    for (const int32_t value : values) list.Add(static_cast<Value>(std::max(value, 0)));
    return list;
}

}  // namespace

// The first argument of Call is this method's own name, so renaming the method changes the name
// handed over. A null teammate is a normal case: OnChangeCaptain sends one when the player has
// just lost the captaincy.
void ITeamMgr::AddSystemMsg(int32_t teamMsgType, const Ref<Teammate>& teammate) const {
    if (teammate)
        Call(__func__, teamMsgType, teammate);
    else
        Call(__func__, teamMsgType, nullptr);
}

// Builds a new object on each call, so the teammate that receives it shares its looks with no
// other member.
Ref<TeamMemberInfo> TeamMemberInfo::From(const K::TEAM_MEMBER& member) {
    const Ref<TeamMemberInfo> info = New<TeamMemberInfo>();
    info->ArmorResId = member.show_player_armor_resid();
    info->BackId = member.show_player_back_id();
    info->HairId = member.show_player_hair_id();
    info->HeadResId = member.show_player_head_resid();
    info->HairColorScheme = member.show_player_hair_color_scheme();
    info->WeaponResId = member.show_player_weapon_resid();
    info->nShipId = member.show_boat_id();
    info->MakeDate = Clamped<uint16_t>(member.show_player_feature());
    info->FeatureColor = Clamped<uint8_t>(member.show_player_featurecolor());
    return info;
}

// CurTargetInfo is created once here, and ClearTeamTarget resets its fields in place, so the
// methods below use it without a null test. Logging out runs ClearData through the subscription.
TeamMgr::TeamMgr() : CurTargetInfo(New<TeamTargetInfo>()) {
    mSubscriptions.Add<>(Key::Key_Logout, {this, &TeamMgr::ClearData});
}

// The subscription holds a pointer to this object, so it has to be gone before the object is.
TeamMgr::~TeamMgr() { mSubscriptions.RemoveAll(); }

// ---- Queries

Ref<Teammate> TeamMgr::GetTeammate(int32_t playerId) const {
    const Ref<Teammate>* found = Teammates.Find([&](const Ref<Teammate>& mate) { return mate->PlayerId == playerId; });
    // `found` points to the list's own element, which a later change of the list may move or drop,
    // so a Ref of its own is returned.
    return found ? *found : nullptr;
}

Ref<Teammate> TeamMgr::GetTeammate(std::string_view name) const {
    const Ref<Teammate>* found = Teammates.Find([&](const Ref<Teammate>& mate) { return mate->PlayerName == name; });
    return found ? *found : nullptr;
}

bool TeamMgr::IsCaptain() const { return IsCaptain(MyId()); }

bool TeamMgr::IsMe(const Teammate& mate) const { return mate.PlayerId == MyId(); }

std::string TeamMgr::GetCaptainMapType() const {
    // Index 0 below needs a filled list, hence the test first. Outside a team, and for a map
    // without settings, the result is an empty string.
    if (!IsInTheTeam()) return {};
    const Ref<MapSettingInfo> map = MapManager::Instance().GetMapSettingInfo(Teammates[0]->MapId);
    return map ? map->mapType : std::string();
}

bool TeamMgr::IsInTheSameMap() const {
    if (!IsInTheTeam()) return false;
    const int32_t captainMap = Teammates[0]->MapId;
    // Looks for one member whose map differs from the captain's. A team of one is therefore in the
    // same map, and offline members count with the last map id stored for them.
    return Teammates.FindIndex([&](const Ref<Teammate>& mate) { return mate->MapId != captainMap; }) < 0;
}

bool TeamMgr::CheckForbidMakeTeam() const {
    // The task value is a set of bits, so several functions can be disabled at once and each check
    // masks out its own.
    return (Player::me()->GetTaskValueEx(TaskId) & Underlying(_DisabledFuncFlag::DFF_Team)) != 0;
}

bool TeamMgr::CheckForbidLeaveTeam() const {
    return (Player::me()->GetTaskValueEx(TaskId) & Underlying(_DisabledFuncFlag::DFF_Team_KickMember)) != 0;
}

// Filters without removing: outdated entries stay in ApplyInfo until something else takes them
// out. An application stored at 100 is returned at 699 and no longer at 700.
List<Ref<TeammateApplyInfo>> TeamMgr::ValidApplyInfo() const {
    List<Ref<TeammateApplyInfo>> valid;
    const float now = Time::Now();
    for (const Ref<TeammateApplyInfo>& apply : ApplyInfo)
        if (apply->ApplyType == 1 && now - apply->StartTime < kApplicationLifetime) valid.Add(apply);
    return valid;
}

// ---- Requests

void TeamMgr::LeaveTeam() {
    if (CheckForbidLeaveTeam()) return UIManager::PushScreenTip(StringsMgr::Get("ForbidLeaveTeam"));
    // No team data is cleared here. That happens when RemoveTeammate is called for the player's
    // own id or name.
    if (const Ref<ITeamMgr> scripts = LuaTeamMgr()) scripts->LeaveTeam();
}

void TeamMgr::MoveCaptain(int32_t playerId) {
    // Only sends the request. The order of Teammates, and with it the captaincy, changes in
    // OnChangeCaptain.
    if (IsCaptain() && IsTeammate(playerId)) TeamProtocol::C2SApplyChangeCaptain(playerId);
}

// Returns what mCurrSearchTeam holds for the target and limits how often the query is sent. After
// a query at 100, a call at 130 only reads the stored list, and one at 160 sends a new query. The
// pause is kept per target. `imme` skips the wait but still restarts the pause.
List<Ref<TeamInfo>> TeamMgr::GetSearchTeam(int32_t targetId, bool imme) {
    const float now = Time::Real();
    if (!imme)
        if (const float* last = mCurSearchTeamTime.Find(targetId); last && now - *last < kSearchPause)
            return mCurrSearchTeam.GetOr(targetId);
    mCurSearchTeamTime.Set(targetId, now);
    List<int32_t> teams;
    // For this target the query carries the team ids of the known characters of the player's camp
    // who are in a team. Members of one team share an id, so each id is added once. For other
    // targets the list stays empty.
    if (targetId == -1) {
        const int32_t camp = Player::me()->GetCamp();
        for (const auto& [id, npc] : NpcManager::Instance().Npcs())
            if (npc->camp == camp && npc->teamState != enumPLAYER_TEAM_STATE::emPLAYER_TEAM_STATE_NONE &&
                !teams.Contains(npc->teamId))
                teams.Add(npc->teamId);
    }
    TeamProtocol::C2SQueryTeams(targetId, teams);
    return mCurrSearchTeam.GetOr(targetId);
}

// `apply` chooses the kind of entry: true matches ApplyType 1, false matches any other value. At
// most one entry goes, and listeners are told only if one was found.
void TeamMgr::RemoveApply(uint32_t playerId, bool apply) {
    const int32_t index = ApplyInfo.FindIndex([&](const Ref<TeammateApplyInfo>& info) {
        return info->TarPlayerID == playerId && (info->ApplyType == 1) == apply;
    });
    if (index < 0) return;
    ApplyInfo.RemoveAt(index);
    Broadcast(Key::Key_NewTeammateApplyInfo);
}

void TeamMgr::RemoveAllApply() {
    ApplyInfo.Clear();
    Broadcast(Key::Key_NewTeammateApplyInfo);
}

namespace {

// Makes the saved choice belong to one character on one server: server 3 and the name Hero give
// "3_Hero", and server id 0 counts as 1. With a changed format, choices saved earlier would not be
// found and AutoAcceptApply would fall back to accepting.
std::string AutoAcceptKey() {
    const int32_t server = Hooks().serverListId();
    return Format("{0}_{1}", server != 0 ? server : 1, Player::me()->GetPlayerName());
}

}  // namespace

bool TeamMgr::AutoAcceptApply() const {
    const std::string key = AutoAcceptKey();
    // A character without a saved choice accepts automatically, so the key's presence has to be
    // tested and not just its value.
    return !Preferences::Has(key) || Preferences::GetInt(key) > 0;
}

void TeamMgr::SetAutoAcceptApply(bool accept) { Preferences::SetInt(AutoAcceptKey(), accept ? 1 : 0); }

// Also drops the team's target, which Clear alone leaves in place because UpdateTeammateInfo uses
// Clear to refill the same team from a full message.
void TeamMgr::ClearData() {
    Clear();
    ClearTeamTarget();
}

void TeamMgr::Clear() {
    // Following stops while the team is still there: outside a team it would think that there is nothing to stop,
    // and leave the flag that makes the next team be followed unasked.
    TeamFollowBattle::Instance().StopFollow();
    Teammates.Clear();
    RemoveAllApply();
    RemoveAllVoteInfo();
    TeamID = TeamState = TeamSharedFlag = 0;
    AutoMatchState = false;
    // The player's character can be absent, so it is tested before its team state is reset.
    if (const Ref<Npc> me = Player::me()->npc) me->teamState = enumPLAYER_TEAM_STATE::emPLAYER_TEAM_STATE_NONE;
}

// Resets the existing object instead of replacing it, so a holder of the Ref sees the change. With
// mSubActDes empty, PassesAutoAccept stops checking faction and level.
void TeamMgr::ClearTeamTarget() {
    CurTargetInfo->mTargetId = 0;
    CurTargetInfo->mLevelRange = {};
    CurTargetInfo->mActId = 0;
    CurTargetInfo->mActDes.clear();
    CurTargetInfo->mSubActDes.clear();
}

// Looks the script object up on first use and keeps it. While the lookup gives null it is repeated
// on the next call, so callers must test the result.
Ref<ITeamMgr> TeamMgr::LuaTeamMgr() {
    if (!mLuaTeamMgr) mLuaTeamMgr = LuaScriptMgr::GetLuaMemberInPath<ITeamMgr>("TeamMgr");
    return mLuaTeamMgr;
}

void TeamMgr::AddSystemMsg(eTeamMsgType msgType, const Ref<Teammate>& mate) {
    if (const Ref<ITeamMgr> scripts = LuaTeamMgr()) scripts->AddSystemMsg(Underlying(msgType), mate);
}

// ---- Membership

void TeamMgr::CreateTeamSucc(uint32_t teamid) {
    // Both clears come before TeamID is set, since Clear sets it to 0 and empties the list. The
    // player is then the only member and, at index 0, the captain.
    Clear();
    ClearTeamTarget();
    TeamID = teamid;
    const Ref<Player>& me = Player::me();
    const Ref<Teammate> mate = New<Teammate>();
    mate->PlayerId = me->id;
    mate->PlayerName = me->GetPlayerName();
    mate->Faction = me->GetFactionId();
    mate->Level = me->GetLevel();
    mate->Sex = me->GetSex();
    mate->MapId = LevelManager::Instance().currentMapId;
    mate->IsOnline = true;
    mate->MemberInfo = New<TeamMemberInfo>();
    // Kin, honor level and looks come from the character, so they keep their initial values when
    // there is none.
    if (const Ref<Npc>& npc = me->npc) {
        mate->KinId = npc->FamilyId;
        mate->HonorLevel = npc->honorLevel;
        using enum ePlayerActorEquipPart;
        NpcFeature& looks = *npc->npcFeature;
        TeamMemberInfo& info = *mate->MemberInfo;
        info.HeadResId = looks.Wanted(Helm).nResId;
        info.ArmorResId = looks.Wanted(Body).nResId;
        info.WeaponResId = looks.Wanted(Weapon).nResId;
        info.BackId = looks.Wanted(Back).nResId;
        info.HairId = looks.Wanted(Headdress).nResId;
        info.MakeDate = looks.m_FeatureResIdList;
        info.FeatureColor = looks.m_FeatureColorIdList;
    }
    if (me->mWardrobe)
        if (const Ref<WardrobeBase> boat = me->mWardrobe->GetWardrobe(KE_WardrobeType::emWARDROBE_BOAT);
            boat && boat->mCurEquipItem)
            mate->MemberInfo->nShipId = static_cast<int32_t>(boat->mCurEquipItem->id);
    // The member is added before the broadcasts, so listeners already find the player in the team.
    Teammates.Add(mate);
    Broadcast(Key::Key_OnTeamStateChange);
    Broadcast(Key::Key_OnTeamCreatedSuccess);
    IMManager::Instance().JoinChatRoom(kTeamChatRoom, TeamID);
}

void TeamMgr::CreateTeamFailed(uint8_t errorCode) {
    static constexpr std::array<std::string_view, 4> kReasons{"TheSameTeamName", "InTheOtherTeam", "",
                                                              "InTheStateCantCreate"};
    // The error code is an index into the table, so 3 gives "InTheStateCantCreate". The size is
    // tested first, so that a code past the end, such as 9, is never used as an index.
    const std::string text = errorCode < kReasons.size() && !kReasons[errorCode].empty()
                                 ? StringsMgr::Get(kReasons[errorCode])
                                 : std::string();
    UIManager::ShowMessageBox(text, "", eMsgBtnType::Single);
}

// Replaces the whole team with the one in the message. Members keep the message's order, so its
// first member ends up at index 0, the captain's place. They are added without notice, and one
// broadcast follows for all of them.
void TeamMgr::UpdateTeammateInfo(const K::S2C_TEAM_SELF_INFO& info) {
    Clear();
    TeamState = info.state();
    TeamID = info.team_id();
    TeamSharedFlag = info.share_flag();
    // Has to be set before the members are added, because the member update reads it when the
    // count reaches kQuickMatchEnough.
    AutoMatchState = info.quick_match_state() != 0;
    for (const K::TEAM_MEMBER& member : info.members()) UpdateTeammateInfo(member, false);
    Broadcast(Key::Key_OnTeamStateChange);
    IMManager::Instance().JoinChatRoom(kTeamChatRoom, TeamID);
}

void TeamMgr::UpdateTeammateInfo(const K::TEAM_MEMBER& member, bool noticeUpdate) {
    UpdateTeammateInfo(member.player_id(), static_cast<int32_t>(member.level()), static_cast<int32_t>(member.sex()),
                       static_cast<int32_t>(member.faction()), static_cast<int32_t>(member.title()),
                       static_cast<int32_t>(member.online()), static_cast<int32_t>(member.role_no()),
                       static_cast<int32_t>(member.server_id()), static_cast<int32_t>(member.map_id()), member.name(),
                       noticeUpdate, TeamMemberInfo::From(member));
}

void TeamMgr::UpdateTeammateInfo(uint32_t dwPlayerID, int32_t btLevel, int32_t btSex, int32_t btFaction,
                                 int32_t abTitle, int32_t btOnline, int32_t wRoleNo, int32_t btServerId,
                                 int32_t dwMapId, const std::string& szNpcName, bool noticeUpdate,
                                 const Ref<TeamMemberInfo>& memberInfo) {
    // A player id of 0 is ignored and adds no member.
    if (dwPlayerID == 0) return;
    const auto playerId = static_cast<int32_t>(dwPlayerID);
    Ref<Teammate> mate = GetTeammate(playerId);
    if (!mate) {
        mate = Teammates.Add(New<Teammate>());
        // The test is for equality and sits in the branch for new members, so the message goes out
        // when the count reaches the limit and not again for updates of known members or for later
        // additions.
        if (Teammates.Count() == kQuickMatchEnough && AutoMatchState) TeamProtocol::C2SSetQuickMatchState();
    }
    mate->MemberInfo = memberInfo;
    mate->PlayerId = playerId;
    mate->Level = btLevel;
    mate->Sex = btSex;
    mate->Faction = btFaction;
    mate->HonorLevel = abTitle;
    // Life starts as full and is corrected below if the member's character is known here.
    mate->CurLifeP = 1;
    mate->PlayerName = szNpcName;
    mate->RoleHeadPicId = wRoleNo;
    mate->IsOnline = btOnline != 0;
    mate->MapId = dwMapId;
    mate->ServerId = btServerId;
    // UpdateTeamateLife searches Teammates by PlayerId, so the entry must already be in the list
    // with its id set.
    if (const Ref<Npc> npc = CharacterOf(playerId)) UpdateTeamateLife(npc);
    if (!noticeUpdate) return;
    Broadcast(Key::Key_UpdateTeammateInfo);
    AddSystemMsg(mate->IsOnline ? eTeamMsgType::Add : eTeamMsgType::Drop, mate);
}

// The smaller update: it never adds a member, and it leaves name, looks and life as they were. Its
// broadcast carries the member's id, so listeners can refresh a single entry.
void TeamMgr::UpdateTeammateInfo(int32_t dwPlayerID, uint32_t btOnline, uint32_t btLevel, uint32_t btServerId,
                                 uint32_t dwMapId, uint32_t title, uint32_t faction) {
    const Ref<Teammate> mate = GetTeammate(dwPlayerID);
    if (!mate) return;
    mate->HonorLevel = static_cast<int32_t>(title);
    mate->Faction = static_cast<int32_t>(faction);
    mate->Level = static_cast<uint16_t>(btLevel);
    mate->MapId = static_cast<int32_t>(dwMapId);
    mate->ServerId = static_cast<uint8_t>(btServerId);
    mate->IsOnline = static_cast<uint8_t>(btOnline) != 0;
    Messenger<int32_t>::Broadcast(Key::Key_SyncTeammateInfo, mate->PlayerId);
}

void TeamMgr::UpdateTeamateLife(const Ref<Npc>& character) {
    const Npc& npc = *character;
    if (npc.kind != NpcKind::Player) return;
    Teammate* mate = nullptr;
    // A character's ownerId is matched with the teammate's PlayerId. Characters of players outside
    // the team end at the null test below.
    for (const Ref<Teammate>& candidate : Teammates)
        if (candidate->PlayerId == npc.ownerId) {
            mate = candidate.Get();
            break;
        }
    if (!mate) return;
    const int64_t most = npc.currentLifeMax;
    // Divides as double and narrows only the result: 350 of 1400 gives 0.25. A maximum of 0 is
    // replaced by 1 to avoid dividing by zero.
    const auto fraction =
        static_cast<float>(static_cast<double>(npc.currentLife()) / static_cast<double>(most != 0 ? most : 1));
    // Exact comparison is enough, as equal inputs give the same float. It keeps repeated calls
    // with unchanged life from broadcasting.
    if (fraction == mate->CurLifeP) return;
    mate->CurLifeP = fraction;
    // The player's own fraction is stored but not broadcast.
    if (!npc.IsMainPlayer()) Messenger<int32_t>::Broadcast(Key::Key_UpdateTeammateMiniInfo, mate->PlayerId);
}

void TeamMgr::RemoveTeammate(int32_t playerId) {
    const int32_t index = Teammates.FindIndex([&](const Ref<Teammate>& mate) { return mate->PlayerId == playerId; });
    if (index < 0) return;
    const Ref<Teammate> mate = Teammates[index];
    // Sent while the teammate is still in the list and, if it is the player, before ClearData
    // empties the team.
    AddSystemMsg(eTeamMsgType::Leave, mate);
    // When the player leaves, the whole team goes with its target and chat room, and listeners get
    // the team state key. When another member leaves, only that entry goes and they get the member
    // key.
    if (playerId == MyId()) {
        ClearData();
        Broadcast(Key::Key_OnTeamStateChange);
        IMManager::Instance().LeaveChatRoom(kTeamChatRoom);
        return;
    }
    Teammates.RemoveAt(index);
    Broadcast(Key::Key_UpdateTeammateInfo);
}

void TeamMgr::RemoveTeammate(const std::string& name) {
    const Ref<Teammate> mate = GetTeammate(name);
    if (!mate) return;
    // The player's own name takes the same steps here as the own id does in the other overload, so
    // the two must be changed together. Other names are resolved to an id and passed on.
    if (name == Player::me()->GetPlayerName()) {
        AddSystemMsg(eTeamMsgType::Leave, mate);
        ClearData();
        Broadcast(Key::Key_OnTeamStateChange);
        IMManager::Instance().LeaveChatRoom(kTeamChatRoom);
        return;
    }
    RemoveTeammate(mate->PlayerId);
}

void TeamMgr::OnChangeCaptain(int32_t captainid) {
    const int32_t index = Teammates.FindIndex([&](const Ref<Teammate>& mate) { return mate->PlayerId == captainid; });
    // The named player is already captain, so nothing is stopped, reordered or announced.
    if (index == 0) return;
    if (index < 0) return Log::Error("the new captain id {0} is not find", captainid);
    // Read before the reorder, because the captaincy depends on the list's order; the later call
    // to IsCaptain gives the new answer.
    const bool wasCaptain = IsCaptain();
    // Moves the new captain to the front and keeps the order of the rest: with C as captain, A B C
    // D becomes C A B D.
    Teammates.Insert(0, Teammates.TakeAt(index));
    TeamFollowBattle& following = TeamFollowBattle::Instance();
    // Remembered before StopFollow ends it. Following starts again only if the player was
    // following and is neither the old nor the new captain.
    const bool wasFollowing = following.IsFollowBattle();
    following.StopFollow();
    AddSystemMsg(eTeamMsgType::Captain, wasCaptain ? nullptr : Teammates[0]);
    if (wasCaptain) {
        // Applications are for the captain to answer, so they are dropped when the player gives up
        // that role.
        RemoveAllApply();
        Broadcast(Key::Key_OnTeamStateChange);
    } else if (IsCaptain()) {
        Broadcast(Key::Key_OnTeamStateChange);
    } else if (wasFollowing) {
        following.TryFollowingBattle();
    }
    Broadcast(Key::Key_UpdateTeammateInfo);
}

// ---- Applications and questions

bool TeamMgr::PassesAutoAccept(int32_t faction, int32_t level) const {
    // Automatic acceptance needs the player to be captain, a free place and the setting turned on.
    // If the target names no sub-activity, anyone passes. Otherwise the faction must be listed and
    // the level within the range, both ends included: 30 to 50 admits 30 and 50.
    if (!IsCaptain() || IsTeamFull() || !AutoAcceptApply()) return false;
    if (CurTargetInfo->mSubActDes.empty()) return true;
    const BPT_RANGE range = CurTargetInfo->mLevelRange;
    return CurTargetFactionNeed.Contains(faction) && range.nMin <= level && level <= range.nMax;
}

void TeamMgr::AddApply(const K::S2C_TEAM_APPLY_ADD& apply) {
    const uint32_t applicant = apply.tar_player_id();
    const int32_t faction = static_cast<int32_t>(apply.faction()), level = static_cast<int32_t>(apply.level());
    const int32_t index =
        ApplyInfo.FindIndex([&](const Ref<TeammateApplyInfo>& info) { return info->TarPlayerID == applicant; });
    // An applicant who passes is accepted without a question, and an older entry of the same
    // applicant is removed, as it needs no answer any more.
    if (PassesAutoAccept(faction, level)) {
        TeamProtocol::AcceptMember(applicant, true);
        if (index >= 0) {
            ApplyInfo.RemoveAt(index);
            Broadcast(Key::Key_NewTeammateApplyInfo);
        }
        return;
    }
    // A repeated application reuses its entry, so each applicant appears once. The new StartTime
    // below lets its lifetime begin again.
    const Ref<TeammateApplyInfo> info = index >= 0 ? ApplyInfo[index] : ApplyInfo.Add(New<TeammateApplyInfo>());
    info->TarPlayerID = applicant;
    info->Faction = faction;
    info->Level = level;
    info->Name = apply.name();
    info->IsSameKin = apply.same_kin() != 0;
    info->IsSameTong = apply.same_tong() != 0;
    info->IsFriend = apply.friend_() != 0;
    info->ApplyType = 1;
    info->StartTime = Time::Now();
    info->HonorLevel = apply.honor_level();
    info->Sex = apply.sex();
    Broadcast(Key::Key_NewTeammateApplyInfo);
    QueueVote(eTeamOptionType::apply, static_cast<int32_t>(applicant), apply.name());
}

void TeamMgr::AddApply(const K::S2C_TEAM_INVITE_ADD& invite) {
    // A repeated invitation whose question is still live only renews the name and the start time.
    // The question keeps its Index, so one that is on screen stays the same question. An expired
    // one falls through to QueueVote and is replaced.
    for (const Ref<TeamVoteInfo>& queued : mTotalVoteInfo)
        if (queued->OpType == eTeamOptionType::Invitation && queued->PlayerId == invite.idx() &&
            IsLiveVoteInfo(*queued)) {
            queued->PlayerName = invite.name();
            queued->StartTime = Time::Real();
            return;
        }
    QueueVote(eTeamOptionType::Invitation, invite.idx(), invite.name());
}

void TeamMgr::QueueVote(eTeamOptionType type, int32_t playerId, const std::string& name) {
    // A question that can no longer be asked is no repeat: the new one takes its place.
    const int32_t stale = mTotalVoteInfo.FindIndex([&](const Ref<TeamVoteInfo>& queued) {
        return queued->OpType == type && queued->PlayerId == playerId && !IsLiveVoteInfo(*queued);
    });
    // Must come before the repeat test, which compares type and player but not age and would
    // reject the new question because of the old one. An application asked at 100 and repeated at
    // 105 is dropped; repeated at 110 it replaces the old one, unless that one is being shown.
    if (stale >= 0) mTotalVoteInfo.RemoveAt(stale);
    const Ref<TeamVoteInfo> info = New<TeamVoteInfo>();
    info->PlayerId = playerId;
    info->PlayerName = name;
    info->OpType = type;
    if (!IsRepeatVoteInfo(info)) AddTeamVoteInfo(info);
}

// Asks the player about the present captain, so it does nothing outside a team or when the player
// is the captain. It skips the repeat test of QueueVote.
void TeamMgr::OnMoveCaptainVote() {
    if (!IsInTheTeam() || IsCaptain()) return;
    const Ref<TeamVoteInfo> info = New<TeamVoteInfo>();
    info->PlayerId = Teammates[0]->PlayerId;
    info->PlayerName = Teammates[0]->PlayerName;
    info->OpType = eTeamOptionType::MoveCaptain;
    AddTeamVoteInfo(info);
}

void TeamMgr::OnCaptainApplication(int32_t applicantId) {
    // Only a teammate can ask for the captaincy; an unknown id is ignored. The ChangeCaptain type
    // gives this question the longer life of 30.
    const Ref<Teammate> mate = GetTeammate(applicantId);
    if (!mate) return;
    const Ref<TeamVoteInfo> info = New<TeamVoteInfo>();
    info->PlayerId = mate->PlayerId;
    info->PlayerName = mate->PlayerName;
    info->OpType = eTeamOptionType::ChangeCaptain;
    AddTeamVoteInfo(info);
}

void TeamMgr::AddTeamVoteInfo(const Ref<TeamVoteInfo>& info) {
    // The number comes from a running counter and is not a position in the list, so it still names
    // the same question after others are removed.
    info->Index = mVoteValidation++;
    info->StartTime = Time::Real();
    mTotalVoteInfo.Add(info);
    Broadcast(Key::Key_RefreshTeamVoteInfo);
}

bool TeamMgr::IsRepeatVoteInfo(const Ref<TeamVoteInfo>& info) const {
    return mTotalVoteInfo.FindIndex([&](const Ref<TeamVoteInfo>& queued) {
        return queued->OpType == info->OpType && queued->PlayerId == info->PlayerId;
    }) >= 0;
}

void TeamMgr::RemoveVoteInfo(int32_t index) {
    // Takes the number given by AddTeamVoteInfo. An unknown number changes nothing, and unlike
    // RemoveAllVoteInfo this sends no broadcast.
    mTotalVoteInfo.RemoveAll([&](const Ref<TeamVoteInfo>& queued) { return queued->Index == index; });
}

bool TeamMgr::IsVoteInfoYoung(const TeamVoteInfo& info) const {
    // A question started at 100 is young until just before 130 if it is about changing the
    // captain, and until just before 110 otherwise.
    const float life = info.OpType == eTeamOptionType::ChangeCaptain ? kCaptaincyQuestionLife : kQuestionLife;
    return Time::Real() - info.StartTime < life;
}

// The question on screen counts as live even past its life, so a repeat does not replace it while
// it is shown.
bool TeamMgr::IsLiveVoteInfo(const TeamVoteInfo& info) const {
    return info.Index == ShownVoteIndex || IsVoteInfoYoung(info);
}

// New questions are added at the end, so the first young one found is the earliest added. Expired
// ones are skipped but not removed, and because lives differ, a young question can stand behind an
// expired one or ahead of it.
Ref<TeamVoteInfo> TeamMgr::NextValidVoteInfo() const {
    const Ref<TeamVoteInfo>* found =
        mTotalVoteInfo.Find([&](const Ref<TeamVoteInfo>& queued) { return IsVoteInfoYoung(*queued); });
    return found ? *found : nullptr;
}

bool TeamMgr::IsValidVoteInfo(int32_t index) const {
    // Tests only whether the question is still queued, not its age.
    return mTotalVoteInfo.FindIndex([&](const Ref<TeamVoteInfo>& queued) { return queued->Index == index; }) >= 0;
}

void TeamMgr::RemoveAllVoteInfo() {
    // The counter behind Index is not reset, so a number from before the clearing does not match a
    // later question.
    mTotalVoteInfo.Clear();
    Broadcast(Key::Key_RefreshTeamVoteInfo);
}
