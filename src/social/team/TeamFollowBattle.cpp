/*
 * Makes a team member follow the captain, across maps and into fights. Whether the player follows
 * is stored in a task value, which IsFollowBattle reads and SetFollowingState writes. LogicUpdate
 * drives the work: while following, Follow chooses between fighting, standing still and moving,
 * and DoFollowing does the moving; during a timed pause it waits for the moment to start again.
 * Team messages come in through DoFollowEvent and go out through SendData. A captain's call leads
 * to a countdown box whose answer ends in FollowBattleCallBack.
 */
#include "social/team/TeamFollowBattle.h"

#include <cmath>

#include "base/Log.h"
#include "core/GameUtils.h"
#include "core/Messenger.h"
#include "core/managers/GameManagers.h"
#include "data/StringsMgr.h"
#include "data/TabFileEx.h"
#include "engine/scene/Time.h"
#include "hud/main/tips/UIProgressTips.h"
#include "lua/LuaScriptMgr.h"
#include "map/LevelManager.h"
#include "map/MapManager.h"
#include "map/MapPos.h"
#include "map/autoplay/AutoFightManager.h"
#include "map/autoplay/AutoPathManager.h"
#include "map/autoplay/AutoTaskManager.h"
#include "map/links/LinkManager.h"
#include "net/RemoteProcedureCall.h"
#include "proto/kteamproto.pb.h"
#include "social/SocialEvents.h"
#include "social/team/TeamMgr.h"
#include "social/team/TeamProtocol.h"
#include "tasks/guide/NewbieGuideManager.h"
#include "ui/UIManager.h"
#include "ui/notices/MsgBoxInfo.h"
#include "world/WorldEvents.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcManager.h"
#include "world/player/Player.h"
#include "world/player/PlayerManager.h"

namespace {

namespace Key = MessengerKeyDefine;

/// Seconds between two requests to be brought to the captain's map.
constexpr float kApplyFollowPause = 5;
/// While a walk is under way, it is renewed on one logic tick of these.
constexpr uint32_t kRenewWalkTicks = 36;
// Used for the box's countdown and for its first text, so the two start from the same number.
constexpr int32_t kCallSeconds = 10;

// Goes from player id to npc id to character. The result can be null, so callers test it before
// use.
Ref<Npc> CharacterOf(int32_t playerId) {
    return NpcManager::Instance().GetNpc(PlayerManager::Instance().SearchInPlayerID(playerId));
}

bool IsOnCaptainsMap(const Teammate& captain) {
    const LevelManager& level = LevelManager::Instance();
    // The map id alone is not enough: the same map can be open on more than one server.
    return captain.ServerId == level.currentServerId && captain.MapId == level.currentMapId;
}

// Height is left out, so a slope or a jump does not make the captain seem out of reach.
float GroundDistance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

void Tip(std::string_view key) { UIManager::PushScreenTip(StringsMgr::Get(key)); }

bool IsPassenger(const Npc& npc) { return npc.GetRideMode() == emRIDEMODE::RM_MULTI_PASSENGER; }

}  // namespace

bool TeamFollowBattle::InitMgr() {
    // The same key is put into the box by OnCaptainCall; this is how the box's answer finds its
    // way back here.
    UIManager::AddMessageBoxListener(MsgFollowBattle, {this, &TeamFollowBattle::FollowBattleCallBack});
    return true;
}

void TeamFollowBattle::UnInitMgr() {
    UIManager::RemoveMessageBoxListener(MsgFollowBattle, {this, &TeamFollowBattle::FollowBattleCallBack});
}

void TeamFollowBattle::LoadFile(std::string_view, ByteView data) {
    // Loading again replaces the table and does not add to it. One map may have several rows, one
    // for each mission name.
    mDicMission2NpcPos.Clear();
    const TabFileEx table(data);
    const TabColumn map = table.Column("MissionMapId"), name = table.Column("MissionName"),
                    link = table.Column("NpcPosLink");
    for (const TabRow& row : table.Rows())
        mDicMission2NpcPos.GetOrAdd(row.Int(map)).Add({row.String(name), row.String(link)});
}

// ---- State

bool TeamFollowBattle::IsFollowBattle() const {
    if (!TeamMgr::Instance().IsInTheTeam()) return false;
    const Ref<Player>& me = Player::me();
    // A passenger counts as not following although the stored value stays as it was, so following
    // takes up again once he gets off.
    if (me->npc && IsPassenger(*me->npc)) return false;
    return me->GetTaskValue(GroupId, FollowStateTaskId) > 0;
}

bool TeamFollowBattle::IsFollowBattleWithMsg() const {
    if (!IsFollowBattle()) return false;
    Tip("TeamFollowBattle_one");
    return true;
}

void TeamFollowBattle::SetFollowingState(bool state, bool bMsg) {
    Player::me()->SetTaskValue(GroupId, FollowStateTaskId, state ? 1 : 0);
    if (bMsg) Tip(state ? "TeamFollowBattle_five" : "TeamFollowBattle_six");
}

Ref<Teammate> TeamFollowBattle::OwnTeammate() const { return TeamMgr::Instance().GetTeammate(Player::me()->id); }

// Starts following after halting whatever else moves the character. The captain himself cannot
// follow. The state is set before the team is told and before the first step, and a refusal by
// CheckCanFollowBattle leaves it unset.
void TeamFollowBattle::TryFollowingBattle() {
    TeamMgr& team = TeamMgr::Instance();
    if (!team.IsInTheTeam() || team.IsCaptain()) return;
    PlayerManager::Instance().OnClickStopMainPlayerAI();
    Messenger<>::Broadcast(Key::StopAutoPath);
    if (!CheckCanFollowBattle(true)) return;
    SetFollowingState(true, true);
    SendData(eFBState::followingBattle);
    DoFollowing(true);
    mLastApplyFollowTime = 0;
}

void TeamFollowBattle::StopFollow() {
    if (!IsFollowBattle()) return;
    SetFollowingState(false, true);
    SendData(eFBState::cancelFollowingBatle);
    DoFollowing(false);
    // Also calls off a planned return, so a player who stops by hand is not set following again by
    // an earlier pause.
    mCancelFollowBattleTime = 0;
    AutoFightManager::Instance().StopFight(true, false);
    Player::me()->StopAutoPath("User");
}

void TeamFollowBattle::StopFollowingBattleForSeconds(float fSecond) {
    if (IsFollowBattle()) {
        StopFollow();
        // Must come after StopFollow, which sets this time to 0. At time 100 a pause of 8 seconds
        // gives 108, and LogicUpdate starts following again from then on.
        mCancelFollowBattleTime = Time::Now() + fSecond;
    } else if (mCancelFollowBattleTime > 0) {
        // A second call during a pause counts anew from now: at 103 with 8 seconds the return
        // moves from 108 to 111. Someone who neither follows nor pauses is left alone.
        mCancelFollowBattleTime = Time::Now() + fSecond;
    }
}

// More than a question: some refusals also end the following. A map that forbids it, a shared
// ride, an escort and too low a level stop it, while call-in and call-out limits just return
// false, so following goes on once the captain or the player has moved to another map.
bool TeamFollowBattle::CheckCanFollowBattle(bool showMsg) {
    const Ref<Teammate> captain = TeamMgr::Instance().GetCaptain();
    if (!OwnTeammate() || !captain) return false;
    const MapManager& maps = MapManager::Instance();
    const LevelManager& level = LevelManager::Instance();
    const Ref<MapSettingInfo> here = maps.GetMapSettingInfo(level.currentMapId);
    if (!here || maps.CheckForbitTeamFollow(here->mapType)) {
        StopFollow();
        return false;
    }
    const auto refuse = [&](std::string_view tip, bool stop) {
        // `showMsg` governs the tip alone. The regular check from Follow passes false and can
        // still stop the following, silently as far as the reason is concerned.
        if (showMsg && !tip.empty()) Tip(tip);
        if (stop) StopFollow();
        return false;
    };
    if (const Ref<Npc>& me = Player::me()->npc) {
        if (IsPassenger(*me)) return refuse("TeamFollowBattle_MultiRide", true);
        if (me->IsInBiaoCheState()) return refuse("PlayerIsInYaBiaoCarState", true);
    }
    // On the captain's own map, or when the mission table knows his map, the rules for being
    // called between maps do not apply.
    if (IsOnCaptainsMap(*captain) || CheckCanFollowInMission(captain->MapId)) return true;
    const Ref<MapSettingInfo> there = maps.GetMapSettingInfo(captain->MapId);
    if (!there) return false;
    if (!maps.CheckCanCallIn(there->mapType)) return refuse("TeamFollowBattle_two", false);
    if (!maps.CheckCanCallOut(here->mapType)) return refuse("TeamFollowBattle_three", false);
    // Meeting the map's level exactly is enough. At level 40 a captain on a map of level 45 ends
    // the following.
    if (Player::me()->GetLevel() >= there->mMapLevel) return true;
    return refuse("TeamFollowBattle_four", true);
}

bool TeamFollowBattle::CheckCanFollowInMission(int32_t mapId) const { return mDicMission2NpcPos.ContainsKey(mapId); }

// Returns the link of the first row with this mission name, or an empty string if the map or the
// name is unknown.
std::string TeamFollowBattle::GetFollowInMissionPos(int32_t mapId, const std::string& missionName) const {
    if (const List<MissionFollowData>* rows = mDicMission2NpcPos.Find(mapId))
        for (const MissionFollowData& row : *rows)
            if (row.missionName == missionName) return row.npcPosLink;
    return {};
}

void TeamFollowBattle::OnSyncMissionName(const std::string& missionName) {
    mTeamInMissionName = missionName;
    // Lifts the waiting time, so that DoFollowing can use the new name on its next run and need
    // not wait out the pause.
    mLastApplyFollowTime = 0;
}

// ---- Walking

void TeamFollowBattle::StopAutoTask() {
    // Without a running task nothing is stopped, which leaves a walk begun for another reason
    // untouched.
    if (!AutoTaskManager::Instance().autoTask) return;
    AutoTaskManager::Instance().StopTask(false);
    AutoPathManager::Instance().OnStop("User");
}

// Finds a spot behind the captain, further back for later places in the team list, so that
// followers do not crowd onto one point. It returns false, leaving `target` unset, if the
// captain's character is not loaded or its map differs from the one in the team data.
bool TeamFollowBattle::GetFollowingPos(MapPos& target) const {
    const TeamMgr& team = TeamMgr::Instance();
    const int32_t index =
        team.Teammates.FindIndex([me = Player::me()->id](const Ref<Teammate>& mate) { return mate->PlayerId == me; });
    const Ref<Teammate> captain = team.GetCaptain();
    if (!captain) return false;
    const Ref<Npc> leader = CharacterOf(captain->PlayerId);
    if (!leader || leader->mapId != captain->MapId) return false;
    const Vector3 at = leader->GetPosition();
    // The place in the list sets the distance: index 0 stands kForward behind the captain, index 2
    // three times as far. If the player is not in the list the index is -1, the factor 0, and the
    // spot is the captain's own.
    Vector3 point = at + leader->GetDirection() * -kForward * static_cast<float>(index + 1);
    // A point that has to be corrected is not walkable, so the captain's own position is used; he
    // stands there, so it can be reached.
    if (GameUtils::ToFixPosition(point, GameUtils::kWalkableArea) != point) point = at;
    target = MapPos().SetValue(leader->mapId, point.x, point.z);
    return true;
}

// Takes one step of following, or ends it. On the captain's map the player walks to his spot. On
// another map there are three ways: the mission's link, a request to the server, or a walk to that
// map.
void TeamFollowBattle::DoFollowing(bool follow) {
    const Ref<Teammate> own = OwnTeammate();
    const Ref<Teammate> captain = TeamMgr::Instance().GetCaptain();
    if (!own || !captain) return;
    // Set before the broadcast at the end, so that listeners reading the teammate find the new
    // state.
    own->FollowingBattleState = follow;
    if (!follow) {
        Player::me()->StopAutoPath("User");
    } else if (IsOnCaptainsMap(*captain)) {
        // The name served to reach the captain's map; once there, it must not steer a later change
        // of map.
        mTeamInMissionName.clear();
        if (MapPos target; GetFollowingPos(target)) {
            StopAutoTask();
            AutoPathManager::Instance().GotoPos(target, nullptr, true);
        }
    } else {
        // Keeps the logic tick from sending a request each time. After one at time 200 the next is
        // possible from 205, and none is made while a progress bar runs.
        if (Time::Now() < mLastApplyFollowTime || UIProgressTips::IsEnabled) return;
        mLastApplyFollowTime = Time::Now() + kApplyFollowPause;
        if (CheckCanFollowInMission(captain->MapId) && !mTeamInMissionName.empty()) {
            StopAutoTask();
            LinkManager::Instance().ProcessLinkClick(GetFollowInMissionPos(captain->MapId, mTeamInMissionName));
            return;
        }
        const Ref<MapSettingInfo> there = MapManager::Instance().GetMapSettingInfo(captain->MapId);
        const Ref<Npc>& me = Player::me()->npc;
        // The server is asked to bring the player only to a map with camp 0 or of his own camp.
        // For other maps he sets out by himself.
        if (there && (there->nCampId == 0 || (me && there->nCampId == me->camp))) {
            RemoteProcedureCall::CallServerScript("TeamFollowBattleCmd", "ApplySelectCaptainPos", captain->PlayerId);
        } else {
            StopAutoTask();
            AutoPathManager::Instance().GotoPos(MapPos().SetValue(captain->MapId, 0, 0), nullptr, true);
        }
    }
    Messenger<int32_t>::Broadcast(Key::Key_UpdateTeammateMiniInfo, Player::me()->id);
}

void TeamFollowBattle::LogicUpdate() {
    if (LevelManager::Instance().isLoadingMap() || NewbieGuideManager::Instance().IsPauseAuto) return;
    if (!IsFollowBattle()) {
        if (mCancelFollowBattleTime > 0 && Time::Now() >= mCancelFollowBattleTime) {
            // Cleared before the attempt, so a refused one is not repeated on each tick.
            mCancelFollowBattleTime = 0;
            TryFollowingBattle();
        }
        return;
    }
    Follow();
}

// Decides what a following player does on this tick. Near a fighting captain he fights, near an
// idle one he stands still, and otherwise he moves. It needs at least two in the team, a living
// character and a known captain.
void TeamFollowBattle::Follow() {
    const TeamMgr& team = TeamMgr::Instance();
    const Ref<Npc>& me = Player::me()->npc;
    const Ref<Teammate> captain = team.GetCaptain();
    if (team.GetTeamCount() < 2 || !me || me->IsDead() || !captain) return;
    AutoFightManager& fight = AutoFightManager::Instance();
    if (IsOnCaptainsMap(*captain)) {
        const Ref<Npc> leader = CharacterOf(captain->PlayerId);
        if (!leader) return;
        const float distance = GroundDistance(me->GetPosition(), leader->GetPosition());
        if (leader->fightState == NpcFightState::eNFS_FIGHT && distance <= FollowBattleDistance) {
            // Fighting is started once, but its position is renewed on every tick, so the fight
            // moves along with the captain.
            if (!fight.autoFight) fight.StartFight({}, false, false);
            fight.SetFightPos(leader->GetPosition(), leader->mapId);
            return;
        }
        // The captain has stopped fighting or is too far off. The fight has to end before the
        // walk, or the two would both steer the character.
        if (fight.autoFight) fight.StopFight(true, false);
        if (distance <= FollowBattleDistance) return;
        const AutoPathManager& path = AutoPathManager::Instance();
        // A walk or ride under way is renewed only on frames divisible by 36, such as 72 and 108,
        // which spares a new path search on each tick. A player who stands still sets out at once.
        if ((path.isAutoPath || path.isRiding) && GameManagers::gameFrameCount % kRenewWalkTicks != 0) return;
    } else if (fight.autoFight) {
        fight.StopFight(true, false);
    }
    // The check may itself end the following; it then returns false and no step is taken.
    if (CheckCanFollowBattle(false)) DoFollowing(true);
}

// Takes a step without waiting for the next tick if the character `npcId` belongs to the captain
// and the player is following.
void TeamFollowBattle::CheckFollowingState(uint32_t npcId) {
    const Ref<Teammate> captain = TeamMgr::Instance().GetCaptain();
    if (!captain) return;
    const int32_t playerId = PlayerManager::Instance().SearchInNpcId(npcId);
    if (playerId != Player::me()->id && IsFollowBattle() && playerId == captain->PlayerId) DoFollowing(true);
}

// ---- Calls and states

bool TeamFollowBattle::CaptainCall() {
    if (const Ref<Npc>& me = Player::me()->npc; me && me->IsInBiaoCheState()) {
        Tip("PlayerIsInYaBiaoCarState");
        return false;
    }
    // A call by someone who is not captain, or one within the cool-down, fails without a tip; the
    // caller learns of it from the result.
    if (!TeamMgr::Instance().IsCaptain() || Time::Now() - CaptainLastCallTime < CaptainCallTimeCD) return false;
    // Stamped only when a call goes out, so refused tries do not lengthen the wait.
    CaptainLastCallTime = Time::Now();
    SendData(eFBState::captainCall);
    TeamMgr::Instance().AddSystemMsg(TeamMgr::eTeamMsgType::CaptainCall, nullptr);
    return true;
}

void TeamFollowBattle::OnAutoFightCall() {
    if (TeamMgr::Instance().IsCaptain()) SendData(eFBState::OnAutoFight);
}

void TeamFollowBattle::OnCancelAutoFightCall() {
    if (TeamMgr::Instance().IsCaptain()) SendData(eFBState::OnCancelAutoFight);
}

void TeamFollowBattle::SendData(eFBState type) {
    TeamClient::FollowBattleState message;
    // The number is passed on unchanged, so the values of eFBState must match those of the
    // protocol's FollowState.
    message.set_state(static_cast<TeamClient::FollowBattleState::FollowState>(type));
    message.set_playername(Player::me()->GetPlayerName());
    message.set_map_id(LevelManager::Instance().currentMapId);
    // Without a character the coordinates stay unset. Otherwise their fractions are cut off: 12.9
    // is sent as 12.
    if (const Ref<Npc>& me = Player::me()->npc) {
        const Vector3 at = me->GetPosition();
        message.set_map_x(static_cast<int32_t>(at.x));
        message.set_map_y(static_cast<int32_t>(at.y));
        message.set_map_z(static_cast<int32_t>(at.z));
    }
    message.set_auto_fight(AutoFightManager::Instance().autoFight);
    TeamProtocol::SendProto(TeamMsgId::FollowBattleState, message);
}

// A script can take over the handling of a state; an empty handler gives it back to the built-in
// code.
void TeamFollowBattle::SetFollowEventProcess(int32_t state, Callback<Ref<LuaTable>> handler) {
    if (handler)
        FollowEventProcessDic.Set(state, std::move(handler));
    else
        FollowEventProcessDic.Remove(state);
}

void TeamFollowBattle::DoFollowEvent(eFBState state, const std::string& playerName, int32_t mapId, int32_t x, int32_t y,
                                     int32_t z, int32_t nIsAutoFight) {
    // A registered handler replaces the built-in reaction completely, since the method returns
    // after calling it. The position and nIsAutoFight are passed to such a handler alone; the
    // switch below uses just the state and the name.
    if (const Callback<Ref<LuaTable>>* handler = FollowEventProcessDic.Find(Underlying(state))) {
        const Ref<LuaTable> table = LuaScriptMgr::GloablLuaEnv()->NewTable();
        table->Set("nState", Underlying(state));
        table->Set("szPlayerName", playerName);
        table->Set("nMapId", mapId);
        table->Set("nX", x);
        table->Set("nY", y);
        table->Set("nZ", z);
        table->Set("nIsAutoFight", nIsAutoFight);
        (*handler)(table);
        return;
    }
    TeamMgr& team = TeamMgr::Instance();
    switch (state) {
        case eFBState::followingBattle:
        case eFBState::cancelFollowingBatle: {
            const Ref<Teammate> mate = team.GetTeammate(playerName);
            // The player's own report is ignored, because DoFollowing has already set his state.
            if (!mate || playerName == Player::me()->GetPlayerName()) return;
            mate->FollowingBattleState = state == eFBState::followingBattle;
            Messenger<int32_t>::Broadcast(Key::Key_UpdateTeammateMiniInfo, mate->PlayerId);
            return;
        }
        case eFBState::captainCall: return OnCaptainCall(playerName);
        case eFBState::refuseCaptainCall:
            if (team.IsCaptain()) UIManager::PushScreenTip(StringsMgr::Get("TeamFollowBattle_2", playerName));
            return;
        default: return;
    }
}

void TeamFollowBattle::OnCaptainCall(const std::string& playerName) {
    const TeamMgr& team = TeamMgr::Instance();
    // The call must come from a teammate who is the captain, and a captain does not answer calls
    // himself.
    if (!team.IsTeammate(playerName) || !team.IsCaptain(playerName) || team.IsCaptain()) return;
    // Someone already following is not asked again; the call just renews his walk.
    if (IsFollowBattle()) return FollowBattleCallBack(true);
    const Ref<CountdownMsgBoxInfo> box = New<CountdownMsgBoxInfo>();
    box->MsgCallBack = std::string(MsgFollowBattle);
    box->TotalCountDownTime = kCallSeconds;
    box->IntervarTime = 1;
    box->TitleStr = StringsMgr::Get("TeamFollowBattle_0");
    box->OkBtnStr = StringsMgr::Get("TeamFollowBattle_1");
    box->CancelBtnStr = StringsMgr::Get("cstr_refuse");
    box->Content = StringsMgr::Get("TeamFollowBattle_3", kCallSeconds);
    // Rewrites the text as time runs down. Fractions are dropped, so 7.9 seconds left are shown as
    // 7.
    box->ContentCallback = [](float time, std::string& content, std::string&, std::string&) {
        content = StringsMgr::Get("TeamFollowBattle_3", static_cast<int32_t>(time));
    };
    UIManager::ShowMessageBox(box);
}

// Handles the box's answer, and also a call to someone already following. A refusal is reported to
// the team. On consent the state is checked again, because the player may have begun to follow
// while the box was open.
void TeamFollowBattle::FollowBattleCallBack(bool isOk) {
    if (!isOk)
        SendData(eFBState::refuseCaptainCall);
    else if (IsFollowBattle())
        DoFollowing(true);
    else
        TryFollowingBattle();
}
