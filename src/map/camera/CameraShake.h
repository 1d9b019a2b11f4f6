#pragma once

#include "base/Math.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

/// Shakes a camera for a while, on top of wherever its rig has put it in that frame.
class CameraShake final : public Component {
public:
    /// `cnt` swings in `duration` seconds. `rotate` is in radians, and held to a quarter of a degree.
    void Shake(Vector3 dir, int32_t cnt, float magOffset, float rotate, float duration);
    /// Without one, the main camera is taken.
    void SetCamera(const Ref<Camera>& cam) { _mCam = cam; }
    Ref<Camera> GetCam() const { return _mCam; }
    bool IsInShake() const { return _mInShake; }

private:
    struct ShakeDesc {
        Vector3 dir;
        float shakeCnt = 0;
        float magOffset = 0;
        float rotate = 0;
        float duration = 0;
    };

    void OnLateFrame() override;

    ShakeDesc _mCurrShake;
    float _mShakeElapsed = 0;
    bool _mInShake = false;
    Quaternion _mDstRotate;
    Quaternion _mCurrRotate;
    Ref<Camera> _mCam;
};
