#pragma once

#include "base/Math.h"
#include "combat/missiles/MissileSetting.h"
#include "combat/skills/FightSkillTemplate.h"

class GameActor;
class MissileObj;
class Npc;

/// The state of one missile. Times count logic ticks from its creation.
struct MissileBaseInfo {
    uint32_t MissileID = 0;
    MissileDefine::eMissileStatus MissileStatus{};
    eMissileRelativeType MissileRelativeType{};
    int32_t CurLifeTime = 0;
    int32_t StartLifeTime = 0;  // when it flies
    uint32_t LauncherID = 0;
    uint32_t FollowNpcID = 0;
    int32_t TemplateId = 0;
    float Speed = 0;  // world units a second
    int32_t SkillId = 0;
    int32_t SkillLevel = 0;
    bool IsVanishedEvent = false;
    Quaternion Direction;
    Vector3 Pos;
    KNPC_RELATION_SET sRelation;

    void Reset() { *this = {}; }
};

/// One projectile or area of a skill: it waits, flies and vanishes. Its hits are only shown; damage is the server's.
class Missile final : public Object {
public:
    MissileBaseInfo baseInfo;
    /// From `Init` until `DeInit`.
    Ref<MissileObj> obj;
    Ref<MissileTemplate> templateData;
    /// The tick at which it vanishes.
    int32_t lifeTime = 0;

    /// False when it has no template.
    bool Init(const MissileBaseInfo& info);
    void DeInit();
    void DoWait();
    /// One logic tick.
    void Update();
    void OnCollideCallBack(const Ref<GameActor>& actor);
    /// Null for what is no stage.
    const MissileRes* GetRes(MissileDefine::eMissileStatus status) const;

private:
    Ref<Npc> Launcher() const;
    Vector3 StartPosition() const;
    void PlayStage(MissileDefine::eMissileStatus stage) const;
    void DoFly();
    void DoVanish();
    void DoCollision();
    void CastVanishSkills() const;
};
