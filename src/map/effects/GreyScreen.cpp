/*
 * Counts seconds of fade up or down in OnFrame and gives their share of `mGradientTime` to the
 * shader for each picture.
 */
#include "map/effects/GreyScreen.h"

#include "engine/render/Graphics.h"
#include "engine/scene/Time.h"

void GreyScreen::Destroy() {
    mDestroy = true;
    // The count runs on past the full fade. Without this reset, 10 seconds under a 1.5 second fade
    // would stay grey for another 8.5.
    mStartTime = mGradientTime;
}

float GreyScreen::Greyness() const {
    if (mGradientTime <= 0) return mDestroy ? 0 : 1;
    return Clamp01(mStartTime / mGradientTime);
}

void GreyScreen::OnStart() {
    if (const Ref<Shader> shader = Shader::Find("Shaders/BlackWhiteScreen")) mMaterial = New<Material>(shader);
}

void GreyScreen::OnFrame() {
    mStartTime += mDestroy ? -Time::Delta() : Time::Delta();
    if (mDestroy && Greyness() == 0) DestroyLater(this);
}

void GreyScreen::OnImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) {
    if (mMaterial) mMaterial->SetFloat("_Lerp", Greyness());
    Graphics::Blit(source, destination, mMaterial);
}
