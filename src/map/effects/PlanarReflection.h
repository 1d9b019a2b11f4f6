#pragma once

#include "core/Messenger.h"
#include "core/settings/PlayerSettings.h"
#include "engine/render/RenderHooks.h"
#include "engine/render/shaders/Material.h"

/// Draws the world as mirrored in the plane across its object's up axis, for the material of its surface.
class PlanarReflection final : public ViewWatcher {
public:
    static inline bool isUseReflection = true;

    /// Its layers are those that are reflected.
    Ref<Camera> reflectionCamera;
    Ref<Material> nonReflectionMat;
    /// Gets the picture as its "_ReflectionTex".
    Ref<Material> reflectionMaterial;
    /// The lowest tier that reflects anything.
    PlayerSettings::CameraLayaerQuality useReflectionQuality = PlayerSettings::HighLayer;
    /// The main camera sees this far once it has seen the surface.
    float farClipPlane = 20000;

    void OnQualityChange();
    void InitReflectionData();
    bool UseReflectionMaterial() const;
    void UpdateCamearaParams(const Ref<Camera>& srcCamera, const Ref<Camera>& destCamera) const;
    NOT_REFLECTED static Matrix4 CaculateReflectMatrix(Vector3 normal, Vector3 positionOnPlane);

private:
    void OnCreate() override;
    void OnStart() override { OnQualityChange(); }
    void OnBeforeDrawn(Camera& camera) override;
    void OnDispose() override;

    Ref<RenderTexture> reflectionRT;
    int32_t reflectionCameraCullMask = -1;
    Subscriptions mSubscriptions;
};
