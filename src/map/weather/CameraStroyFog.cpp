/*
 * Swaps the global fog around the drawing of one camera: OnStart keeps the scene's values,
 * OnBeforeCamera writes this camera's own, and OnAfterCamera puts the kept ones back.
 */
#include "map/weather/CameraStroyFog.h"

#include "engine/render/RenderSettings.h"

namespace {

// The fog colour stays as the scene has it.
void SetFog(bool isOn, float start, float end) {
    RenderSettings& settings = RenderSettings::Current();
    settings.fog = isOn;
    settings.fogStart = start;
    settings.fogEnd = end;
}

}  // namespace

void CameraStroyFog::OnStart() {
    const RenderSettings& settings = RenderSettings::Current();
    isFogSrc = settings.fog;
    FogStartSrc = settings.fogStart;
    FogEndSrc = settings.fogEnd;
}

void CameraStroyFog::OnBeforeCamera(Camera&) { SetFog(isFog, FogStart, FogEnd); }

void CameraStroyFog::OnAfterCamera(Camera&) { SetFog(isFogSrc, FogStartSrc, FogEndSrc); }
