#pragma once

#include "engine/render/Graphics.h"
#include "map/effects/PostEffectBase.h"

/// Blurs its camera's picture around a point in one pass, with a shader such as "Custom/RadialSmear".
class RadialBlurEffectEx final : public PostEffectBase {
public:
    float blurFactor = 1;
    /// In shares of the screen.
    Vector2 blurCenter{0.5f, 0.5f};

    NOT_REFLECTED void OnImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) override {
        const Ref<Material> material = _Material();
        if (material) {
            material->SetFloat("_BlurFactor", blurFactor);
            material->SetVector("_BlurCenter", {blurCenter, 0, 0});
        }
        Graphics::Blit(source, destination, material);
    }
};
