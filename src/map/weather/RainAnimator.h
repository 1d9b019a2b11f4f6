#pragma once

#include "engine/render/Renderer.h"

/// Runs the ripple textures on one surface. The scene's `CameraRain` sets it up, and enables it while it rains.
class RainAnimator final : public Component {
public:
    float framesPerSecond = 16;
    /// Only the textures of a terrain surface are changed.
    bool terrain = false;
    float rainWaveSize = 1;
    Color mRainColor = Color::White();
    float rainGloss = 1;

    Ref<Renderer> MyRenderer() const { return mRenderer; }
    Color OldColor() const { return mOldColor; }
    float OldGloss() const { return mOldGloss; }

    void Init(const Ref<Renderer>& renderer, const List<Ref<Texture>>& water, const List<Ref<Texture>>& wave);
    void RainState(bool start);
    /// Shows the look between the dry one, at 0, and the wet one.
    void ShowWetness(float wetness, float dryGloss);
    /// Takes back every override.
    void RainOver();

private:
    void OnFrame() override;
    void ShowFrame(Symbol id, const List<Ref<Texture>>& frames, int32_t& lastIndex);
    /// The first opens an edit of the renderer, which `StopEdit` ends.
    void SetTexture(Symbol id, const Ref<Texture>& texture);
    void StopEdit();

    List<Ref<Texture>> frames_water;
    List<Ref<Texture>> frames_wave;
    Ref<Renderer> mRenderer;
    int32_t mLastWaterIndex = -1;
    int32_t mLastWaveIndex = -1;
    bool mIsDirty = false;
    Color mOldColor = Color::White();
    float mOldGloss = 1;
};
