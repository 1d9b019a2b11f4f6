/*
 * Names the shared colours as constants, turned at compile time from hex codes into components
 * from 0 to 1. Painters to bytes scale them by 255 again, as the movie does.
 */
#pragma once

#include <glm/vec3.hpp>

#include <cstdint>

/// The colours of all sample art.
namespace Palette {

using Colour = glm::vec3;

// Takes six hex digits, red first. Red is not masked, so a larger number would push it above 1.
// 0xFFD9B8 splits into 255, 217 and 184, giving 1, 0.851 and 0.722.
constexpr Colour Rgb(uint32_t hex) {
    return {static_cast<float>(hex >> 16) / 255, static_cast<float>(hex >> 8 & 0xFF) / 255,
            static_cast<float>(hex & 0xFF) / 255};
}

constexpr Colour kSkin = Rgb(0xFFD9B8);
constexpr Colour kBlush = Rgb(0xF9A99A);
constexpr Colour kInk = Rgb(0x37304A);
constexpr Colour kCream = Rgb(0xFBF1DC);
constexpr Colour kWhite = Rgb(0xFFFFFF);
constexpr Colour kGold = Rgb(0xF4BE4C);
constexpr Colour kRed = Rgb(0xD9503F);
constexpr Colour kWine = Rgb(0x96384A);
constexpr Colour kPink = Rgb(0xF5A3B8);
constexpr Colour kPlum = Rgb(0x8A68B0);
constexpr Colour kBlue = Rgb(0x4583C9);
constexpr Colour kNavy = Rgb(0x3A4C7E);
constexpr Colour kTeal = Rgb(0x3FA79A);
constexpr Colour kWater = Rgb(0x69C3DD);
constexpr Colour kSteel = Rgb(0xD5E2EC);
constexpr Colour kSlate = Rgb(0x56708F);
constexpr Colour kStone = Rgb(0xA9ABB2);
constexpr Colour kSand = Rgb(0xE2CB96);
constexpr Colour kTan = Rgb(0xC98F58);
constexpr Colour kWood = Rgb(0x8D5F40);
constexpr Colour kBark = Rgb(0x5F4235);
constexpr Colour kGrass = Rgb(0x93C562);
constexpr Colour kMoss = Rgb(0x6FAA55);
constexpr Colour kLeaf = Rgb(0x57A356);
constexpr Colour kPine = Rgb(0x357E5C);
constexpr Colour kAmber = Rgb(0xE8933F);

}  // namespace Palette
