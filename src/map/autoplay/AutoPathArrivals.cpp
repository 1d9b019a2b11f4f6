/*
 * Handles walks that need a carriage to another camp, and the actions in which walks end.
 * DivertAcrossCamps parks the real request in cacheGoToPos and cacheCB and puts the way to a
 * carriage in its place. On arrival CBToOtherCamp or CBNpc deals with the crossing, and afterwards
 * RecoveroOtherCampPath takes up the parked request again. The parked request has to survive until
 * then, so ClearCachePos must not run in between.
 */
#include "core/defines/ClientHooks.h"
#include "core/settings/PlayerSettings.h"
#include "engine/scene/Component.h"
#include "map/LevelManager.h"
#include "map/MapManager.h"
#include "map/autoplay/AutoCollectManager.h"
#include "map/autoplay/AutoFightManager.h"
#include "map/autoplay/AutoPathManager.h"
#include "net/RemoteProcedureCall.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcAi.h"
#include "world/player/Player.h"

namespace {

constexpr int32_t kCarriageDriverTemplate = 1551;
constexpr int32_t kNeutral = 0;

// An unknown map counts as neutral.
int32_t CampOfMap(int32_t mapId) {
    const Ref<MapSettingInfo> map = MapManager::Instance().GetMapSettingInfo(mapId);
    return map ? map->nCampId : kNeutral;
}

int32_t OwnCamp() {
    const Ref<Npc>& me = Player::me()->npc;
    return me ? me->camp : kNeutral;
}

/// Neutral maps are reached from one's own camp.
bool NeedsCrossing(int32_t from, int32_t to) {
    // For a player of camp 1, going from 1 to 2, from 0 to 2 and from 2 to 0 needs a crossing,
    // while 1 to 0 and 0 to 1 do not.
    if (from > kNeutral && to > kNeutral) return from != to;
    if (from == kNeutral && to > kNeutral) return to != OwnCamp();
    return to == kNeutral && from > kNeutral && from != OwnCamp();
}

/// A branch is one of its own map only.
void ChangeMap(MapPos& pos, int32_t mapId) {
    if (std::exchange(pos.mapId, mapId) != mapId) pos.serverId = 0;
}

}  // namespace

// GoNextStep calls this before each step, so it must leave a walk that already leads to the
// carriage alone. Nothing is diverted when either end is a map for which IsDngMap holds.
void AutoPathManager::DivertAcrossCamps() {
    const int32_t currentMap = LevelManager::Instance().currentMapId;
    if (MapManager::Instance().IsDngMap(mGotoPos.mapId) || MapManager::Instance().IsDngMap(currentMap)) return;
    const int32_t from = CampOfMap(currentMap);
    const int32_t to = CampOfMap(mGotoPos.mapId);

    if (mGotoPos.type != MapPosType::emCheFu) {
        if (!NeedsCrossing(from, to)) return;
        // Parking copies mGotoPos, so it has to come before HeadForCarriage overwrites it. A
        // neutral target is reached through the player's own camp, so that is the camp to cross
        // to.
        CacheToOtherCamp(New<AutoPathCallBack>(&CBToOtherCamp, to == kNeutral ? OwnCamp() : to));
        HeadForCarriage(from > kNeutral ? from : OwnCamp());
    } else if (from <= kNeutral || from == OwnCamp()) {
        CacheToOtherCamp(New<AutoPathCallBack>(&CBNpc, kCarriageDriverTemplate));
        HeadForCarriage(OwnCamp());
        // With its old type the carriage leg would enter this branch again at the next step, and
        // would be parked over the real request.
        mGotoPos.type = MapPosType::emNone;
    } else {
        // In a foreign camp the request is turned to that camp's map of the same kind, and no
        // crossing is needed.
        MoveToCamp(mGotoPos, from);
    }
}

void AutoPathManager::MoveToCamp(MapPos& pos, int32_t camp) {
    if (const Ref<MapSettingInfo> map = MapManager::Instance().GetMapSettingInfo(pos.mapId))
        ChangeMap(pos, GetMapId(map->mapType, camp));
}

void AutoPathManager::HeadForCarriage(int32_t camp) {
    const CheFuData carriage = MapManager::Instance().GetCheFuData(camp);
    ChangeMap(mGotoPos, carriage.mapId);
    mGotoPos.posX = static_cast<float>(carriage.posX);
    mGotoPos.posY = static_cast<float>(carriage.posY);
}

void AutoPathManager::CacheToOtherCamp(const Ref<AutoPathCallBack>& tmp) {
    cacheGoToPos = mGotoPos;
    // The walk's own end is kept for later, and the walk to the carriage ends in `tmp`.
    cacheCB = std::exchange(mCallBack, tmp);
}

void AutoPathManager::ClearCachePos() {
    cacheGoToPos.Clear();
    cacheCB = nullptr;
    NeedPathToCachePos = false;
}

bool AutoPathManager::isGoToSelfCamp() const {
    return !cacheGoToPos.IsEmpty() && CampOfMap(cacheGoToPos.mapId) == OwnCamp();
}

void AutoPathManager::RecoveroOtherCampPath() {
    // This reason forgets the walk to the carriage but keeps the parked request; "New" or "Failed"
    // would drop it.
    StopGoto("RecoverCache");
    // An earlier routine that still waits would resume the request a second time.
    if (coWaitPlayerNpc) coWaitPlayerNpc->Stop();
    coWaitPlayerNpc = Hooks().startUp()->StartRoutine(ResumeAfterCrossing());
}

Routine AutoPathManager::ResumeAfterCrossing() {
    while (!Player::me()->npc) co_await NextFrame();
    // The request may have been dropped while the routine waited.
    if (cacheGoToPos.IsEmpty()) co_return;
    if (cacheGoToPos.type == MapPosType::emCheFu)
        MoveToCamp(cacheGoToPos, CampOfMap(LevelManager::Instance().currentMapId));
    RideWithStartPath(cacheGoToPos, cacheCB);
    // Stopping the old walk clears the parked request only if a walk was running and no mount is
    // awaited, so it is cleared here in any case.
    ClearCachePos();
}

void AutoPathManager::CBToOtherCamp(int32_t targetCamp) {
    constexpr int32_t kToCamp = 2;
    RemoteProcedureCall::CallServerScript("UseUnlimitedTrans", kToCamp, targetCamp);
    Instance().NeedPathToCachePos = true;
}

void AutoPathManager::CBNpc(int32_t tempID) {
    const Ref<Npc> me = Player::me()->npc;
    if (!me || me->IsTalking()) return;
    const Ref<Npc> npc = me->ai->FindNpc([tempID](const Ref<Npc>&, const Ref<Npc>& other) {
        return std::cmp_equal(other->tempID, tempID) &&
               (other->kind == NpcKind::Dialoger || other->kind == NpcKind::DialogerPeace);
    });
    // Without the driver there is no crossing to wait for, so the parked request is dropped.
    if (!npc) return Instance().ClearCachePos();

    if (!npc->IsCollectionNpc()) me->DoTalk();
    npc->DoTalk();
    me->ai->SetTargetId(0);
    PlayerSettings::Instance().SetLockTarget(true);
    me->ai->SetTargetId(npc->id);
    Player::me()->DialogNpc(npc->id);
}

void AutoPathManager::CBFight(int32_t) {
    if (AutoFightManager& battle = AutoFightManager::Instance(); !battle.autoFight) battle.StartFight();
}

void AutoPathManager::CBCollect(int32_t param) { AutoCollectManager::Instance().StartCollect(param); }
