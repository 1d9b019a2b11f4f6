/*
 * Turns a bone a little more each frame on top of its animated pose, easing the extra turn towards
 * the target or back to none.
 */
#include "actors/bones/FakeHeadIKBone.h"

#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace {

constexpr float kAimAboveTarget = 0.1f;
constexpr float kRightAngle = 90;

}  // namespace

const Ref<Transform>& FakeIKBone::boneParent() {
    if (!mBoneParent) mBoneParent = bone->Parent();
    return mBoneParent;
}

Vector3 FakeIKBone::mTransformAxis() const { return bone->Rotation() * mAxis; }

Vector3 FakeIKBone::mLocalTransformAxis() const { return bone->LocalRotation() * mAxis; }

void FakeHeadIKBone::RotateTowardTarget() {
    if (!bone || !target) return;
    const Vector3 aim = target->Position() + kUp * kAimAboveTarget - bone->Position();
    // Measured on the pose before the extra turn is added, so the turn does not feed back into the
    // angle.
    const float angle = Angle(mTransformAxis(), aim);
    const bool rests = angle <= angleMove || forceRecover;
    inRecover = !rests && angle > angleRecover;
    mCurrentQuaternion = rests || inRecover
                             ? RotateTowards(mCurrentQuaternion, {}, recoverSpeed * Time::Delta())
                             : RotateTowards(mCurrentQuaternion, TurnTowards(aim, angle), speed * Time::Delta());
    bone->SetRotation(mCurrentQuaternion * bone->Rotation());
}

Quaternion FakeHeadIKBone::TurnTowards(Vector3 aim, float angle) const {
    // With the defaults, 40 degrees gives min(40, 60) - 10 = 30, and 65 gives 50; past 70 the head
    // recovers instead.
    const Quaternion turn =
        AngleAxis(std::min(angle, angleStay) - angleMove, Normalized(glm::cross(mTransformAxis(), aim)));
    const float roll = kRightAngle - Angle(turn * bone->Forward(), kUp);
    return AngleAxis(roll, bone->Up()) * turn;
}
