/*
 * Lays out three maps by hand-placed coordinates and writes each as a model. Each layout goes from
 * square, roads and ponds to buildings and single props, and only then to scattered trees and
 * undergrowth, which fill the room that is left. The two full-size maps also have a chart and a
 * round medallion drawn before they are finished. Their finished models are kept, because the rain
 * and snow surfaces are made from them.
 */
#include "art/maps/Maps.h"

#include "art/ArtFolder.h"
#include "art/maps/Landscape.h"
#include "art/maps/Props.h"
#include "art/maps/Weather.h"

using glm::vec2;
using namespace Palette;

namespace {

// The charted maps must use this size, since it also converts a place on the map to a pixel of the
// chart.
constexpr float kMapSize = 80;
constexpr float kTrunk = 0.35f;
/// Pixels of a side of a map's chart on the world map.
constexpr int kChartSide = 768;

constexpr int kMedallionSide = 120;

/// A round cut of a chart around `centre`, in a gold ring: the city's picture on its camp's page.
std::vector<uint8_t> Medallion(const std::vector<uint8_t>& chart, vec2 centre) {
    constexpr float kRadius = kMedallionSide / 2.0f - 1;
    constexpr float kRing = 7;
    constexpr float kScale = 2.5f;
    std::vector<uint8_t> rgba;
    for (int row = 0; row < kMedallionSide; ++row) {
        for (int column = 0; column < kMedallionSide; ++column) {
            // The offset is taken from the pixel's middle to the middle of the picture at 60,
            // which keeps the disc symmetrical.
            const vec2 offset(static_cast<float>(column) + 0.5f - kRadius - 1,
                              static_cast<float>(row) + 0.5f - kRadius - 1);
            const float distance = glm::length(offset);
            // Each step covers 2.5 chart pixels, so the medallion shows 300 of them, about 31
            // units of an 80-unit map. Near the edge of the chart the clamp repeats the border
            // pixels instead of reading outside.
            const glm::ivec2 source = glm::clamp(glm::ivec2(centre + offset * kScale), 0, kChartSide - 1);
            const uint8_t* pixel = &chart[(static_cast<size_t>(source.y) * kChartSide + source.x) * 4];
            Colour colour(pixel[0] / 255.0f, pixel[1] / 255.0f, pixel[2] / 255.0f);
            // The ring takes over between 51 and 52 pixels from the centre and turns to ink
            // between 57 and 58.
            const float ring = glm::smoothstep(kRadius - kRing - 1, kRadius - kRing, distance);
            colour = glm::mix(colour, glm::mix(kGold, kAmber, offset.y / kRadius * 0.5f + 0.5f), ring);
            colour = glm::mix(colour, kInk, glm::smoothstep(kRadius - 2, kRadius - 1, distance));
            // Fades over one pixel, from opaque at 58.5 to clear at 59.5, for a smooth rim.
            const float alpha = glm::clamp(kRadius - distance + 0.5f, 0.0f, 1.0f);
            const glm::u8vec3 bytes = glm::round(glm::clamp(colour, 0.0f, 1.0f) * 255.0f);
            rgba.insert(rgba.end(), {bytes.r, bytes.g, bytes.b, static_cast<uint8_t>(alpha * 255)});
        }
    }
    return rgba;
}

/// The map's chart for the world map, which the table of maps names, and the city's medallion around `heart`, a
/// place of the map.
void WriteChart(const ArtFolder& folder, const std::string& name, const Landscape& land, vec2 heart) {
    const std::vector<uint8_t> chart = land.DrawChart(kChartSide);
    folder.WritePng("minimap/" + name + ".png", kChartSide, kChartSide, chart);
    // z is flipped because the chart's top row is the far end: (40, 44) becomes column 384, row
    // 345.6.
    const vec2 pixel = vec2(heart.x, kMapSize - heart.y) / kMapSize * static_cast<float>(kChartSide);
    folder.WritePng("minimap/city_" + name + ".png", kMedallionSide, kMedallionSide, Medallion(chart, pixel));
}

void PlaceHouse(Landscape& land, vec2 at, vec2 halfSize, float yaw, Colour roof) {
    // The blocking box is twice the half size plus a margin of 0.3: {3.2, 2.4} gives 6.7 by 5.1.
    land.PlaceBuilding(Props::House(halfSize, roof), at, {halfSize.x * 2 + 0.3f, 4.5f, halfSize.y * 2 + 0.3f}, yaw,
                       roof);
}

/// `amount` is 1 for a whole map.
void ScatterUndergrowth(Landscape& land, float amount) {
    // Fractions are cut off: 28 rocks at 0.3 come to 8.
    const auto count = [amount](float full) { return static_cast<int>(full * amount); };
    // Rocks are the only undergrowth with a radius, so they go first and the rest keeps off them;
    // the others can be walked through and may overlap.
    land.Scatter(Props::Rock(), count(28), 0.85f, 2.5f);
    land.Scatter(Props::Bush(), count(80), 0, 1.5f);
    land.Scatter(Props::Tuft(), count(520), 0, 0.1f);
    for (const Colour& petals : {kWhite, kGold, kPink}) {
        land.Scatter(Props::Flower(petals), count(90), 0, 0.1f);
    }
}

Model MakeVillage(const ArtFolder& folder) {
    Landscape land("Village", kMapSize, kGrass);
    land.AddSquare({40, 40}, 7.5f);
    // Each road starts inside the square's radius, so no gap shows; the paving lies higher and
    // covers the end. This one runs on to z = 86, past the border, and so opens a level way
    // through the hills.
    land.AddRoad({{40, 46}, {38, 56}, {40, 66}, {40, 76}, {41, 86}});
    land.AddRoad({{34, 40}, {24, 38}, {14, 42}, {8, 50}});
    land.AddRoad({{46, 40}, {56, 41}, {64, 36}, {70, 28}});
    land.AddRoad({{40, 34}, {41, 26}, {36, 18}, {30, 14}});
    land.AddPond({56, 22}, 6);
    land.AddClearing({58, 62}, 7);
    PlaceHouse(land, {31, 51}, {3.2f, 2.4f}, 150, kSlate);
    PlaceHouse(land, {48.5f, 51.5f}, {3.8f, 2.6f}, 205, kRed);
    PlaceHouse(land, {23, 45.5f}, {2.8f, 2.2f}, 185, kTeal);
    PlaceHouse(land, {59, 47}, {3, 2.2f}, 190, kSlate);
    PlaceHouse(land, {28, 30}, {3, 2.3f}, 40, kRed);
    land.PlaceGate({40, 72});
    // Single props are placed without a test for room, so their places must be chosen clear of the
    // rest. They come before the scattering, which then avoids them.
    land.Place(Props::Well(), {40, 42}, 1.1f);
    for (const vec2& at : {vec2(34, 34), vec2(46, 34), vec2(35.5f, 47.5f), vec2(43.5f, 48)}) {
        land.Place(Props::Lantern(), at, 0.35f);
    }
    for (const vec2& at : {vec2(30.5f, 43.5f), vec2(50.5f, 35), vec2(44, 60)}) {
        // The yaw is taken from the position only to turn each tree differently.
        land.Place(Props::LeafyTree(kPink), at, kTrunk, at.x * 10, 1.1f);
    }
    land.PlaceFence({24, 72}, {36, 72});
    land.PlaceFence({44, 72}, {56, 72});
    land.PlaceFence({44, 30}, {44.5f, 21});
    land.Scatter(Props::LeafyTree(kLeaf), 60, kTrunk, 4);
    land.Scatter(Props::LeafyTree(kPink), 30, kTrunk, 4);
    land.Scatter(Props::Pine(), 30, kTrunk, 4);
    ScatterUndergrowth(land, 1);
    land.ScatterOnHills(Props::Pine(), 190);
    land.ScatterOnHills(Props::LeafyTree(kLeaf), 50);
    // The chart needs the records and the height of the ground, so it is drawn while the landscape
    // is still whole.
    WriteChart(folder, "village", land, {40, 44});
    return land.Finish();
}

Model MakeForest(const ArtFolder& folder) {
    Landscape land("Forest", kMapSize, glm::mix(kGrass, kMoss, 0.45f));
    // Starts at z = -6, outside the square, so the way in through the hills is level.
    land.AddRoad({{39, -6}, {40, 4}, {40, 14}, {34, 24}, {41, 34}, {39, 50}, {31, 63}, {20, 66}});
    land.AddClearing({40, 46}, 10);
    land.AddClearing({26, 24}, 6);
    land.AddSquare({18, 66}, 4.5f);
    land.AddPond({60, 52}, 7);
    land.PlaceGate({40, 8});
    land.PlaceBuilding(Props::Tent(), {24, 27}, {3.7f, 3, 3.7f}, 130);
    land.Place(Props::Lantern(), {16, 68}, 0.35f, 0, 1.5f);
    land.Place(Props::Rock(), {44, 50}, 0.85f, 40, 1.6f);
    land.PlaceFence({21, 23}, {25, 19});
    land.Scatter(Props::Pine(), 130, kTrunk, 3.6f);
    land.Scatter(Props::LeafyTree(kAmber), 60, kTrunk, 3.6f);
    land.Scatter(Props::LeafyTree(kGold), 30, kTrunk, 3.6f);
    land.Scatter(Props::Toadstool(), 70, 0, 0.3f);
    ScatterUndergrowth(land, 1);
    land.ScatterOnHills(Props::Pine(), 210);
    land.ScatterOnHills(Props::LeafyTree(kAmber), 40);
    WriteChart(folder, "forest", land, {40, 40});
    return land.Finish();
}

// A small scene of 24 units without a chart, hence no folder to write to.
Model MakeStage() {
    Landscape land("Stage", 24, kGrass);
    land.AddSquare({12, 8}, 6);
    land.AddClearing({12, 0}, 8);
    land.AddRoad({{12, 13}, {12, 20}, {14, 28}, {20, 34}});
    land.PlaceGate({12, 17});
    PlaceHouse(land, {3, 21}, {3, 2.3f}, 160, kSlate);
    // Mirrors the pieces about x = 12: the podiums stand at 9 and 15, the lanterns at 6.5 and
    // 17.5.
    for (const float side : {-1.0f, 1.0f}) {
        land.PlacePlatform(Props::Podium(), {12 + side * 3, 8});
        land.Place(Props::Lantern(), {12 + side * 5.5f, 12.5f}, 0.35f);
        land.Place(Props::LeafyTree(kPink), {12 + side * 7.5f, 15}, kTrunk, side * 60, 1.2f);
    }
    land.Scatter(Props::LeafyTree(kLeaf), 10, kTrunk, 4);
    ScatterUndergrowth(land, 0.3f);
    land.ScatterOnHills(Props::Pine(), 60);
    land.ScatterOnHills(Props::LeafyTree(kPink), 16);
    return land.Finish();
}

}  // namespace

void WriteMaps(const ArtFolder& folder) {
    const Model village = MakeVillage(folder);
    const Model forest = MakeForest(folder);
    // The list holds copies, so `village` and `forest` are still intact for the surfaces below.
    for (const Model& map : {village, forest, MakeStage()}) folder.Write("models/" + map.name + ".glb", map.Encode());
    WriteRainSurfaces(folder, village);
    WriteSnowSurfaces(folder, forest);
}
