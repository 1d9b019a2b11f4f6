/*
 * Records what the current OpenGL ES context can do and owns the buffer and palette texture that
 * go with it. Attach makes GL calls, so it needs its context current; Detach deletes both objects
 * and resets the record. A Mirror remembers the context number it was made under, and so can tell
 * later whether its GL names still hold.
 */
#include "engine/render/gpu/Device.h"

#include <algorithm>
#include <bit>
#include <string_view>

#include "base/Text.h"

namespace gpu {
namespace {

constexpr GLint kMostBones = 128;
constexpr std::string_view kBgraTextures = "GL_EXT_texture_format_BGRA8888";
/// What the renderers that draw on the processor call themselves.
constexpr std::string_view kSoftwareRenderers[] = {"llvmpipe", "softpipe", "swrast", "SwiftShader",
                                                   "Software Rasterizer"};

bool IsSoftwareRenderer() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string_view renderer = name ? name : "";
    return std::ranges::any_of(kSoftwareRenderers,
                               [&](std::string_view each) { return Text::Contains(renderer, each); });
}

Device gDevice;
// Stays outside Device because Detach resets that whole record: numbers go on rising, so a Mirror
// of context 1 is still outdated under context 2.
int gContextsSoFar = 0;

}  // namespace

Device& Device::Instance() { return gDevice; }

void Device::Attach() {
    context = ++gContextsSoFar;
    GLint widest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &widest);
    // A bone takes 3 texels and a palette must fit in one row: a limit of 300 gives 100 bones,
    // while 2048 gives 682, cut to 128.
    maxBones = std::min(kMostBones, widest / kVectorsPerBone);
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    isSoftware = IsSoftwareRenderer();
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    hasBgraTextures = extensions && Text::Contains(extensions, kBgraTextures);
    glGenBuffers(1, &viewBuffer);
    glGenTextures(1, &palettes);
    glActiveTexture(GL_TEXTURE0 + kPaletteUnit);
    glBindTexture(GL_TEXTURE_2D, palettes);
    // Read texel by texel, never filtered.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // What a mesh without these lists gives.
    glVertexAttrib3f(kNormal, 0, 1, 0);
    glVertexAttrib4f(kColor, 1, 1, 1, 1);
    glVertexAttrib4f(kTangent, 1, 0, 0, 1);
    glDisable(GL_DITHER);
}

void Device::Detach() {
    if (context != 0) {
        glDeleteBuffers(1, &viewBuffer);
        glDeleteTextures(1, &palettes);
    }
    *this = {};
}

void Device::MakeRoomForPalettes(GLsizei rows) {
    if (rows <= mPaletteRows) return;
    // Rounded up to a power of two, so that 5 rows make 8 and a slowly growing count seldom
    // reallocates. The new storage drops the palettes written before.
    mPaletteRows = std::bit_ceil(static_cast<uint32_t>(rows));
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, maxBones * kVectorsPerBone, mPaletteRows, 0, GL_RGBA, GL_FLOAT, nullptr);
}

Mirror::Mirror() : mContext(gDevice.context) {}

bool Mirror::IsCurrent() const { return mContext == gDevice.context; }

}  // namespace gpu
