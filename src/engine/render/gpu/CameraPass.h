#pragma once

#include "engine/render/Camera.h"

namespace gpu {

/// Clears `area` of `target` as the camera asks, and draws the shadows, renderers and sky that it sees.
/// No hook runs in here, so the scene stands still meanwhile.
void DrawView(const Camera& camera, RenderTexture& target, PixelRect area);

}  // namespace gpu
