#pragma once

#include <optional>

#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

/// Runs a full-screen effect on a camera while its own object is active, for a limited time.
class PlayCameraEffect final : public Component {
public:
    enum class EffectType : int32_t { e_RadialBlurEffect, e_WaterWaveEffect };
    enum class CamType : int32_t { Unknown, MainCamera, MeshCamera, TopCamera, uiCamera };

    EffectType mType = EffectType::e_RadialBlurEffect;
    CamType camType = CamType::MainCamera;
    /// Without one, `camType` picks it.
    Ref<Camera> mCamera;
    /// 0 for no limit.
    float mDestroyTime = 5;

    void HideEffect() { AddClass(false); }
    /// The camera is on for as long as the effect is, and then goes back to how it was.
    void AddClass(bool enable);
    Ref<Camera> GetCame() const;

private:
    void OnActivate() override;
    void OnDeactivate() override;

    std::optional<bool> mWasCameraEnabled;
};
