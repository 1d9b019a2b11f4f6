/*
 * Turns sideways drags into rotation about `axle`, for the target once its delay is over and for
 * the other objects at once.
 */
#include "ui/models/RotateObj.h"

#include "engine/scene/Time.h"

namespace {

constexpr float kDegreesPerPixel = -0.5f;

void Turn(const Ref<SceneObject>& object, Quaternion turn) {
    if (object) object->GetTransform()->SetLocalRotation(turn * object->GetTransform()->LocalRotation());
}

}  // namespace

void RotateObj::Init(const Ref<SceneObject>& target) {
    mTarget = target;
    initTime = Time::Real();
}

void RotateObj::OnDrag(Vector2 delta) {
    // At the default speed and axle, a delta.x of 100 gives 100 * -0.5 * 1 = -50 degrees.
    const Quaternion turn = FromEuler(axle * (delta.x * kDegreesPerPixel * mSpeed));
    if (Delay <= 0 || Time::Real() - initTime > Delay) Turn(mTarget, turn);
    for (const Ref<SceneObject>& other : Targets) Turn(other, turn);
}
