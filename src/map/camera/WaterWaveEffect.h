#pragma once

#include "base/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderHooks.h"

/// Sends a ripple across its camera's picture.
class WaterWaveEffect final : public ImageEffect {
public:
    NOT_REFLECTED void OnImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) override {
        Unbuilt("WaterWaveEffect::OnImage");
        Graphics::Blit(source, destination);
    }
};
