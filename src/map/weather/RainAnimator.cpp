/*
 * Plays the water and wave frames of one rain surface and blends its colour and gloss with the
 * wetness, all through property overrides on the renderer. Init comes first and leaves the
 * animator off until the rain enables it. OnFrame writes a texture when its frame changes, and
 * RainOver clears the overrides.
 */
#include "map/weather/RainAnimator.h"

#include "base/Numbers.h"
#include "engine/scene/Time.h"
#include "map/effects/MaterialPropertyTool.h"
#include "map/effects/ShaderPropertyIds.h"

using Ids = ShaderPropertyIds;

void RainAnimator::Init(const Ref<Renderer>& renderer, const List<Ref<Texture>>& water,
                        const List<Ref<Texture>>& wave) {
    mRenderer = renderer;
    frames_water = water;
    frames_wave = wave;
    SetEnabled(false);
    // Terrain keeps no old colour or gloss, because RainState and ShowWetness leave it alone and
    // just the frames run on it.
    if (terrain) return;
    mOldColor = renderer->SharedMaterial()->MainColor();
    mOldGloss = renderer->SharedMaterial()->GetFloat(Ids::_GlossId);
}

void RainAnimator::RainState(bool start) {
    if (mRenderer && !terrain && start) MaterialPropertyTool::SetFloat(mRenderer, Ids::_WaveSizeId, rainWaveSize);
}

void RainAnimator::ShowWetness(float wetness, float dryGloss) {
    if (!mRenderer || terrain) return;
    MaterialPropertyTool::StartEdit(mRenderer);
    MaterialPropertyTool::SetFloat(Ids::_RainStepId, wetness);
    MaterialPropertyTool::SetFloat(Ids::_GlossId, Lerp(dryGloss, rainGloss, wetness));
    MaterialPropertyTool::SetColor(Ids::_ColorId, Lerp(mOldColor, mRainColor, wetness));
    MaterialPropertyTool::StopEdit();
}

void RainAnimator::RainOver() {
    if (mRenderer) MaterialPropertyTool::ClearPropertyBlock(mRenderer);
    // The frames went with the block, so the next rain must write them even if it begins with the same ones.
    mLastWaterIndex = mLastWaveIndex = -1;
}

void RainAnimator::OnFrame() {
    if (!mRenderer) return;
    ShowFrame(Ids::_WaveBumpMapId, frames_wave, mLastWaveIndex);
    ShowFrame(Ids::_WaterBumpMapId, frames_water, mLastWaterIndex);
    StopEdit();
}

void RainAnimator::ShowFrame(Symbol id, const List<Ref<Texture>>& frames, int32_t& lastIndex) {
    if (frames.IsEmpty()) return;
    // At 10 frames per second, time 2.34 and 8 frames, this is 23 % 8 = 7.
    const int32_t index = ToInt(Time::Now() * framesPerSecond) % frames.Count();
    if (index == lastIndex || !frames.HasIndex(index)) return;
    lastIndex = index;
    SetTexture(id, frames[index]);
}

void RainAnimator::SetTexture(Symbol id, const Ref<Texture>& texture) {
    // The first changed texture opens the edit and the second joins it. When neither changes none
    // is opened, and StopEdit has nothing to close.
    if (!std::exchange(mIsDirty, true)) MaterialPropertyTool::StartEdit(mRenderer);
    MaterialPropertyTool::SetTexture(id, texture);
}

void RainAnimator::StopEdit() {
    if (std::exchange(mIsDirty, false)) MaterialPropertyTool::StopEdit();
}
