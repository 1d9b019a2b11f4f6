#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

/// Keeps a rig's camera at the look distance behind its pivot, or nearer when scenery is in the way.
class ProtectCameraFromWallClip final : public Component {
public:
    /// Seconds that the camera takes to come nearer, and to go back out.
    float clipMoveTime = 0.05f;
    float returnTime = 0.4f;
    float sphereCastRadius = 0.1f;
    float closestDistance = 0.5f;
    float maxDistance = 15;

    void SetLookDistance(float distance) { mLookDistance = distance; }
    float GetLookDistance() const { return mLookDistance; }
    void SetMoveTime(float seconds) { clipMoveTime = seconds; }
    void TurnLookDistanceOff(float offset) {
        mLookDistance = Clamp(mLookDistance + offset, closestDistance, maxDistance);
    }

private:
    void OnCreate() override;
    void OnLateFrame() override;
    void EaseToLookDistance();

    Ref<Transform> mCamera;
    float mLookDistance = 0;
    float mCurrentDistance = 0;
    float mVelocity = 0;
};
