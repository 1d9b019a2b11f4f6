/*
 * Starts and steps what an entity does outside of skills: standing, dying, reviving, scripted
 * animations, flights and moves forced on it. A Do method sets the doing, starts the actor's
 * motion and usually sets mFrames; the matching On method waits for that timer and then leads on,
 * mostly back to standing through DoStand or StandFree. Since doing and mFrames are shared by all
 * of them, starting one replaces the last. Several Do methods return early when their doing is
 * already running, so that a repeated request does not restart it.
 */
#include "actors/GameActor.h"
#include "combat/states/StateEffectManager.h"
#include "core/GameUtils.h"
#include "core/Messenger.h"
#include "engine/scene/Random.h"
#include "map/GameUtilsMapPositions.h"
#include "map/LevelManager.h"
#include "map/MapManager.h"
#include "map/audio/AudioManager.h"
#include "net/ProtocolFuns.h"
#include "world/WorldEvents.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcCtrlManager.h"
#include "world/npc/NpcFeature.h"
#include "world/npc/NpcManager.h"
#include "world/npc/NpcSetting.h"
#include "world/npc/NpcTemplate.h"

using enum NPC_DOING;

namespace {

constexpr auto kTicksPerSecond = static_cast<int32_t>(GameUtils::TicksPerSecondInServer);
constexpr int32_t kLowestIdleDraw = 71;  // of 1 to 99
constexpr int32_t kTicksBetweenDraws = 108;
constexpr int32_t kFemaleIdleTicks = 82;
constexpr int32_t kMaleIdleTicks = 68;
constexpr int32_t kReviveTicks = 2;

// Gives 4 to 9 seconds, as the upper bound is not drawn.
int32_t RandomRestTicks() { return Random::Range(4, 10) * kTicksPerSecond; }

}  // namespace

void Npc::DoStand(bool bSync) {
    // An entity that stands already keeps its idle timer and reports no second stop to the server.
    if (doing == do_stand) return;
    SetDoing(do_stand);
    actor->Stand();
    ForEachFollower([](GameActor& follower) { follower.Stand(); });
    SetIdlePhase(STANDTYPE::emNormal, RandomRestTicks());

    if (!bSync || !ReportsMoves() || IsForceSyncPos()) return;
    if (!LevelManager::Instance().isLoadingMap() && !LevelManager::Instance().playerNewWorld)
        ProtocolFuns::StopMove(GetPosition());
}

// Opens commands even when DoStand returns early.
void Npc::StandFree() {
    DoStand();
    isProcessAI = true;
}

void Npc::SetIdlePhase(STANDTYPE phase, int32_t ticks) {
    mStandType = phase;
    mFrames.SetFrame(ticks);
}

// Moves on when a wait is over. Any other phase leads to the unarmed stance, which then draws a
// number: 1 to 70 waits another 108 ticks, 71 to 99 plays the idle motion. After a talk the
// unarmed stance lasts one second instead of 4 to 9.
void Npc::OnStand() {
    if (!HasIdleCycle() || !IsWaitOver()) return;
    if (mStandType != STANDTYPE::emStandarmless) {
        actor->Standarmless();
        SetIdlePhase(STANDTYPE::emStandarmless, mStandType == STANDTYPE::emTalk ? kTicksPerSecond : RandomRestTicks());
    } else if (Random::Range(1, 100) < kLowestIdleDraw) {
        mFrames.SetFrame(kTicksBetweenDraws);
    } else {
        actor->Idle();
        SetIdlePhase(STANDTYPE::emIdle, sex == 1 ? kFemaleIdleTicks : kMaleIdleTicks);
    }
}

// Sets the doing itself instead of calling DoStand, so no stop is reported. After one second
// OnStand takes over.
void Npc::DoTalk() {
    SetDoing(do_stand);
    actor->Talk();
    SetIdlePhase(STANDTYPE::emTalk, kTicksPerSecond);
}

// A killer of 0 means none. The body stays for mDeadFrame ticks, after which OnDeath removes all
// but players.
void Npc::DoDeath(uint32_t killer) {
    if (kind == NpcKind::Player) {
        PassengerGetOff();
        ForceSyncPos(true);
        if (IsMainPlayer()) SetNextActiveSkill(0, 0);
    }
    SetDoing(do_death);
    PlayDeath(killer != 0 ? NpcManager::Instance().GetNpc(killer) : nullptr);
    if (kind != NpcKind::Player) ClearNpcState();
    StopPreCastEffect(activeSkillId, false);
    ClearProcessAI();
    mFrames.SetFrame(mDeadFrame);
}

void Npc::PlayDeath(const Ref<Npc>& killer) {
    const auto row = templateData ? NpcManager::Instance().npcSetting->GetNpcResTypeInfo(templateData->res) : nullptr;
    // Being flung away needs a killer for the direction and a table row for the distances; without
    // them the entity falls where it is. The slow motion below applies to both.
    if (killer && row && !IsPlayerLike() && IsShowDeadFly()) {
        const Vector3 away = Normalized(Flattened(GetPosition() - killer->GetPosition()));
        actor->KillFly(GetPosition() + away * row->flyDeadDistance, row->flyDeadHeight, row->flyDeadDuration,
                       row->flyDeadAnimatorScale);
    } else {
        actor->Kill();
    }
    if (row && row->DeadTimescale > 0)
        NpcManager::Instance().BossDeathSpeedbreaker(row->DeadTimescale, row->RecoverTimescale);
}

void Npc::OnDeath() {
    if (IsWaitOver()) OnDeathProcess();
}

void Npc::OnDeathProcess() {
    SetDoing(do_revive);
    // Keep this last: nothing of the entity is used once it is removed.
    if (kind != NpcKind::Player) NpcManager::Instance().Remove(id);
}

void Npc::DoRevive() {
    SetDoing(do_stand);
    actor->Revive();
    mFrames.SetFrame(kReviveTicks);
    ForceSyncPos(true);
    if (IsRideHorse()) npcFeature->ResetBasePartResource(ePlayerActorEquipPart::Horse);
    Messenger<Ref<Npc>>::Broadcast(MessengerKeyDefine::Key_NpcFightModeChange, this);
}

void Npc::SetDoAnim(std::string aniName, int32_t frame, bool force, int32_t needHideWeapon) {
    doAnimName = std::move(aniName);
    doAnimFrame = frame < 0 ? -frame : frame;
    // DoAnim ignores a request while do_anim is running, so a forced one resets the doing to be
    // played from the start.
    if (force && doing == do_anim) doing = do_none;
    OverwriteCommand(do_anim, 0, 0, needHideWeapon);
}

void Npc::DoAnim(bool /*needHideWeapon*/) {
    if (doing == do_anim) return;
    SetDoing(do_anim);
    mFrames.SetFrame(doAnimFrame);
    actor->SetTrigger(doAnimName);
}

void Npc::OnAnim() {
    if (const Ref<NpcCtrlData> timing = NpcCtrlManager::Instance().GetData(GetCurResName(), doAnimName)) {
        if (IsReachFrameByFrame(timing->animEffFrame))
            StateEffectManager::Instance().PlayEffectOn(timing->animEffId, this, true, true);
        if (IsReachFrameByFrame(timing->animSndFrame))
            AudioManager::Instance().Play(timing->animSndId, KE_AUDIO_PLAYTYPE::emAUDIO_PLAYTYPE_SKILL_OTHER);
    }
    if (IsWaitOver()) EndAnim(true);
}

// An empty name means that no animation is left to end, so a second call does nothing. The stand
// is not reported to the server.
void Npc::EndAnim(bool forceStand) {
    if (doAnimName.empty()) return;
    if (forceStand) DoStand(false);
    doAnimName.clear();
}

void Npc::DoFlyAnim() {
    SetDoing(do_flyanim);
    ClearProcessAI();
    actor->FlyAnim(flypath, GameUtils::ServerToEngineTime(curflytime));
    mFrames.SetFrame(flytime);
}

void Npc::OnFlyAnim() {
    const bool hasLanded = WaitForFrame();
    if (hasLanded) {
        StandFree();
        flypath = 0;
    }
    // In flight the path goes out with the ticks left: 30 with 12 done sends 18. On landing the
    // path is already 0 and goes out with 1.
    if (IsMainPlayer())
        ProtocolFuns::SendFlyAnim(GetPosition(), flypath, hasLanded ? 1 : flytime - mFrames.nCurrentFrame);
}

/// Gives the map point as a place in the world.
Vector3 Npc::BeginForcedMove(NPC_DOING move, int32_t time, int32_t destX, int32_t destY) {
    SetDoing(move);
    if (IsMainPlayer()) ClearProcessAI();
    mFrames.SetFrame(time);
    const Ref<MapSettingInfo> map = LevelManager::Instance().loadMapInfo;
    return GameUtils::ServerToEnginePosition(map ? map->nMapId : mapId, destX, destY);
}

void Npc::DoKnockBack(int32_t time, int32_t destX, int32_t destY) {
    if (doing == do_knockback) return;
    Vector3 destination = BeginForcedMove(do_knockback, time, destX, destY);
    // Leaves before the speed is worked out, which would divide by a time of zero.
    if (time < 1) return;
    // A negative destX means that destY is an entity's id. If there is no such entity, the
    // converted point stays.
    if (const Ref<Npc> other = destX < 0 ? NpcManager::Instance().GetNpc(destY) : nullptr)
        destination = other->GetPosition();

    const Vector3 way = Flattened(destination - GetPosition());
    GiveActorSpeed(glm::length(way) / GameUtils::ServerToEngineTime(time));
    // Faces away from the destination, so the entity is thrown backwards; DoDrag turns it towards
    // the destination.
    actor->FaceTo(GetPosition() - way);
    actor->Knock();
}

void Npc::DoDrag(int32_t time, int32_t speed, int32_t destX, int32_t destY) {
    if (doing == do_drag) return;
    const Vector3 way = Flattened(BeginForcedMove(do_drag, time, destX, destY) - GetPosition());
    // Keeps the drag from overshooting: 3 units in 0.5 s allow a speed of 6, so 10 is cut to 6.
    // Without a time there is no cap.
    const float arrivingSpeed = time < 1 ? INFINITY : glm::length(way) / GameUtils::ServerToEngineTime(time);
    GiveActorSpeed(std::min(GameUtils::ServerToEngineSpeed(speed, true), arrivingSpeed));
    actor->FaceTo(GetPosition() + way);
    actor->Drag();
}

// OnDodge ends through here too, so the run speed shown again also replaces the dodge's own.
void Npc::OnForcedMove() {
    if (!WaitForFrame()) return;
    StandFree();
    ShowSpeed(currentRunSpeed, true);
}

void Npc::DoFloat(int32_t timeFrame) { actor->Float(GameUtils::ServerToEngineTime(timeFrame)); }

void Npc::DoHurt() {
    if (doing == do_hurt) return;
    SetDoing(do_hurt);
    if (IsInit) actor->Hurt();
}
