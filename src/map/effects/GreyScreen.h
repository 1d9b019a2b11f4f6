#pragma once

#include "engine/render/RenderHooks.h"
#include "engine/render/shaders/Material.h"

/// Fades its camera's picture to black and white while it is enabled.
class GreyScreen final : public ImageEffect {
public:
    float mGradientTime = 1.5f;

    /// Fades back from full grey, and then removes itself.
    void Destroy();
    /// Fades in again from where it is.
    void ReStart() { mDestroy = false; }
    /// From 0, all colour, to 1.
    float Greyness() const;

    NOT_REFLECTED void OnImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) override;

private:
    void OnStart() override;
    void OnFrame() override;
    void OnDispose() override { DestroyNow(mMaterial); }

    Ref<Material> mMaterial;
    bool mDestroy = false;
    float mStartTime = 0;  // seconds of fade so far
};
