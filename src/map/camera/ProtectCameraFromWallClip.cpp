/*
 * Casts a sphere back from the pivot each late frame and places the camera at the distance found.
 * A hit takes effect at once, so that scenery never shows through; with a clear path the distance
 * eases towards the wanted one.
 */
#include "map/camera/ProtectCameraFromWallClip.h"

#include "core/defines/TagsLayers.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Time.h"

namespace {

constexpr float kShortestEase = 0.0001f;

}  // namespace

void ProtectCameraFromWallClip::OnCreate() {
    mCamera = Owner()->GetComponentInChildren<Camera>(Hidden::Include)->GetTransform();
    // The distance set up in the scene becomes the starting one.
    mLookDistance = mCurrentDistance = glm::length(mCamera->LocalPosition());
}

void ProtectCameraFromWallClip::OnLateFrame() {
    const Ref<Transform> pivot = mCamera->Parent();
    const std::optional<PhysicsHit> hit =
        Physics::CastSphere({pivot->Position(), -pivot->Forward()}, sphereCastRadius, mLookDistance,
                            LayerMasks::Scene | LayerMasks::SceneObjectCulling);
    if (hit)
        mCurrentDistance = Clamp(hit->distance, closestDistance, mLookDistance);
    else
        EaseToLookDistance();
    mCamera->SetLocalPosition({0, 0, -mCurrentDistance});
    mCamera->SetLocalRotation({});
}

/// One exact step of a critically damped spring.
void ProtectCameraFromWallClip::EaseToLookDistance() {
    // The floor keeps a time of 0 from dividing by zero.
    const float rate = 2 / std::max(mCurrentDistance > mLookDistance ? clipMoveTime : returnTime, kShortestEase);
    const float decay = std::exp(-rate * Time::Delta());
    const float gap = mCurrentDistance - mLookDistance;
    // From 3 towards 5 at rest, with 0.4 s and a 0.1 s step: rate 5, gap -2, drift -1, decay
    // 0.607, giving 3.18.
    const float drift = (mVelocity + rate * gap) * Time::Delta();
    mVelocity = (mVelocity - rate * drift) * decay;
    mCurrentDistance = Clamp(mLookDistance + (gap + drift) * decay, closestDistance, maxDistance);
}
