/*
 * Keeps the origin and start time of one ripple and gives the shader the distance it has run, anew
 * for each picture. Activation starts the clock; a held press moves the origin and restarts the
 * clock in each frame, so that wave spreads only after release.
 */
#include "map/camera/WaterWaveEffect.h"

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Time.h"

void WaterWaveEffect::OnActivate() {
    if (!shader) shader = Shader::Find("Hidden/WaterWave");
    waveStartTime = Time::Now();
}

void WaterWaveEffect::OnFrame() {
    if (!Input::IsMouseHeld()) return;
    startPos = {Input::MousePosition() / Screen::Size(), 0, 0};
    waveStartTime = Time::Now();
}

void WaterWaveEffect::OnImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) {
    const Ref<Material> material = _Material();
    if (material) {
        material->SetFloat("_distanceFactor", distanceFactor);
        material->SetFloat("_timeFactor", timeFactor);
        material->SetFloat("_totalFactor", totalFactor);
        material->SetFloat("_waveWidth", waveWidth);
        // At the default speed of 0.5, a wave 2 seconds old has run a distance of 1.
        material->SetFloat("_curWaveDis", (Time::Now() - waveStartTime) * waveSpeed);
        material->SetVector("_startPos", startPos);
    }
    Graphics::Blit(source, destination, material);
}
