#pragma once

#include "base/Math.h"
#include "combat/missiles/MissileSetting.h"
#include "engine/scene/Component.h"

class Collider;
class GameActor;
class InstanceHolder;

/// The body of a missile: it carries the effects, moves along its facing, and reports the actors that it touches.
/// A moving one reports the first in its way in each frame; a standing one reports all in its box at each check.
class MissileObj final : public Component {
public:
    /// World units a second.
    float mSpeed = 0;
    /// Half the edge of its box. With none, it neither moves nor reports.
    float mRadius = 0;
    /// Seconds between the checks of a standing one.
    float mDmgInterval = 0;
    Callback<Ref<GameActor>> mCollideCallBack;
    bool mEnableCollide = false;

    /// A stage's effect stays through the later stages.
    void CreateEffect(MissileDefine::eMissileStatus stage, std::string_view bundle, std::string_view effect);
    void ReleaseEffect(MissileDefine::eMissileStatus stage);
    void PlaySound(int32_t soundId) const;
    Vector3 GetPosition() const;
    Quaternion GetDirection() const;
    /// For the pool.
    void Clear();

private:
    void OnFrame() override;
    void OnEffectLoaded(const Ref<InstanceHolder>& holder);
    void CheckArea();
    void Fly();
    void Report(const Ref<Collider>& collider) const;

    std::array<Ref<InstanceHolder>, MissileDefine::kStageCount> mEffect;
    float mLastDmgTime = 0;
};
