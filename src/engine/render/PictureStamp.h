#pragma once

#include <cstdint>
#include <optional>

/// What the screen would show now, boiled down to a number: two frames with the same stamp draw the same picture, so
/// the second need not be drawn. It follows the cameras, lights, renderers, their meshes, materials and textures, and
/// the look of the scene; none is given while something changes by the clock alone (an image effect at work, a shader
/// that reads the time), since then every frame differs.
class PictureStamp {
public:
    /// Runs the cameras' hooks around each camera, as drawing does, since they bring what the camera shows up to date.
    static std::optional<uint64_t> OfScreen();
};
