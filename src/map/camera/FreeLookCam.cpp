/*
 * Moves a rig towards its target and turns it to stored angles. The angle setters and the input
 * methods only store numbers; OnFrame limits the tilt and applies both angles. Follow runs from
 * either the fixed or the late step, as followStep says.
 */
#include "map/camera/FreeLookCam.h"

#include "engine/render/Camera.h"
#include "engine/scene/Time.h"

namespace {

constexpr float kRevertedPitch = 0.8f;

}  // namespace

void FreeLookCam::OnCreate() {
    // The rig needs a camera below it, and that camera needs a parent, since both are used here
    // without a check.
    mCamera = Owner()->GetComponentInChildren<Camera>(Hidden::Include)->GetTransform();
    mPivot = mCamera->Parent();
    mPivotAngles = mPivot->EulerAngles();
}

void FreeLookCam::OnFixedStep() {
    if (followStep == FollowStep::Fixed) Follow();
}

void FreeLookCam::OnLateFrame() {
    if (followStep == FollowStep::Late) Follow();
}

void FreeLookCam::Follow() {
    if (!target) return;
    const Ref<Transform>& root = GetTransform();
    // At speed 1, a step of 0.02 s covers 2% of the gap that is left, so the rig slows down as it
    // arrives.
    root->SetPosition(Lerp(root->Position(), target->Position() + targetOffset, Time::Delta() * mMoveSpeed));
    mPivot->SetLocalPosition(Lerp(mPivot->LocalPosition(), mPivotOffset, Time::Delta()));
}

void FreeLookCam::OnFrame() {
    if (Time::Scale() <= 0) return;
    // The limited value is stored back, so input past the limit does not pile up: with a maximum
    // of 75, 80 becomes 75 and the next turn starts there.
    mTiltAngle = Clamp(mTiltAngle, mTiltMin, mTiltMax);
    const auto turn = [&](Transform& part, Vector3 angles) {
        const Quaternion wanted = FromEuler(angles);
        part.SetLocalRotation(mRotationSpeed > 0 ? Slerp(part.LocalRotation(), wanted, mRotationSpeed * Time::Delta())
                                                 : wanted);
    };
    turn(*mPivot, {mTiltAngle, mPivotAngles.y, mPivotAngles.z});
    turn(*GetTransform(), {0, mLookAngle, 0});
}

void FreeLookCam::SetFov(float fov) { Owner()->GetComponentInChildren<Camera>(Hidden::Include)->fieldOfView = fov; }

void FreeLookCam::SetCamRotate(Vector3 rotate) {
    mLookAngle = rotate.y;
    mTiltAngle = rotate.x;
}

void FreeLookCam::Revert() {
    // This has to come before the pivot is zeroed below, or the offset would be lost.
    mCamera->SetLocalPosition(mPivot->LocalPosition());
    mCamera->SetLocalEulerAngles({kRevertedPitch, mCamera->LocalEulerAngles().y, 0});
    mPivot->SetLocalPosition({});
    mPivot->SetLocalRotation({});
}

void FreeLookCam::Reset() {
    SetCamRotate({});
    GetTransform()->SetLocalRotation({});
    if (mPivot) mPivot->SetLocalRotation({});
}

void FreeLookCam::Reset2() {
    Reset();
    if (!mCamera) return;
    mCamera->SetLocalPosition({});
    mCamera->SetLocalEulerAngles({0, mCamera->LocalEulerAngles().y, 0});
}
