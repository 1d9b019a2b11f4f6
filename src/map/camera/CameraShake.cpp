/*
 * Adds a sine offset and a small turn to whatever pose the camera has in each late frame of a
 * shake. Nothing takes the offsets away again, so they add up unless something else sets the pose
 * anew every frame.
 */
#include "map/camera/CameraShake.h"

#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace {

constexpr float kLargestRotation = 0.004363323f;

}  // namespace

void CameraShake::Shake(Vector3 dir, int32_t cnt, float magOffset, float rotate, float duration) {
    // Also turns away NaN; the duration is a divisor below.
    if (!(duration > 0)) return;
    _mShakeElapsed = 0;
    _mCurrShake = {dir, static_cast<float>(cnt), magOffset, rotate, duration};
    _mInShake = true;
    const float angle = std::min(rotate, kLargestRotation);
    _mDstRotate = Quaternion(std::cos(angle), std::sin(angle) * dir);
    _mCurrRotate = {};
}

void CameraShake::OnLateFrame() {
    if (!_mInShake) return;
    _mShakeElapsed += Time::UnscaledDelta();
    // With 2 swings in 1 second, 0.125 s gives sin(pi / 2) = 1.
    const float swing = std::sin(_mShakeElapsed * _mCurrShake.shakeCnt / _mCurrShake.duration * 2 * kPi);
    _mCurrRotate = glm::normalize(glm::lerp(Quaternion(), _mDstRotate, Clamp01(swing)));
    _mInShake = _mShakeElapsed < _mCurrShake.duration;

    if (!_mCam) _mCam = Camera::Main();
    if (!_mCam) return;
    Transform& camera = *_mCam->GetTransform();
    camera.SetPosition(camera.Position() + camera.TransformDirection(_mCurrShake.dir * swing * _mCurrShake.magOffset));
    camera.SetRotation(camera.Rotation() * _mCurrRotate);
}
