/*
 * Takes a request from GotoPos to its end, one step at a time. RideWithStartPath first asks for a
 * mount if the way is long, then _GotoPos stores the destination in mGotoPos, and GoNextStep plans
 * a route and takes only its first point, by Transmit or WalkToStep. LogicUpdate drives the rest:
 * it waits for answers from the server, notices the arrival and starts the next step when the path
 * has run out. All ends go through StopGoto and OnStop, where the reason decides what is
 * forgotten. Arrival runs the request's callback last.
 */
#include "map/autoplay/AutoPathManager.h"

#include "actors/GameActor.h"
#include "actors/mounts/MutiPlayerMount.h"
#include "core/GameUtils.h"
#include "core/managers/GameManagers.h"
#include "data/StringsMgr.h"
#include "engine/scene/Time.h"
#include "hud/HudEvents.h"
#include "hud/main/tips/UIProgressTips.h"
#include "items/wardrobe/PlayerWardrobe.h"
#include "items/wardrobe/WardrobeBase.h"
#include "lua/LuaScriptMgr.h"
#include "map/LevelManager.h"
#include "map/MapEvents.h"
#include "map/MapManager.h"
#include "map/autoplay/AutoFightManager.h"
#include "map/autoplay/IAutoPathManager.h"
#include "map/camera/GameCameraMgr.h"
#include "net/ProtocolFuns.h"
#include "net/RemoteProcedureCall.h"
#include "ui/UIManager.h"
#include "world/WorldEvents.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"
#include "world/player/PlayerManager.h"

namespace {

constexpr uint32_t kTicksPerSecond = GameUtils::TicksPerSecondInServer;
/// How long the server has to answer a request for a mount or a transmit.
constexpr uint32_t kAnswerTicks = 2 * kTicksPerSecond;
constexpr float kRideDistance = 20;
constexpr float kSecondsBetweenTips = 3;

// Zero stands for no deadline and never passes. A deadline of 100 has passed from tick 101 on.
bool HasPassed(uint32_t tick) { return tick != 0 && tick < GameManagers::gameFrameCount; }

void Stand() {
    if (const Ref<Npc> me = Player::me()->npc) me->DoStand(true);
}

// Only the driver answers for the others; a passenger gets false. Seats whose player is not known
// to PlayerManager are skipped.
bool HasPassengerBelow(int32_t level) {
    constexpr int32_t kLastSeat = 7;
    const MutiPlayerMount& mount = MutiPlayerMount::Instance();
    if (mount.GetDriverID() != Player::me()->id) return false;
    for (int32_t seat = 1; seat <= kLastSeat; ++seat) {
        const Ref<Player> passenger = PlayerManager::Instance().GetPlayer(mount.GetMembersIdByIndex(seat));
        if (passenger && passenger->GetLevel() < level) return true;
    }
    return false;
}

}  // namespace

Ref<IAutoPathManager> AutoPathManager::LuaInstance() {
    if (LuaScriptMgr::IsLuaEnvDisposed()) return nullptr;
    Ref<IAutoPathManager>& twin = Instance()._luaInstance;
    // An empty result is not final: the table is looked up again at each call until it is there.
    if (!twin) twin = LuaScriptMgr::GetLuaMemberInPath<IAutoPathManager>("AutoPathManager");
    return twin;
}

bool AutoPathManager::InitMgr() {
    mSubscriptions.Add<>(MessengerKeyDefine::Key_RideHorseSucess, {this, &AutoPathManager::RideSuccessAndStartPath});
    return true;
}

void AutoPathManager::OnLogout() {
    StopGoto("Failed");
    ClearCachePos();  // no walk runs while the carriage is on its way
    if (coWaitPlayerNpc) coWaitPlayerNpc->Stop();
}

bool AutoPathManager::GotoPos(const MapPos& pos, const Ref<AutoPathCallBack>& cb, bool checkSamePos) {
    const MapPos operateMapPos = pos;  // `pos` may be one of our own
    if (checkSamePos && IsHeadingFor(operateMapPos, cb)) return false;
    RideWithStartPath(operateMapPos, cb);
    return true;
}

bool AutoPathManager::GotoPos(int32_t mapId, int32_t posX, int32_t posY, int32_t serverId,
                              const Ref<AutoPathCallBack>& cb) {
    return GotoPos(MapPos().SetValue(mapId, static_cast<float>(posX), static_cast<float>(posY), serverId), cb, true);
}

// Ends count as alike when both are missing or both have the same target type; their functions and
// parameters are not compared. The parked request is checked too, because during a crossing
// mGotoPos holds the carriage instead of the real destination.
bool AutoPathManager::IsHeadingFor(const MapPos& pos, const Ref<AutoPathCallBack>& cb) {
    const bool endsAlike = cb && mCallBack ? cb->targetType == mCallBack->targetType : !cb && !mCallBack;
    if ((endsAlike && IsSamePos(mGotoPos, pos, mGotoPos.type)) || IsSamePos(cacheGoToPos, pos)) return true;
    return pos.type == MapPosType::emCheFu &&
           (IsSamePos(GetMyPos(), pos, pos.type) || IsSamePos(mGotoPos, pos, pos.type));
}

bool AutoPathManager::CanUseRideHorse() const {
    const Ref<Npc>& me = Player::me()->npc;
    if (!me || me->IsInBiaoCheState() || me->forbitRide > 0 || me->IsRideHorse()) return false;
    if (AutoFightManager::Instance().CheckFightFirst()) return false;
    const Ref<WardrobeBase> horses = Player::me()->mWardrobe->GetWardrobe(KE_WardrobeType::emWARDROBE_HORSE);
    return horses && horses->mCurEquipItem;
}

// Both arguments are copies, because callers pass members such as cacheGoToPos, which stopping the
// old walk clears.
void AutoPathManager::RideWithStartPath(MapPos pos, Ref<AutoPathCallBack> cb) {
    mCallBack = cb;
    Route route;
    float distance = 0;
    CalcPos2Pos(GetMyPos(), pos, route, distance);
    mAfterRideGotoPos.Clear();
    // A mount is asked for only when the way is longer than 20 units and no earlier request for
    // one is open. If one is open, the walk is set up at once, and the mount's arrival plans it
    // anew.
    if (route.IsEmpty() || distance <= kRideDistance || isRiding || !CanUseRideHorse())
        return _GotoPos(pos, std::move(cb), "New");

    mAfterRideGotoPos = pos;
    Player::me()->npc->ClientDoRide(true);
    mRideTimeFrame = GameManagers::gameFrameCount + kAnswerTicks;
    isRiding = true;
}

// This also runs when the player mounts without a parked walk. Then the current destination, if
// there is one, is planned again from where he stands.
void AutoPathManager::RideSuccessAndStartPath() {
    isRiding = false;
    const MapPos& destination = mAfterRideGotoPos.IsEmpty() ? mGotoPos : mAfterRideGotoPos;
    if (!destination.IsEmpty()) _GotoPos(destination, mCallBack, "");
}

// `pos` has to be a copy: RideSuccessAndStartPath passes a reference to mAfterRideGotoPos or
// mGotoPos, and StopGoto clears the first.
void AutoPathManager::_GotoPos(MapPos pos, Ref<AutoPathCallBack> cb, std::string_view reason) {
    // A passenger cannot steer, so he leaves the shared mount before walking.
    if (const Ref<Npc> me = Player::me()->npc; me && me->GetRideMode() == emRIDEMODE::RM_MULTI_PASSENGER) {
        me->PreForceUnRide();
        me->SetRideHorse(emRIDEMODE::RM_NULL);
        ProtocolFuns::ApplyItemRide(emRIDEMODE::RM_NULL);
    }
    // The old walk is stopped before the new one is stored, since stopping resets isAutoPath and
    // may clear mGotoPos.
    StopGoto(reason);
    isAutoPath = true;
    mGotoPos = pos;
    mCallBack = std::move(cb);
    mCallBackTmp = nullptr;
    GoNextStep();
}

void AutoPathManager::LogicUpdate() {
    const Ref<Npc> me = Player::me()->npc;
    if (isRiding) {
        // While a mount is awaited neither arrival nor the next step is checked. Without an answer
        // in time the parked destination is given up.
        if (!HasPassed(mRideTimeFrame)) return;
        isRiding = false;
        mAfterRideGotoPos.Clear();
    } else if (isTransmitting) {
        // The walk stays on during a transmit; when the wait is over, the next step is planned
        // from the map the player is on by then.
        isTransmitting = !HasPassed(mTransferTimeFrame);
    } else if (isAutoPath && me) {
        if (HasArrived())
            OnFinished();
        else if (GameManagers::gameFrameCount % kTicksPerSecond == 0 && !UIProgressTips::IsEnabled &&
                 me->actor->IsPathOver())
            GoNextStep();
    }
}

void AutoPathManager::Update() {
    const Ref<Npc>& me = Player::me()->npc;
    if (!isAutoPath || !me || me->doing != NPC_DOING::do_run || AutoFightManager::Instance().autoFight) return;
    if (HasArrived()) return;
    GameCameraMgr& camera = GameCameraMgr::Instance();
    const float angle = camera.GetLookAngle();
    // The turn is the signed difference, added to the current angle so that the camera goes the
    // short way: from 350 to 10 degrees it heads for 370. At a turnSpeed of 15 it moves 1.5
    // degrees in a tenth of a second.
    const float turn = DeltaAngle(angle, ToEuler(me->GetDirection()).y);
    camera.SetLookAngle(MoveTowards(angle, angle + turn, turnSpeed * Time::Delta()));
}

void AutoPathManager::GoNextStep() {
    if (LevelManager::Instance().isLoadingMap() || mGotoPos.IsEmpty() || HasArrived()) return;
    // This may replace mGotoPos by the way to a carriage, so the route is worked out only
    // afterwards.
    DivertAcrossCamps();

    Route route;
    float distance = 0;
    const bool byTransmit = CalcPos2PosEx(GetMyPos(), mGotoPos, route, distance) == 1;
    if (route.IsEmpty()) return StopGoto("Failed");
    // Later points of the route are not kept; the next step plans again from the place reached.
    mCurGoPos = route[0];
    byTransmit ? Transmit() : WalkToStep();
}

void AutoPathManager::Transmit() {
    constexpr int32_t kToMap = 1;
    if (!CheckCanPath(mCurGoPos.mapId)) return StopGoto("Failed");
    // A transmit already under way is not asked for twice while its progress bar shows.
    if (isTransmitting && UIProgressTips::IsEnabled) return;
    isTransmitting = true;
    mTransferTimeFrame = GameManagers::gameFrameCount + kAnswerTicks;
    RemoteProcedureCall::CallServerScript("UseUnlimitedTrans", kToMap, mCurGoPos.mapId);
    Messenger<std::string>::Broadcast(MessengerKeyDefine::Key_BoxTipsIconSet, StringsMgr::Get("ChuanSongIcon"));
}

void AutoPathManager::WalkToStep() {
    // A link's entry has to be reached exactly, even on the way to someone who can be talked to from afar.
    mCallBackTmp = nullptr;
    if (mCurGoPos.type == MapPosType::emFly) mCallBackTmp = New<AutoPathCallBack>(&CBAnim, -1);
    if (mCurGoPos.type == MapPosType::emTrap) mCallBackTmp = New<AutoPathCallBack>(Callback<int32_t>(), 0);

    Player::me()->ClientMove2Pos(
        GameUtils::ToFixPosition({mCurGoPos.posX, 0, mCurGoPos.posY}, GameUtils::kWalkableArea), true);
    RemoteProcedureCall::CallServerScript("AutoRushCmd", "EnterAutoRushState");
    mIsRushing = true;
    Messenger<std::string>::Broadcast(MessengerKeyDefine::Key_AutoTweenTips, "autoPath");
}

void AutoPathManager::OnFinished() {
    Stand();
    // The right place on the wrong branch is no arrival yet: destination and callback stay until
    // the server has moved the player. A walk to a carriage, recognised by the parked request,
    // does not care about the branch.
    const bool isOnOtherBranch = mGotoPos.serverId != 0 && mGotoPos.type != MapPosType::emCheFu &&
                                 mGotoPos.serverId != LevelManager::Instance().currentServerId;
    if (isOnOtherBranch && cacheGoToPos.IsEmpty())
        return RemoteProcedureCall::CallServerScript("MapCmd", "ApplyNewBranch", mGotoPos.serverId);

    // The callback is taken out and the walk fully ended before it runs, because it may start a
    // new walk, which the clean-up would otherwise wipe out.
    const Ref<AutoPathCallBack> end = std::exchange(mCallBack, nullptr);
    // The destination must be empty by now, since "Finish" calls OnFinished again when the current
    // step leads to it.
    mGotoPos.Clear();
    StopGoto("Finish");
    if (end && end->callback)
        end->callback(end->objParamCache);
    else if (end && end->callback1)
        end->callback1(end->objParamCache, end->objParamCacheTwo);
}

void AutoPathManager::StopGoto(std::string_view szReason) {
    Stand();
    OnStop(szReason);
    mCurGoPos.Clear();
    mAfterRideGotoPos.Clear();
}

void AutoPathManager::OnStop(std::string_view reason) {
    // A walk that only waits for its mount is no walk yet: it starts when the mount comes, or is dropped unanswered.
    if (!std::exchange(isAutoPath, false)) return;
    Messenger<std::string>::Broadcast(MessengerKeyDefine::Key_AutoTweenTips, "stop");
    // A walk that ends where it began took no step; the automatic task starts one at each tick while it waits
    // beside someone, and the server has no state to leave for it.
    if (std::exchange(mIsRushing, false)) RemoteProcedureCall::CallServerScript("AutoRushCmd", "LeaveAutoRushState");

    if (reason == "User" || reason == "Failed") {
        StopGoto(reason);
        mGotoPos.Clear();
        mCallBack = nullptr;
        ClearCachePos();
    } else if (reason == "New") {
        ClearCachePos();
    } else if (reason == "RecoverCache") {
        mGotoPos.Clear();
    } else if (reason == "Finish") {
        // A step that leads to the destination itself ends the whole walk; any other ends only the
        // step.
        if (IsSamePos(mCurGoPos, mGotoPos, mGotoPos.type)) return OnFinished();
        const Ref<AutoPathCallBack> step = std::exchange(mCallBackTmp, nullptr);
        if (step && step->callback1) step->callback1(step->objParamCache, step->objParamCacheTwo);
    }
}

void AutoPathManager::SetTransferStatus(int32_t second) {
    isTransmitting = true;
    mTransferTimeFrame = GameManagers::gameFrameCount + static_cast<uint32_t>(second) * kTicksPerSecond;
}

void AutoPathManager::CheckGodIdea() {
    // Being moved is expected during a transmit, during a crossing, or on the way to a link. Only
    // a walk already heading straight for its destination is ended.
    if (!isTransmitting && cacheGoToPos.IsEmpty() && IsSamePos(mCurGoPos, mGotoPos)) StopGoto("Failed");
}

// Gives the string key of the first reason that applies, or null when nothing forbids the
// transmit. On a shared mount the passengers count as well: a level 45 driver with a level 38
// passenger is refused a level 40 map.
const char* AutoPathManager::TransmitRefusal(int32_t mapId) const {
    const MapManager& maps = MapManager::Instance();
    const Ref<MapSettingInfo> target = maps.GetMapSettingInfo(mapId);
    const Ref<MapSettingInfo> current = maps.GetMapSettingInfo(LevelManager::Instance().currentMapId);
    if (!target) return "AutoPathFailed_Trans";
    if (!maps.CheckCanCallIn(target->mapType)) return "AutoPathFailed_Trans2";
    if (!current) return "AutoPathFailed_Trans3";
    if (!maps.CheckCanCallOut(current->mapType)) return "AutoPathFailed_Trans4";
    if (Player::me()->GetLevel() < target->mMapLevel) return "AutoPathFailed_Trans5";
    return HasPassengerBelow(target->mMapLevel) ? "AutoPathFailed_Trans6" : nullptr;
}

bool AutoPathManager::CheckCanPath(int32_t mapId) {
    const char* refusal = TransmitRefusal(mapId);
    if (refusal) PushIntervalScreenTip(StringsMgr::Get(refusal));
    return !refusal;
}

void AutoPathManager::PushIntervalScreenTip(std::string_view tip) {
    // The interval is shared by all tips, whatever their text. After one at second 10, another at
    // 12 is dropped without extending the wait, and one at 13 is shown. The first tip finds no
    // time stored and shows at once.
    if (mLastPushScreenTipTime && Time::Now() - *mLastPushScreenTipTime < kSecondsBetweenTips) return;
    UIManager::PushScreenTip(std::string(tip));
    mLastPushScreenTipTime = Time::Now();
}
