/*
 * Drives a transition by a repeating call: `Begin` arms it, `StrengthOfStep` turns its progress
 * into a strength, `ShowAir` blends and remembers that strength, and `EndStep` advances and at
 * last cancels the calls.
 */
#include "map/weather/StormWeather.h"

#include "engine/render/RenderSettings.h"
#include "engine/render/lighting/Light.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "map/effects/MaterialPropertyTool.h"

namespace {

constexpr float kStep = 0.01f;

}  // namespace

void StormWeather::SetFloat(const Ref<MeshRenderer>& renderer, Symbol id, float value) {
    if (renderer) MaterialPropertyTool::SetFloat(renderer, id, value);
}

void StormWeather::Begin(Towards goal, Callback<> step) {
    CancelCalls();
    // Progress counts towards the goal, so a strength of 0.3 goes on from 0.3 towards the storm,
    // but from 0.7 towards calm.
    temp = goal == Towards::Storm ? mStrength : 1 - mStrength;
    CallRepeating(0, 1 / frameRate, std::move(step));
}

float StormWeather::StrengthOfStep(Towards goal) const {
    // The last step falls just short of 1, and must leave no trace of the look that it came from.
    const float progress = temp + kStep / 2 >= 1 ? 1 : temp;
    return goal == Towards::Storm ? progress : 1 - progress;
}

bool StormWeather::EndStep() {
    temp += kStep;
    if (temp < 1) return false;
    temp = 0;
    CancelCalls();
    return true;
}

void StormWeather::ShowAir(float strength) {
    // Remembered so that `Begin` can turn a transition round without a jump.
    mStrength = strength;
    if (light) light->intensity = Lerp(lightSrcIntensity, lightDstIntensity, strength);
    SetFog(Lerp(fogSrcColor, fogDstColor, strength), Lerp(fogSrcStart, fogDstStart, strength),
           Lerp(fogSrcEnd, fogDstEnd, strength));
    if (const Ref<Material> sky = RenderSettings::Current().sky)
        sky->SetMainColor(Lerp(skySrcColor, skyDstColor, strength));
}
