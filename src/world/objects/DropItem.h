#pragma once

#include <string>

#include "engine/scene/Curve.h"
#include "engine/scene/Transform.h"

class InstanceHolder;
class Obj;
class StateEffect;

/// On a drop's model: throws it onto the ground, lets it lie under a beam of its quality's colour, flies it to
/// whoever takes it, and then gives itself back to the instance pool.
class DropItem final : public Component {
public:
    enum class eState : int32_t { None, Drop, OnGround, FlyToTarget, Vanish };

    /// A child.
    Ref<SceneObject> model;
    bool isDropRotate = true;
    /// The seconds over which it bounces once it lies, by its height and its roll in degrees from time 0 to 1.
    float onGroundJumpTime = 0;
    Curve onGroundJumpHeightCurve;
    Curve onGroundJumpRotateCurve;
    std::string vanishEffectAb, vanishEffectName;
    std::string flyEffectAb, flyEffectName;
    /// Both are followed by the quality's index.
    std::string bornEffectAb = "effects/objaction/guangshu", bornEffectName = "guangshu";
    int32_t dropAudioId = 0, landAudioId = 0, vanishAudioId = 0;
    Vector3 modelPos;

    /// Thrown from `dropTrans`, or without one from beside its own resting point.
    void Init(const Ref<Obj>& obj, const Ref<InstanceHolder>& holder, const Ref<Transform>& dropTrans);
    /// As soon as it lies; with no picker it vanishes where it is.
    void FlyToActor(const Ref<Transform>& pickTrans);
    void DoVanish() { SetState(eState::Vanish); }
    /// Takes effect in the next frame.
    void SetState(eState state) { mNextState = state; }
    bool IsOnGround() const { return mIsOnGround; }
    static int32_t GetIndexByQuality(int32_t q);
    void SetModelScalar(float scalar);
    void Release();

private:
    using Effect = Ref<StateEffect>;

    void OnCreate() override;
    void OnFrame() override;

    void DoDrop(const Ref<Transform>& dropTrans);
    void EnterState();
    void EnterThrow();
    void StepThrow();
    void StepGround();
    void StepFlight();
    void StepVanish();

    bool mIsOnGround = false;
    eState mCurState = eState::None, mNextState = eState::None;
    Vector3 mDropStart, mDropPos;
    Curve mDropHeightCurve, mDropRotCurve;
    Vector3 mModelDropRotateAxis;
    Ref<Transform> mPickTrans;
    Vector3 mModelScaleInit;
    Effect mBornEffect, mVanishEffect, mFlyEffect;
    bool mPlayBornEffect = false, mPlayVanishEffect = false, mPlayFlyEffect = false;
    bool mIsVanishDone = false;
    bool mIsAutoPick = false;  // taken before it lay
    float mTimer = 0;
    Ref<InstanceHolder> dropItemHolder;
    Ref<Obj> mDropObj;
};
