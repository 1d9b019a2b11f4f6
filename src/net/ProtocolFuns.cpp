/*
 * Turns the own character's requests into records and passes them to the net agent, which queues
 * them for the next fixed step. Engine positions are converted to server units on the way, while
 * point casts arrive in server units already. Runs and skill runs go through one shared throttle
 * that stops bypass. The agent's answer is dropped, so a true from a move does not prove that a
 * record was queued.
 */
#include "net/ProtocolFuns.h"

#include "base/Log.h"
#include "core/GameUtils.h"
#include "core/defines/GameDefine.h"
#include "core/values/ItemDefine.h"
#include "engine/scene/Time.h"
#include "net/DovNetAgent.h"
#include "net/records/ItemRecords.h"
#include "net/records/LuaCallCSProtocol.h"
#include "net/records/WorldRecords.h"

namespace {

using enum C2SProto;

// Shared by MoveTo and SkillMoveTo, so a run can hold back a skill run and the reverse.
float mLastSendRunTime = 0;

void Send(Protocol& record) { DovNetAgent::Instance()->Send(record); }

// For requests that say everything by their type.
void SendBare(C2SProto type) { DovNetAgent::Instance()->Send(DovProtocol(type)); }

void SendRun(C2SProto type, Vector3 from, Vector3 to) {
    NPC_RUN_COMMAND run(type);
    GameUtils::EngineToServerPosition(from, run.nOrgX, run.nOrgY);
    GameUtils::EngineToServerPosition(to, run.nMpsX, run.nMpsY);
    Send(run);
}

void SendThrottledRun(C2SProto type, Vector3 from, Vector3 to, bool force) {
    // After a run at 5.00 s, one at 5.06 s is dropped and one at 5.12 s goes out. A dropped run is
    // not kept for later, so the caller has to ask again.
    if (!force && Time::Now() - mLastSendRunTime <= GameDefine::SEND_RUN_INTERVAL) return;
    // Forced runs restart the interval too, and so does a run that the agent then refuses.
    mLastSendRunTime = Time::Now();
    SendRun(type, from, to);
}

void SendRequest(C2SProto type, uint32_t id) {
    NPC_REQUEST_COMMAND request(type);
    request.ID = id;
    Send(request);
}

}  // namespace

bool ProtocolFuns::MoveTo(Vector3 curPos, Vector3 moveToPos, bool forceSendProtocol, float) {
    SendThrottledRun(c2s_npcrun, curPos, moveToPos, forceSendProtocol);
    return true;
}

bool ProtocolFuns::SkillMoveTo(Vector3 curPos, Vector3 moveToPos, bool forceSendProtocol) {
    return Guarded("SkillMoveTo", [&] { SendThrottledRun(c2s_npcskillrun, curPos, moveToPos, forceSendProtocol); });
}

// A stop is a run record whose target is the place where the character stands; its start is merely
// the engine's origin. It leaves the throttle's time alone, so a run right after a stop can still
// be held back by the run before it.
bool ProtocolFuns::StopMove(Vector3 curPos) {
    SendRun(c2s_npcrun, {}, curPos);
    return true;
}

bool ProtocolFuns::StopSkillMove(Vector3 curPos) {
    return Guarded("StopSkillMove", [&] { SendRun(c2s_npcskillrun, {}, curPos); });
}

// Only the position is converted; path and time go out as given.
void ProtocolFuns::SendFlyAnim(Vector3 curPos, int32_t flyPath, int32_t flyTime) {
    NPC_FLYANIM_COMMAND flight;
    GameUtils::EngineToServerPosition(curPos, flight.nOrgX, flight.nOrgY);
    flight.nFlyPath = flyPath;
    flight.nFlyTime = flyTime;
    Send(flight);
}

void ProtocolFuns::RequestNpcData(uint32_t id) { SendRequest(c2s_requestnpc, id); }

void ProtocolFuns::RequestNpcFeature(uint32_t id) { SendRequest(c2s_requestnpcfeature, id); }

// posX must not equal kAtEntity, which marks a cast at an entity.
void ProtocolFuns::CastSkill(int32_t skillID, int32_t posX, int32_t posY) {
    NPC_SKILL_COMMAND cast;
    cast.nSkillID = skillID;
    cast.nMpsX = posX;
    cast.nMpsY = posY;
    Send(cast);
}

void ProtocolFuns::CastSkill(int32_t skillID, uint32_t npcID) {
    // The record has no field of its own for a target: nMpsX holds the marker and nMpsY the id.
    // The cast keeps the id's bits, so 4294967295 travels as -1.
    Guarded("CastSkill", [&] { CastSkill(skillID, NPC_SKILL_COMMAND::kAtEntity, static_cast<int32_t>(npcID)); });
}

void ProtocolFuns::SendClientCmdRevive(uint8_t reviveType) {
    NPC_REVIVE_COMMAND revive;
    revive.reviveType = reviveType;
    Send(revive);
}

void ProtocolFuns::SwitchFightMode(FightModeType mode) {
    PK_APPLY_NORMAL_FLAG_COMMAND request;
    request.fightModeType = static_cast<uint8_t>(mode);
    Send(request);
}

void ProtocolFuns::ApplyItemRide(emRIDEMODE rideMode) {
    ITEM_RIDE ride;
    ride.eRideMode = rideMode;
    Send(ride);
}

// The record shares this method's name, hence the leading :: on its type; RoomSize and
// PlayerProfile do the same.
void ProtocolFuns::UseItem(const ItemPos& pos, uint32_t target, uint8_t useCnt) {
    ::UseItem use;
    // Room and cell travel as one byte each, so they must lie within 0 to 255; 256 would arrive as
    // 0.
    use.byRoom = static_cast<uint8_t>(pos.room);
    use.byX = static_cast<uint8_t>(pos.x);
    use.byY = static_cast<uint8_t>(pos.y);
    use.byUseCnt = useCnt;
    use.dwTargetNpcID = target;
    Send(use);
}

void ProtocolFuns::GiveItem(const List<uint32_t>& items) { DovNetAgent::Instance()->Send(KUISCRIPT_SUBMITGIFT(items)); }

void ProtocolFuns::SendDoRecipe(uint16_t recipeId, uint16_t nNum) {
    PLAYER_DO_RECIPE order;
    order.wRecipeId = recipeId;
    order.nResev = nNum;
    Send(order);
}

void ProtocolFuns::RoomSize(int32_t nRoom, int32_t nExtendType) {
    ::RoomSize request;
    request.nRoom = nRoom;
    request.nExtendType = nExtendType;
    Send(request);
}

void ProtocolFuns::PlayerProfile(std::string_view szName) {
    ::PlayerProfile request;
    request.szName = szName;
    Send(request);
}

void ProtocolFuns::RequestRoleData() { SendBare(c2s_getroledata_request); }

// Goes by SendQuit, not Send, so that the agent remembers the quit.
void ProtocolFuns::SendQuitGame() { DovNetAgent::Instance()->SendQuit(DovProtocol(c2s_closeconnection)); }

void ProtocolFuns::SyncTaskValueToServer(uint32_t taskId, int32_t taskValue) {
    Guarded("SyncTaskValueToServer", [&] {
        LuaCallCSProtocol record;
        // The type of the call is a field of the record here, not a constructor argument as in the
        // other requests. The id is packed before the value, and the two differ in sign: the id is
        // unsigned, the value may be negative.
        record.ProtocolType = Underlying(c2s_setplayertaskvalue);
        record.PackUInt(taskId);
        record.PackInt(taskValue);
        record.Send();
    });
}
