/*
 * Draws a white disc 64 pixels wide whose alpha fades out towards the rim, and writes it as a PNG.
 */
#include "art/effects/Shadows.h"

#include <glm/glm.hpp>
#include <vector>

#include "art/ArtFolder.h"

void WriteShadows(const ArtFolder& folder) {
    constexpr int kSide = 64;
    constexpr float kSolidRadius = 0.5f;
    std::vector<uint8_t> rgba;
    for (int pixel = 0; pixel < kSide * kSide; ++pixel) {
        const glm::vec2 fromCenter = (glm::vec2(pixel % kSide, pixel / kSide) + 0.5f) * (2.0f / kSide) - 1.0f;
        // Solid up to half the radius; at 0.75 the cover is 0.5, which truncates to alpha 127.
        const float cover = 1 - glm::smoothstep(kSolidRadius, 1.0f, glm::length(fromCenter));
        rgba.insert(rgba.end(), {255, 255, 255, static_cast<uint8_t>(cover * 255)});
    }
    folder.WritePng("builtin/Shadow/Blot.png", kSide, kSide, rgba);
}
