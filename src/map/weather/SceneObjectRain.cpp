/*
 * Caches the dry value of each listed material float once, at the start, then blends it towards
 * the wet value whenever the rain's progress has changed.
 */
#include "map/weather/SceneObjectRain.h"

#include "map/effects/MaterialPropertyTool.h"
#include "map/weather/CameraRain.h"

void SceneObjectRain::OnStart() {
    mRenderers = Owner()->GetComponentsInChildren<MeshRenderer>();
    mRenderers.RemoveAll([](const Ref<MeshRenderer>& renderer) { return !CameraRain::CheckMeshRenderMat(renderer); });
    for (const Ref<MeshRenderer>& renderer : mRenderers)
        for (const RainFloatParam& param : FloatParams)
            mCachedValues.Add(renderer->SharedMaterial()->GetFloat(param.PropertyName));
}

void SceneObjectRain::OnFrame() {
    const Ref<CameraRain> rain = CameraRain::Instance();
    if (!rain || rain->WeatherProgress() == mInterpolation) return;
    mInterpolation = rain->WeatherProgress();

    // Walks the flat cache in the same nested order in which `OnStart` filled it. A renderer that
    // has gone still uses up its entries, or the later ones would get their neighbours' values.
    int32_t cached = 0;
    for (const Ref<MeshRenderer>& renderer : mRenderers) {
        for (const RainFloatParam& param : FloatParams) {
            const float value = Lerp(mCachedValues[cached++], param.PropertyValue, mInterpolation);
            if (renderer) MaterialPropertyTool::SetFloat(renderer, param.PropertyName, value);
        }
    }
}
