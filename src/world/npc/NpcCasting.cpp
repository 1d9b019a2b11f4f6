/*
 * Takes an entity through casts, dashes, moving attacks and dodges. The Do methods set the doing
 * and the animation and shut out new commands; the matching On methods are the steps that follow,
 * and they let commands in again at the idle point or at the end. A cast of the own player is
 * checked and sent to the server before it is shown, while other entities are just shown. Strike,
 * the dashes and their missiles read the aim from mCurParam, so it has to be set before they run;
 * for a cast, Aim does that.
 */
#include "actors/GameActor.h"
#include "actors/PreloadManager.h"
#include "combat/skills/FightSkill.h"
#include "combat/skills/FightSkillManager.h"
#include "combat/skills/casting/NpcSkill.h"
#include "combat/skills/casting/SkillCast.h"
#include "combat/states/StateEffectManager.h"
#include "core/GameUtils.h"
#include "core/managers/GameManagers.h"
#include "engine/scene/Transform.h"
#include "map/audio/AudioManager.h"
#include "map/autoplay/AutoFightManager.h"
#include "map/camera/GameCameraMgr.h"
#include "net/ProtocolFuns.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcAi.h"
#include "world/npc/NpcCtrlManager.h"
#include "world/npc/NpcManager.h"
#include "world/npc/NpcRelation.h"

using enum NPC_DOING;

namespace {

constexpr int32_t kTicksWithoutTiming = 2;
constexpr int32_t kAttackSpeedPerTick = 10;
constexpr int32_t kDodgeSlowdown = 4;

}  // namespace

Ref<FightSkill> Npc::GetActiveSkill() const { return skillList->GetFightSkill(activeSkillId); }

bool Npc::SetActiveSkill(int32_t skillID) {
    activeSkillId = skillID;
    return true;
}

Ref<FightSkill> Npc::GetNextActiveSkill() const { return skillList->GetFightSkill(nextActiveSkillId); }

// Skill 0 empties the queue and drops the frame with it.
bool Npc::SetNextActiveSkill(int32_t skillID, uint32_t breakByMoveTimeFrame) {
    nextActiveSkillId = skillID;
    this->breakByMoveTimeFrame = skillID == 0 ? 0 : breakByMoveTimeFrame;
    return true;
}

// x and y come in three forms: kTarget with an entity id in y, a server point, or 0 with y below
// 1, which leaves the place to pos. For the own player the cast has to pass SendCast before
// anything is shown.
void Npc::DoSkill(int32_t x, int32_t y, Vector3 pos) {
    // Timing, effects and sounds are the same at every level, so another entity's skill is read at the first.
    const Ref<FightSkill> skill =
        IsMainPlayer() ? GetActiveSkill() : FightSkillManager::Instance().GetSkill(activeSkillId, 1);
    if (!skill || (IsMainPlayer() && !SendCast(*skill, x, y, pos)) || !Aim(*skill, x, y, pos)) return;
    // The entity's own height is used, so it turns without tilting towards higher or lower ground.
    // Towers do not turn.
    if (kind != NpcKind::Tower) actor->GetTransform()->LookAt({mCurParam.pos.x, GetPosition().y, mCurParam.pos.z});

    FightSkillManager& skills = FightSkillManager::Instance();
    const Ref<FightSkillTemplate> base = skills.GetOriginalTemplate(activeSkillId);
    const std::string actionName = base ? base->actionName : "";
    const int32_t total = ReadCastTiming(actionName);
    // Attack speed shortens the action: 18 ticks at speed 45 become 18 - 4 = 14, kept within the
    // manager's limits. ReadTiming gives a total of at least 1, so the division for AttackSpeed
    // below does not meet zero.
    const int32_t ticks =
        Clamp(total - currentAttackSpeed / kAttackSpeedPerTick, skills.attackFrameMin(), skills.attackFrameMax());
    mFrames.SetFrame(ticks);
    SetDoing(base && base->IsNormalAttack() ? do_attack : do_skill);

    DisplayPreCastEffect(activeSkillId);
    actor->SetFloat(eActorAnimatorParam::AttackSpeed, static_cast<float>(ticks) / static_cast<float>(total));
    actor->SetFloat(eActorAnimatorParam::Speed, 0);
    actor->SetTrigger(actionName);
    // Commands stay shut out until OnSkill reaches the idle percentage or the end.
    ClearProcessAI();
}

// Gives up before sending when the cost or readiness check fails, so DoSkill shows nothing. A
// single-target skill sends the entity's id; an area skill aimed at an entity sends the ground
// where it stands now.
bool Npc::SendCast(const FightSkill& skill, int32_t x, int32_t y, Vector3 pos) {
    if (!skillList->CheckCastCost(activeSkillId)) return false;
    if (!skillList->CanCastOutSkill(activeSkillId, GameManagers::gameFrameCount, 0, 0, false)) return false;
    if (x == CMD_PARAM::kTarget) {
        if (!skill.IsAoeSkill()) {
            ProtocolFuns::CastSkill(skill.GetID(), static_cast<uint32_t>(y));
            return true;
        }
        const Ref<Npc> target = NpcManager::Instance().GetNpc(y);
        if (!target) return false;
        pos = target->GetPosition();
    }
    int32_t mpsX = 0, mpsY = 0;
    GameUtils::EngineToServerPosition(pos, mpsX, mpsY);
    ProtocolFuns::CastSkill(skill.GetID(), mpsX, mpsY);
    return true;
}

bool Npc::Aim(const FightSkill& skill, int32_t x, int32_t y, Vector3 pos) {
    if (x >= 0) {
        if (x != 0 || y >= 1) pos = {GameUtils::ServerToEnginePosition(x), 0, GameUtils::ServerToEnginePosition(y)};
        mCurParam = CMD_PARAM(GameUtils::ToFixPosition(pos, GameUtils::kWalkableArea));
        return true;
    }
    const Ref<Npc> target = x == CMD_PARAM::kTarget ? NpcManager::Instance().GetNpc(y) : nullptr;
    if (!target) return false;
    mCurParam = CMD_PARAM(y);
    mCurParam.pos = target->GetPosition();
    // An area skill keeps the spot but not the target: from here on the aim is a point, and
    // CastTarget gives nothing for it.
    if (skill.IsAoeSkill()) mCurParam.type = CMD_PARAM::kPoint;
    return true;
}

/// Gives the action's ticks. Without a row, all points but the hit stay those of the last cast.
int32_t Npc::ReadCastTiming(std::string_view actionName) {
    // Cleared first, so that an action without a row has its hit at 0 percent of 2 ticks and not
    // at the last skill's percentage.
    mSkillEventPercent = 0;
    const Ref<NpcCtrlData> timing = NpcCtrlManager::Instance().GetData(GetCurResName(), actionName);
    if (!timing) return kTicksWithoutTiming;
    mSkillEventPercent = timing->framePercentHit;
    mIdleEventPercent = timing->framePercentIdle;
    mBreakEventPercent = timing->framePercentBreak;
    mShakeEventPercent = timing->framePercentShake;
    nShakeCnt = timing->nShakeCnt;
    fShakeRange = timing->fShakeRange;
    fShakeDuration = timing->fShakeDuration;
    return timing->totalFrame;
}

void Npc::OnSkill() {
    // The branches exclude one another: the tick that ends the action does not strike, and the one
    // that strikes does not open commands. The break and shake checks below run in either case.
    if (IsWaitOver())
        StandFree();
    else if (IsReachFrame(mSkillEventPercent))
        Strike();
    else if (IsReachFrame(mIdleEventPercent))
        SetProcessAI();

    if (IsReachFrame(mBreakEventPercent)) SetBreakAI();
    if (mShakeEventPercent > 0 && IsReachFrame(mShakeEventPercent) && IsMainPlayer())
        GameCameraMgr::Instance().Shake(nShakeCnt, fShakeRange, fShakeDuration);
}

// The time of the next cast is counted from the hit, not from the start of the action. The id is
// copied so that all steps speak of one skill even if activeSkillId changes in between.
void Npc::Strike() {
    const int32_t skillId = activeSkillId;
    SkillCast::Cast(id, skillId, mCurParam, 1, false);
    if (const Ref<FightSkill> skill = FightSkillManager::Instance().GetSkill(skillId, 1))
        skillList->SetNextCastTime(skillId, GameManagers::gameFrameCount, skill->GetDelayPerCast(IsRideHorse()));
    if (IsMainPlayer() && skillList->IsNormalSkill(skillId)) skillList->AjustNormalSkill();
}

void Npc::DisplayPreCastEffect(int32_t skillId) {
    PreloadManager::Instance().UseLoadedSkillHolder(skillId);
    const Ref<FightSkill> skill = FightSkillManager::Instance().GetSkill(skillId, 1);
    if (!skill) return;
    StateEffectManager::Instance().PlayEffectOn(skill->GetPreCastEffectId(sex == 0, IsRideHorse()), this, true, true);

    using enum KE_AUDIO_PLAYTYPE;
    const KE_AUDIO_PLAYTYPE channel = IsBoss()         ? emAUDIO_PLAYTYPE_NONE
                                      : IsMainPlayer() ? emAUDIO_PLAYTYPE_SKILL_SELF
                                                       : emAUDIO_PLAYTYPE_SKILL_OTHER;
    AudioManager::Instance().Play(skill->GetPreCastAudioId(sex == 0), channel);
}

// Works out the effect id anew from sex and riding, as DisplayPreCastEffect does. With needFilter,
// an effect whose data has bAttachRotation unset plays on, while one without data is removed.
void Npc::StopPreCastEffect(int32_t skillId, bool needFilter) {
    const Ref<FightSkill> skill = FightSkillManager::Instance().GetSkill(skillId, 1);
    if (!skill) return;
    StateEffectManager& effects = StateEffectManager::Instance();
    const int32_t effectId = skill->GetPreCastEffectId(sex == 0, IsRideHorse());
    KSTATEEFFECT_DATA data;
    if (needFilter && effects.setting->GetEffectData(effectId, data) && !data.bAttachRotation) return;
    effects.RemoveEffectOn(effectId, this);
}

Ref<Npc> Npc::CastTarget() const {
    return mCurParam.type == CMD_PARAM::kTarget ? NpcManager::Instance().GetNpc(mCurParam.x) : nullptr;
}

/// Empty, starting nothing, when the entity may not move or has no skill.
Ref<FightSkill> Npc::BeginDash(NPC_DOING dash) {
    const Ref<FightSkill> skill = CheckCanMove() ? GetActiveSkill() : nullptr;
    if (!skill) return nullptr;
    SetDoing(dash);
    currentMaxRunSpeed = skill->GetValue1();
    // The skill's first value is the extra speed of the dash. OnRunAttack and OnRushAttack
    // subtract the same value at the end, so both sides must be changed together.
    SetMoveSpeed(currentRunSpeed + currentMaxRunSpeed, false);
    currentMeleeTime = 0;
    ClearProcessAI();
    return skill;
}

/// The active skill; without one, the doing ends.
Ref<FightSkill> Npc::SkillToStep() {
    const Ref<FightSkill> skill = GetActiveSkill();
    if (!skill) StandFree();
    return skill;
}

void Npc::EmitFlyMissiles(const FightSkill& skill) {
    const int32_t interval = skill.GetFlySkillCastInterval();
    // Goes by the global game frame, not the dash's own ticks: with an interval of 3 the first
    // missile comes 0 to 2 ticks after the start. An interval below 1 means no missiles and keeps
    // zero out of the modulo.
    if (interval >= 1 && GameManagers::gameFrameCount % interval == 0)
        CastIfMissile(FightSkillManager::Instance().GetSkill(skill.GetFlySkillId(), skill.GetEventSkillLevel()),
                      mCurParam);
}

// Ignores an empty skill, so callers can pass on the result of a lookup.
void Npc::CastIfMissile(const Ref<FightSkill>& skill, const CMD_PARAM& aim) {
    if (skill && skill->IsMissileSkill()) SkillCast::Cast(id, skill->GetID(), aim, skill->GetLevel(), false);
}

void Npc::DoRunAttack() {
    const Ref<FightSkill> skill = BeginDash(do_runattack);
    if (!skill) return;
    if (mCurParam.type != CMD_PARAM::kTarget) return actor->RunAttack(mCurParam.pos);
    if (const Ref<Npc> target = CastTarget()) {
        const Vector3 way = target->GetPosition() - GetPosition();
        // Stops short of the target by the skill's second value: at distance 10 with a value of 2
        // the run is 8 long, and at distance 1 it is 0 instead of a step backwards.
        const float length = std::max(0.0f, glm::length(way) - static_cast<float>(skill->GetValue2Memo()));
        actor->RunAttack(GetPosition() + Normalized(way) * length);
    }
}

void Npc::OnRunAttack() {
    const Ref<FightSkill> skill = CheckCanMove() ? SkillToStep() : nullptr;
    if (!skill) return;
    const int32_t window = skill->GetMissileGenerateTime(0, id);
    // Counts from 0. With a window of 5, ticks 0 to 5 emit missiles, tick 6 ends the fast part and
    // casts the child skill once, and later ticks wait for the timer.
    const int32_t tick = currentMeleeTime++;
    if (tick <= window) return EmitFlyMissiles(*skill);

    if (tick == window + 1) {
        SetMoveSpeed(currentRunSpeed - skill->GetValue1(), true);
        SetProcessAI();
        CastIfMissile(FightSkillManager::Instance().GetSkill(skill->GetChildSkillId(), skill->GetLevel()),
                      CMD_PARAM(GetPosition()));
    }
    if (IsWaitOver()) DoStand();
}

// Covers the full attack radius whatever the distance to the target, and goes straight ahead when
// there is none.
void Npc::DoRushAttack() {
    const Ref<FightSkill> skill = BeginDash(do_rushattack);
    if (!skill) return;
    const Ref<Npc> target = CastTarget();
    const Vector3 heading = target ? Normalized(target->GetPosition() - GetPosition()) : GetDirection() * kForward;
    actor->RushAttack(GetPosition() + heading * GameUtils::ServerToEnginePosition(skill->GetAttackRadius()));
}

void Npc::OnRushAttack() {
    const Ref<FightSkill> skill = CheckCanMove() ? SkillToStep() : nullptr;
    if (!skill) return;
    // The window is exclusive here, unlike in OnRunAttack: with 5, ticks 0 to 4 emit missiles and
    // tick 5 ends the rush.
    if (currentMeleeTime++ < skill->GetMissileGenerateTime(0, id)) return EmitFlyMissiles(*skill);

    SetMoveSpeed(currentRunSpeed - skill->GetValue1(), true);
    StandFree();
    CastIfMissile(skillList->GetFightSkill(skill->GetChildSkillId()), mCurParam);
}

void Npc::DoMoveAndAttack() {
    const Ref<FightSkill> skill = GetActiveSkill();
    if (!skill) return;
    SetDoing(do_moveattack);
    actor->MoveAndAttack();
    ClearProcessAI();
    // From here on it is the own player's business to pick the destination and report it.
    if (!IsMainPlayer() || !CheckCanMove()) return;

    const Ref<Npc> target = CastTarget();
    const bool chases = target && NpcRelation::CheckRelationSet(this, target, skill->GetTargetRelation());
    const Vector3 destination = chases ? target->GetPosition() : mCurParam.pos;
    actor->Move2Pos(destination);
    ProtocolFuns::SkillMoveTo({}, destination, true);
}

void Npc::OnMoveAndAttack() {
    const Ref<FightSkill> skill = SkillToStep();
    if (!skill) return;
    if (IsMainPlayer() && CheckCanMove()) {
        if (const Ref<Npc> target = AutoFightManager::Instance().autoFight ? ai->Target() : nullptr)
            actor->Move2Pos(target->GetPosition());
        // A movePos of zero counts as having no destination, and nothing is sent.
        if (actor->movePos != Vector3(0)) ProtocolFuns::SkillMoveTo(GetPosition(), actor->movePos, true);
    }
    EmitFlyMissiles(*skill);
    if (IsWaitOver()) StandFree();
}

void Npc::DoDodge() {
    const Ref<FightSkill> skill = CheckCanMove() ? GetActiveSkill() : nullptr;
    if (!skill) return;
    const int32_t speed = skill->GetValue1();
    SetDoing(do_dodge);
    // Radius over speed gives the ticks: 600 at 60 is 10, and the speed shown is 60 / 4 = 15.
    // Speed 0 gives 0 ticks instead of a division by zero.
    mFrames.SetFrame(speed == 0 ? 0 : Divide(skill->GetAttackRadius(), speed));
    ShowSpeed(speed / kDodgeSlowdown, false);
    actor->Dodge();
    ClearProcessAI();
}

void Npc::OnDodge() {
    // Ends the way forced moves do. While the entity may not move, the step is skipped and the
    // dodge stays on.
    if (CheckCanMove()) OnForcedMove();
}
