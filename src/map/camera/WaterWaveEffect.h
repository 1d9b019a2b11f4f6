#pragma once

#include "map/effects/PostEffectBase.h"

/// Sends a ripple across its camera's picture: when it is switched on, and from wherever the player presses.
class WaterWaveEffect final : public PostEffectBase {
public:
    /// How close the crests are, how fast they run, and how high they are.
    float distanceFactor = 60;
    float timeFactor = -30;
    float totalFactor = 1;
    float waveWidth = 0.3f;
    float waveSpeed = 0.5f;
    /// In shares of the screen.
    Vector4 startPos{0.5f, 0.5f, 0, 0};

    void Stop() { SetEnabled(false); }
    NOT_REFLECTED void OnImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) override;

private:
    void OnActivate() override;
    void OnFrame() override;

    float waveStartTime = 0;
};
