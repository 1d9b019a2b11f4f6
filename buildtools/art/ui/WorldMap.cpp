#include "art/ui/WorldMap.h"

#include <string>

#include <glm/gtc/noise.hpp>

#include "art/ArtFolder.h"
#include "art/SpriteSheet.h"

namespace {

using namespace Flat;
using namespace Palette;

/// The camps of the sample in table order: none, and the three that players serve.
struct CampLook {
    Colour ground;
    Colour land;
};
constexpr CampLook kCamps[] = {
    {kStone, Rgb(0x8C8A7E)},
    {kTeal, Rgb(0x2F6F66)},
    {kRed, Rgb(0x8E3B32)},
    {kNavy, Rgb(0x2C3553)},
};

constexpr int kPageWidth = 960;
constexpr int kPageHeight = 500;

/// An arrow of the given colour, pointing up.
void AddArrow(SpriteSheet& sheet, const std::string& name, float side, Colour colour) {
    const float h = side / 2 - 2;
    const Region arrow = Joined(Polygon({{0, h}, {-h * 0.75f, -h}, {0, -h * 0.45f}}),
                                Polygon({{0, h}, {0, -h * 0.45f}, {h * 0.75f, -h}}));
    sheet.Add(name, static_cast<int>(side), static_cast<int>(side))
        .Fill(Grown(arrow, 1.6f), Solid(kInk))
        .Fill(arrow, Shaded(glm::mix(colour, kWhite, 0.45f), colour, h));
}

/// A round mark in an ink ring, with a sign on it.
void AddMark(SpriteSheet& sheet, const std::string& name, int side, Colour ground, const Region& sign) {
    const float radius = static_cast<float>(side) / 2 - 1.5f;
    sheet.Add(name, side, side)
        .Fill(Disc({}, radius + 1), Solid(kInk))
        .Fill(Disc({}, radius), Shaded(glm::mix(ground, kWhite, 0.3f), ground, radius))
        .Fill(Grown(sign, 1), Solid(kInk, 0.4f))
        .Fill(sign, Solid(kCream));
}

std::vector<uint8_t> Pixels(const Canvas& canvas) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < canvas.PixelHeight(); ++y) {
        for (int x = 0; x < canvas.PixelWidth(); ++x) {
            const glm::u8vec4 pixel = canvas.Pixel(x, y);
            rgba.insert(rgba.end(), {pixel.r, pixel.g, pixel.b, pixel.a});
        }
    }
    return rgba;
}

/// A camp's page: its lands painted in its colour on old paper, ranges of hills under a faint grid.
std::vector<uint8_t> CampPage(const CampLook& look, int seed) {
    constexpr Colour kPaper = Rgb(0xF1E2BD);
    constexpr Colour kFold = Rgb(0xC9B186);
    std::vector<uint8_t> rgba;
    rgba.reserve(static_cast<size_t>(kPageWidth) * kPageHeight * 4);
    const glm::vec2 offset(static_cast<float>(seed) * 13.7f, static_cast<float>(seed) * 5.1f);
    for (int row = 0; row < kPageHeight; ++row) {
        for (int column = 0; column < kPageWidth; ++column) {
            const glm::vec2 at(static_cast<float>(column), static_cast<float>(row));
            const float mottle = glm::perlin(at * 0.012f + offset) * 0.5f + glm::perlin(at * 0.05f) * 0.15f;
            Colour colour = glm::mix(kPaper, kFold, glm::clamp(mottle * 0.6f + 0.2f, 0.0f, 1.0f) * 0.5f);
            // The land: a coast and a few ranges, darker where it rises.
            const float land = glm::perlin(at * 0.004f + offset + 7.0f) + 0.35f;
            const float rise = glm::perlin(at * 0.011f + offset * 2.0f);
            if (land > 0) {
                colour = glm::mix(colour, glm::mix(look.ground, kPaper, 0.55f), glm::smoothstep(0.0f, 0.03f, land));
                colour = glm::mix(colour, look.land, glm::smoothstep(0.15f, 0.6f, rise) * 0.45f);
                const float contour = std::abs(glm::fract(rise * 6 + 0.5f) - 0.5f);
                colour = glm::mix(colour, look.land, (1 - glm::smoothstep(0.0f, 0.06f, contour)) * 0.35f * (rise > 0));
            } else {
                colour = glm::mix(colour, glm::mix(kWater, kPaper, 0.45f), glm::smoothstep(0.0f, -0.05f, land));
            }
            const bool grid = column % 80 == 0 || row % 80 == 0;
            if (grid) colour = glm::mix(colour, kBark, 0.12f);
            const glm::vec2 middle =
                (at - glm::vec2(kPageWidth, kPageHeight) / 2.0f) / (glm::vec2(kPageWidth, kPageHeight) / 2.0f);
            colour *= 1 - 0.25f * glm::smoothstep(0.5f, 1.4f, glm::length(middle));
            const glm::u8vec3 bytes = glm::round(glm::clamp(colour, 0.0f, 1.0f) * 255.0f);
            rgba.insert(rgba.end(), {bytes.r, bytes.g, bytes.b, 255});
        }
    }
    return rgba;
}

}  // namespace

void AddWorldMapSprites(SpriteSheet& sheet) {
    AddArrow(sheet, "dt_11", 40, kGold);
    AddArrow(sheet, "dt_24", 32, kBlue);
    // The end of a walk: a flag on its pole; and the dots on the way there.
    const Region flag = Joined(Stroke({{-6, -14}, {-6, 14}}, 2.5f), Polygon({{-6, 2}, {12, 8}, {-6, 14}}));
    sheet.Add("dt_12", 36, 36).Fill(Grown(flag, 1.6f), Solid(kInk)).Fill(flag, Shaded(kRed, kWine, 14));
    sheet.Add("dt_16", 12, 12).Fill(Disc({}, 5), Solid(kInk)).Fill(Disc({}, 3.5f), Solid(kGold));
    AddMark(sheet, "dt_13", 34, kPlum, Rim(Disc({}, 9), 2.5f));
    AddMark(sheet, "dt_15", 22, kWine, Disc({}, 3));
    AddMark(sheet, "dt_17", 26, kTeal, Joined(Disc({0, 4}, 3.5f), Box({0, -5}, {5, 3}, 2)));
    // A boss: horns over a grim face.
    const Region horns = Joined(Polygon({{-9, 2}, {-4, 4}, {-11, 11}}), Polygon({{4, 4}, {9, 2}, {11, 11}}));
    AddMark(sheet, "dt_23", 40, kRed, Joined(horns, Without(Disc({0, -2}, 7), Box({0, -4}, {4, 1.2f}))));
    // The camp officials, one sign for each office.
    AddMark(sheet, "campPlayer_1", 30, kGold, Polygon({{0, -8}, {8, 0}, {0, 8}, {-8, 0}}));
    AddMark(sheet, "campPlayer_2", 30, kSteel, Box({}, {2, 8}));
    AddMark(sheet, "campPlayer_3", 30, kTan, Disc({}, 5));
}

void WriteWorldMap(const ArtFolder& folder) {
    for (int camp = 0; camp < static_cast<int>(std::size(kCamps)); ++camp) {
        const std::string number = std::to_string(camp);
        folder.WritePng("minimap/campbg_" + number + ".png", kPageWidth, kPageHeight, CampPage(kCamps[camp], camp));
        Canvas seal("minimap/camp_" + number, 60, 60);
        seal.Fill(Disc({}, 29), Solid(kInk))
            .Fill(Disc({}, 28), Shaded(kGold, kAmber, 28))
            .Fill(Disc({}, 24), Shaded(glm::mix(kCamps[camp].ground, kWhite, 0.25f), kCamps[camp].land, 24))
            .Fill(Joined(Polygon({{-16, -10}, {4, -10}, {-6, 8}}), Polygon({{-4, -10}, {16, -10}, {6, 10}})),
                  Solid(kCream, 0.9f));
        folder.WritePng("minimap/camp_" + number + ".png", seal.PixelWidth(), seal.PixelHeight(), Pixels(seal));
    }
}
