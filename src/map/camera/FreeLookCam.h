#pragma once

#include "base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

/// The root of a camera rig. It follows a target and turns; its child, the pivot, tilts, and holds the camera.
class FreeLookCam final : public Component {
public:
    enum class FollowStep : int32_t { Fixed, Late };

    Ref<Transform> target;
    Vector3 targetOffset;
    FollowStep followStep = FollowStep::Late;

    void SetFov(float fov);
    void SetTiltAngle(float angle) { mTiltAngle = angle; }
    float GetTiltAngle() const { return mTiltAngle; }
    void SetTiltAngleMax(float angle) { mTiltMax = angle; }
    void SetTiltAngleMin(float angle) { mTiltMin = angle; }
    float GetTiltAngleMax() const { return mTiltMax; }
    float GetTiltAngleMin() const { return mTiltMin; }
    void SetLookAngle(float angle) { mLookAngle = angle; }
    float GetLookAngle() const { return mLookAngle; }
    void TurnTiltAngleOff(float offset) { mTiltAngle -= mTurnSpeed * offset; }
    void TurnLookAngleOff(float offset) { mLookAngle += mTurnSpeed * offset; }
    void SetCamPivotOffset(Vector3 pos) { mPivotOffset = pos; }
    /// x tilts and y turns.
    void SetCamRotate(Vector3 rotate);
    void SetCamMoveSpeed(float speed) { mMoveSpeed = speed; }
    float GetCamMoveSpeed() const { return mMoveSpeed; }
    /// How fast the rig catches up with its angles; at 0 it does so at once.
    void SetCamRotSpeed(float speed) { mRotationSpeed = speed; }
    float GetCamRotSpeed() const { return mRotationSpeed; }

    /// Hands the pivot's position to the camera, so that a rig which was animated can be turned about its root.
    void Revert();
    /// Straightens the root and the pivot.
    void Reset();
    /// Also puts the camera on the pivot.
    void Reset2();

private:
    void OnCreate() override;
    void OnFixedStep() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void Follow();

    REFLECTED float mMoveSpeed = 1;
    /// Degrees for each unit of input.
    REFLECTED float mTurnSpeed = 1.5f;
    REFLECTED float mRotationSpeed = 0;
    REFLECTED float mTiltMax = 75;
    REFLECTED float mTiltMin = 45;
    float mLookAngle = 0;
    float mTiltAngle = 0;
    Vector3 mPivotAngles;
    Vector3 mPivotOffset;
    Ref<Transform> mCamera;
    Ref<Transform> mPivot;
};
