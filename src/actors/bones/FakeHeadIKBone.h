#pragma once

#include "base/Math.h"
#include "base/Ref.h"

class Transform;

/// A bone that is turned further, on top of its animated pose. The bone faces along its own y axis.
class FakeIKBone : public Object {
public:
    static constexpr Vector3 mAxis = kUp;

    Ref<Transform> bone;
    /// In degrees a second: towards the target, and back to rest.
    float speed = 30;
    float recoverSpeed = 30;

    const Ref<Transform>& boneParent();
    /// Where the bone faces: in the world, and in its parent.
    Vector3 mTransformAxis() const;
    Vector3 mLocalTransformAxis() const;

    /// Once a frame, after the animation has posed the bone afresh.
    virtual void RotateTowardTarget() {}

protected:
    /// The extra turn, in the world's axes.
    Quaternion mCurrentQuaternion;

private:
    Ref<Transform> mBoneParent;
};

/// Turns a head towards a target. The bone's z axis runs from ear to ear, and is kept level.
class FakeHeadIKBone final : public FakeIKBone {
public:
    // Angles to the target, in degrees.
    /// Up to this one the head rests; beyond it, it stays this far behind the target.
    float angleMove = 10;
    /// From this one on it turns no further.
    float angleStay = 60;
    /// Beyond this one it gives up, which `inRecover` tells.
    float angleRecover = 70;
    bool inRecover = false;
    /// Makes the head return to rest.
    bool forceRecover = false;
    Ref<Transform> target;

    void RotateTowardTarget() override;

private:
    Quaternion TurnTowards(Vector3 aim, float angle) const;
};
