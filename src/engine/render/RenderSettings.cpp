#include "engine/render/RenderSettings.h"

#include "base/Immortal.h"

namespace {

/// The instance id of the `SceneLook` that gave the current settings.
int32_t gCurrentLook = 0;

}  // namespace

RenderSettings& RenderSettings::Current() { return Immortal<RenderSettings>(); }

RenderQuality& RenderQuality::Current() { return Immortal<RenderQuality>(); }

void SceneLook::OnCreate() {
    gCurrentLook = InstanceId();
    RenderSettings::Current() = settings;
    // Scenes share their sky, and one's weather must not tint the next.
    if (settings.sky) RenderSettings::Current().sky = settings.sky->Clone();
}

void SceneLook::OnDispose() {
    if (gCurrentLook == InstanceId()) RenderSettings::Current() = {};
}
