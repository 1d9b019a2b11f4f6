#pragma once

#include <GLES3/gl3.h>

#include "engine/render/Camera.h"

namespace gpu {

/// Clears `area` of `framebuffer` as the camera asks, and draws the shadows, renderers and sky that it sees.
/// No hook runs in here, so the scene stands still meanwhile. A render texture's framebuffer is asked for first, since
/// a new surface takes the texture unit that the shadow map is left on.
void DrawView(const Camera& camera, GLuint framebuffer, PixelRect area);

}  // namespace gpu
