/*
 * Carries one missile through waiting, flying and vanishing, and shows its hits. `Init` copies the
 * record, finds the template and takes a body from the pool; `DoWait` then shows the first stage,
 * and `Update` counts the ticks that start and end the flight. Meanwhile the body moves frame by
 * frame and reports the actors it touches to `OnCollideCallBack`, which may end the missile early.
 * `baseInfo.MissileStatus` ties these together: hits count only in flight, and the manager removes
 * what has vanished.
 */
#include "combat/missiles/Missile.h"

#include "actors/AvatarMesh.h"
#include "actors/GameActor.h"
#include "base/Log.h"
#include "combat/missiles/MissileManager.h"
#include "combat/missiles/MissileObjManager.h"
#include "combat/skills/casting/NpcSkill.h"
#include "combat/skills/casting/SkillCast.h"
#include "combat/states/StateEffectManager.h"
#include "core/GameUtils.h"
#include "engine/scene/Transform.h"
#include "map/camera/GameCameraMgr.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcManager.h"
#include "world/npc/NpcRelatedAbChoose.h"

using enum MissileDefine::eMissileStatus;

namespace {

/// Seconds between the area checks of a template that gives none.
constexpr float kHardlyEver = 5555.5f;

}  // namespace

bool Missile::Init(const MissileBaseInfo& info) {
    if (info.TemplateId < 0 || info.TemplateId >= MissileDefine::MAX_MISSILESTYLE) {
        Log::Error("nTemplateId < 0 || nTemplateId >= MissileDefine.MAX_MISSILESTYLEE");
        return false;
    }
    baseInfo = info;
    // Zero is refused without an error, unlike an id out of range.
    if (info.TemplateId == 0) return false;
    templateData = MissileManager::Instance().GetMissileTemplate(info.TemplateId);
    if (!templateData) {
        Log::Error("templateData == null");
        return false;
    }
    baseInfo.Speed = GameUtils::ServerToEngineSpeed(templateData->nSpeed, false);
    // Counted from creation, so the wait is included: a wait of 5 and a life of 20 give 25, and
    // the missile flies from tick 5 until tick 25.
    lifeTime = templateData->nLifeTime + info.StartLifeTime;

    // `StartPosition` reads `baseInfo` and `templateData`, so both must be set by now.
    obj = MissileObjManager::Instance().Create(StartPosition(), Vector3(1), info.Direction);
    obj->mSpeed = baseInfo.Speed;
    // The template gives the whole edge. The cast comes before the division so that an edge of 3
    // gives 1.5, not 1.
    obj->mRadius = static_cast<float>(templateData->nCollidRange) / 2;
    obj->mDmgInterval =
        templateData->nDmgInterval == 0 ? kHardlyEver : GameUtils::ServerToEngineTime(templateData->nDmgInterval);
    obj->mCollideCallBack = {this, &Missile::OnCollideCallBack};
    return true;
}

// A repeated call does nothing, as `obj` is null by then. No stage may be played afterwards,
// because `PlayStage` uses `obj`.
void Missile::DeInit() {
    if (obj) MissileObjManager::Instance().Remove(obj);
    obj = nullptr;
}

Ref<Npc> Missile::Launcher() const { return NpcManager::Instance().GetNpc(baseInfo.LauncherID); }

// Read once, in `Init`, so a launcher that walks during the wait does not take the missile along.
// Without a launcher the recorded position is used as it is.
Vector3 Missile::StartPosition() const {
    const Ref<Npc> launcher = Launcher();
    if (!launcher) return baseInfo.Pos;
    const bool startsAtLauncher = baseInfo.MissileRelativeType == eMissileRelativeType::TYPE_LAUNCHERPOS;
    Vector3 position = startsAtLauncher ? launcher->GetPosition() : baseInfo.Pos;

    // A rider's missiles fly higher.
    const Ref<AvatarMesh> body = launcher->actor ? launcher->actor->mainMesh() : nullptr;
    if (body && templateData->eMoveKind != MissileDefine::eMissileMoveKind::MISSILE_MMK_Stand)
        position.y += body->GetTransform()->LocalPosition().y / 2;
    return position;
}

// A negative status turns into a huge `size_t`, so the one comparison refuses both ends.
const MissileRes* Missile::GetRes(MissileDefine::eMissileStatus status) const {
    const auto stage = static_cast<size_t>(status);
    return stage < MissileDefine::kStageCount ? &templateData->arrMissileRes[stage] : nullptr;
}

// The effect and the sound are independent: a stage may have either, both or neither. `stage` must
// be a real one, since the result of `GetRes` is used unchecked.
void Missile::PlayStage(MissileDefine::eMissileStatus stage) const {
    const MissileRes& res = *GetRes(stage);
    if (!res.EffectAssetBundleName.empty() && !res.EffectName.empty()) {
        const std::string bundle = NpcRelatedAbChoose::MissileEffectChoose(baseInfo.LauncherID, baseInfo.FollowNpcID,
                                                                           res.EffectAssetBundleName);
        obj->CreateEffect(stage, bundle, res.EffectName);
    }
    if (res.AudioId > 0) obj->PlaySound(res.AudioId);
}

void Missile::Update() {
    if (baseInfo.LauncherID != 0) {
        // Tested before the start of the flight: with a life of 0 both fall on the same tick, and
        // the missile vanishes without having flown.
        if (baseInfo.CurLifeTime >= lifeTime) DoVanish();
        if (baseInfo.CurLifeTime == baseInfo.StartLifeTime && baseInfo.MissileStatus == MS_DoWait) DoFly();
    }
    ++baseInfo.CurLifeTime;
}

void Missile::DoWait() {
    baseInfo.MissileStatus = MS_DoWait;
    PlayStage(MS_DoWait);
}

void Missile::DoFly() {
    PlayStage(MS_DoFly);
    baseInfo.MissileStatus = MS_DoFly;
    // Until now the body has neither moved nor reported, as both depend on this flag.
    obj->mEnableCollide = true;
}

// Reached from the end of the lifetime and from a hit; the status check lets the effect and the
// skills happen once. The body may move on until the manager removes it, but its reports are
// ignored.
void Missile::DoVanish() {
    if (baseInfo.MissileStatus == MS_DoVanish) return;
    // First, so that a skill that fails cannot keep the missile alive.
    baseInfo.MissileStatus = MS_DoVanish;
    PlayStage(MS_DoVanish);
    Guarded("Missile's vanish skill", [this] { CastVanishSkills(); });
}

void Missile::DoCollision() {
    if (templateData->nCollidVanish != 1) return;
    DoVanish();
    // The status stays `MS_DoVanish`, which is what the manager looks for; only the look of the
    // collision is added.
    PlayStage(MS_DoCollision);
}

// Two sources can each cast a skill here: the missile's own skill, and the additions that the
// launcher has for it. Both need the launcher and its skill to be found at this moment.
void Missile::CastVanishSkills() const {
    const Ref<Npc> launcher = Launcher();
    const Ref<FightSkill> skill =
        launcher ? launcher->skillList->GetFightSkill(baseInfo.SkillId, baseInfo.SkillLevel) : nullptr;
    if (!skill) return;
    const auto cast = [this](int32_t skillId, int32_t level) {
        if (skillId > 0 && level > 0)
            SkillCast::CastEventSkill(baseInfo.LauncherID, skillId, level, baseInfo.MissileID);
    };
    if (baseInfo.IsVanishedEvent) cast(skill->GetVanishedSkillId(), skill->GetEventSkillLevel());
    const FightSkillAdditionManager& additions = *launcher->skillList->skillAddition;
    cast(additions.GetVanishSkillAddtionId(baseInfo.SkillId), additions.GetVanishSkillAdditionLevel(baseInfo.SkillId));
}

void Missile::OnCollideCallBack(const Ref<GameActor>& actor) {
    // When a standing missile reports several actors at once and the first ends it, the status
    // check drops the others.
    if (baseInfo.MissileStatus != MS_DoFly || actor->userId == baseInfo.LauncherID) return;
    const Ref<Npc> launcher = Launcher();
    const Ref<Npc> victim = NpcManager::Instance().GetNpc(actor->userId);
    if (!NpcRelation::IsEnemy(launcher, victim) || victim->IsDead()) return;

    if (victim->doing == NPC_DOING::do_stand && victim->IsShowDamage()) actor->Damage();
    if (victim->IsShowDamageColor()) actor->FlashDmgColor();
    DoCollision();
    // The shaking camera and the hit effect are shown only for the main player's own missiles.
    if (!launcher->IsMainPlayer()) return;

    const MissileTemplate& row = *templateData;
    if (row.nShakeCnt > 0) GameCameraMgr::Instance().Shake(row.nShakeCnt, row.fShakeRange, row.fShakeDuration);
    if (row.nHitEffectId > 0) StateEffectManager::Instance().PlayEffectOn(row.nHitEffectId, victim, true, true);
}
