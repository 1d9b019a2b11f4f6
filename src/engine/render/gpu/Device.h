#pragma once

#include <GLES3/gl3.h>

#include "engine/render/Graphics.h"

namespace gpu {

/// What the engine knows of the present OpenGL ES context.
struct Device {
    /// Counts contexts from 1; 0 while there is none.
    int context = 0;
    GLint maxBones = 0;
    GLint maxSamples = 1;
    /// Whether the processor draws, with no graphics card: every pixel then costs the game's own time.
    bool isSoftware = false;
    /// Whether a texture can hold its pixels in the order blue, green, red, alpha, as windows mostly do.
    bool hasBgraTextures = false;
    GLuint viewBuffer = 0;
    /// Of RGBA floats: in each row the palette of one instance of a skinned draw, `kVectorsPerBone` texels a bone.
    GLuint palettes = 0;
    DrawStatistics statistics;

    static Device& Instance();

    void Attach();
    void Detach();
    /// Makes `palettes`, which must be bound, at least so many rows high.
    void MakeRoomForPalettes(GLsizei rows);

private:
    GLsizei mPaletteRows = 0;
};

/// Where the prelude of every shader expects each vertex list.
enum Attribute : GLuint { kPosition, kNormal, kColor, kUv, kTangent, kBones, kWeights, kLightMapUv };

inline constexpr GLuint kViewBlockBinding = 0;
inline constexpr GLint kShadowMapUnit = 0;
inline constexpr GLint kPaletteUnit = 1;
/// The rows of a bone's matrix that a palette keeps; the last is always 0, 0, 0, 1.
inline constexpr GLint kVectorsPerBone = 3;

}  // namespace gpu
