#pragma once

#include "engine/render/RenderHooks.h"
#include "engine/render/shaders/Material.h"

/// Smears its camera's picture outwards from a point.
class RadialBlurEffect final : public ImageEffect {
public:
    float blurFactor = 0.1f;
    float lerpFactor = 2;
    /// How many times the picture is halved before it is blurred.
    int32_t downSampleFactor = 2;
    /// In shares of the screen.
    Vector2 blurCenter{0.5f, 0.5f};
    Ref<Shader> shader;

    NOT_REFLECTED void OnImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) override;

private:
    void OnCreate() override;

    Ref<Material> _material;
};
