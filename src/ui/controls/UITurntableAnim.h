#pragma once

#include "engine/scene/Component.h"
#include "net/records/MagicRecords.h"

enum class eTurntableState : int32_t { Idle, Starting, Rotating, Ending };

/// The pointer of a prize wheel. It turns clockwise, and sector 0 is centred on its rest position.
class UITurntableAnim final : public Component {
public:
    Ref<SceneObject> Indicator;
    /// Of equal sectors.
    int32_t ItemCount = 0;
    /// Speeds are in turns a second, and change by one in each second.
    float SpeedLimit = 3;
    float StartSpeed = 1;
    /// The least seconds at top speed.
    float AnimDurtime = 1;
    eTurntableState AnimState = eTurntableState::Idle;

    /// `callback` is the event that is broadcast when it comes to rest. Ignored while it turns.
    void StartAnim(const std::string& callback);
    /// Has it come to rest in that sector. One that does not exist is logged, and stops it at once.
    void StopAnim(int32_t selectIndex);
    /// At the rest position.
    void StopAnimImmediate();
    void AnimOver();

private:
    void OnFrame() override;
    float SectorAngle() const;
    /// Clockwise from the rest position: where it would stop if it began to slow down now.
    float LandingAngle() const;
    bool MayBeginToStop() const;

    /// The present speed.
    float mAnimFactor = 0;
    float mAnimDurtime = 0;
    int32_t mSelectIndex = -1;
    BPT_RANGE mEndAngleRange;
    /// The degrees left to turn while stopping.
    float mEndRotateLength = 0;
    std::string mAnimOverCallBack;
};
