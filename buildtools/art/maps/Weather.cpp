#include "art/maps/Weather.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/noise.hpp>
#include <random>

#include "art/ArtFolder.h"
#include "art/Model.h"

using glm::vec2;
using nlohmann::json;

namespace {

constexpr int kSide = 128;
constexpr int kFrames = 12;

/// The slope of a surface at a point of its unit square, for a phase from 0 to 1. Both wrap round.
using Slopes = vec2 (*)(vec2 at, float phase);

/// Rings that spread from where drops fall.
vec2 Rings(vec2 at, float phase) {
    constexpr int kDrops = 14;
    constexpr float kReach = 0.12f;
    constexpr float kWidth = 0.011f;
    std::minstd_rand random;
    const auto draw = [&] { return static_cast<float>(random() % 1000) / 1000; };
    vec2 slope{};
    for (int drop = 0; drop < kDrops; ++drop) {
        const vec2 centre{draw(), draw()};
        const float age = glm::fract(phase + static_cast<float>(drop) / kDrops);
        const vec2 away = glm::fract(at - centre + 0.5f) - 0.5f;
        const float distance = glm::length(away);
        const float offRing = (distance - age * kReach) / kWidth;
        if (distance > 0) slope += away / distance * std::exp(-offRing * offRing) * (1 - age);
    }
    return slope;
}

/// A film of water that wavers.
vec2 Film(vec2 at, float phase) {
    constexpr float kSwells = 6;
    const glm::vec3 period(kSwells, kSwells, 2);
    const glm::vec3 place = glm::vec3(at, phase) * period;
    return {glm::perlin(place, period), glm::perlin(place + 2.5f, period)};
}

void WriteFrames(const ArtFolder& folder, const std::string& name, Slopes slopes) {
    for (int frame = 0; frame < kFrames; ++frame) {
        std::vector<uint8_t> rgba;
        for (int pixel = 0; pixel < kSide * kSide; ++pixel) {
            const vec2 at = (vec2(pixel % kSide, pixel / kSide) + 0.5f) / vec2(kSide);
            const glm::u8vec2 slope(glm::clamp(slopes(at, static_cast<float>(frame) / kFrames), -1.0f, 1.0f) * 127.0f +
                                    128.0f);
            rgba.insert(rgba.end(), {slope.x, slope.y, 255, 255});
        }
        folder.WritePng("weather/rain/" + name + std::to_string(frame) + ".png", kSide, kSide, rgba);
    }
}

json FramePaths(const std::string& name) {
    json paths;
    for (int frame = 0; frame < kFrames; ++frame)
        paths.push_back("weather/rain/" + name + std::to_string(frame) + ".png");
    return paths;
}

json Painted(const char* material) { return {{"MeshRenderer", {{"materials", material}}}}; }

void WriteSurfaces(const ArtFolder& folder, const std::string& path, const Model& map, json scenery) {
    scenery["template"] = "scenery/" + map.name + ".template";
    folder.Write(path + map.name + "Surfaces.template", scenery.dump());
}

/// Streaks of rain on a plane one unit before the camera, in three depths. Each is a triangle, as wide as the streak at
/// its head and narrowing to its tail, whose corners share the place of its head at time 0 (in their texture
/// coordinates) and its length (behind the plane, in their depth), so that the shader can move them as one; the colour
/// is the depth's strength. The shader's constants of the same names must match these.
void WriteRainStreaks(const ArtFolder& folder) {
    constexpr float kSlant = 0.12f;
    constexpr float kHalfWidth = 0.0019f;
    // Heads lie within these bounds across the slant and up, and come round within them: the middle band holds what a
    // window of 2:1 shows at a view of 60 degrees, and the two bands beside it, each a prop of its own that a camera
    // leaves out where its window is narrower, what one of 32:9 shows, 2.05 to each side.
    constexpr float kMiddle = 1.2f;
    constexpr vec2 kReach(2.2f, 0.8f);
    // Of each stretch of a column, the share that holds a streak, and the share of the stretch that it fills.
    constexpr float kDropChance = 0.28f;
    constexpr float kFill = 0.55f;
    constexpr float kStretchesPerColumn = 0.06f;
    const struct {
        float columns;
        float strength;
    } depths[] = {{45, 1}, {85, 0.6f}, {150, 0.35f}};
    const struct {
        const char* name;
        float from, to;
    } bands[] = {
        {"Streaks", -kMiddle, kMiddle}, {"StreaksLeft", -kReach.x, -kMiddle}, {"StreaksRight", kMiddle, kReach.x}};

    std::minstd_rand random;
    std::uniform_real_distribution<float> unit(0, 1);
    Model rain{.name = "Rain"};
    for (const auto& [name, from, to] : bands) {
        Prop& streaks = rain.props.emplace_back(Prop{.name = name});
        for (const auto& [columns, strength] : depths) {
            const float length = kFill / (columns * kStretchesPerColumn);
            const float perArea = kDropChance * columns * columns * kStretchesPerColumn;
            const auto count = static_cast<int>(std::round(perArea * (to - from) * 2 * kReach.y));
            for (int streak = 0; streak < count; ++streak) {
                const vec2 spot(from + (to - from) * unit(random), kReach.y * (2 * unit(random) - 1));
                const glm::vec3 head(spot.x + kSlant * spot.y, spot.y, -length);
                const glm::vec3 side(kHalfWidth, 0, 0);
                const glm::vec3 tail = head + glm::vec3(kSlant * length, length, 0);
                // Narrowing where the streak fades, it gives a processor half the triangles and pixels of a square.
                streaks.shape.Face({head - side, head + side, tail}, {0, 0, 1}, Palette::Colour(strength));
                streaks.uvs.insert(streaks.uvs.end(), 3, vec2(head.x, 1 - head.y));
            }
        }
    }
    folder.Write("models/Rain.glb", rain.Encode());
}

/// The snow's curtain: a small triangle round each flake, in three depths, which "Weather/SnowCurtain" moves. Each
/// corner's uv is its flake's middle. A unit of the mesh spans kSheetSpan units of the plane one unit from the camera,
/// in which the depths are laid out, as for the other weathers' sheet: a middle band as wide as a window of 2.5:1
/// shows at the maps' view of 50 degrees, and one beside it on either side, each a prop of its own that a camera leaves
/// out where its window is narrower, as far as a window of 32:9 shows at 60 degrees (2.05 to each side).
void WriteSnowCurtain(const ArtFolder& folder) {
    struct Depth {
        float cellsToTheUnit;
        float strength;
    };
    constexpr Depth kDepths[] = {{9, 1}, {17, 0.8f}, {31, 0.5f}};
    // As in the shader: the window of the plane that the middle band's flakes wrap round in, how wide a side band is
    // at least, and a flake's reach in its cell.
    constexpr vec2 kWindow(2.5f, 1.4f);
    constexpr float kSideWidth = 0.9f;
    constexpr float kReach = 0.1f;
    constexpr float kSheetSpan = 4;
    constexpr float kShare = 0.55f;
    // How far from its cell's sides a flake's middle lies at least, so that the flake stays inside.
    constexpr float kInset = 0.15f;
    std::minstd_rand random;
    const auto draw = [&] { return static_cast<float>(random() % 1000) / 1000; };
    Model curtain{.name = "Snow"};
    for (const auto& [name, side] : {std::pair("Flakes", 0), {"FlakesLeft", -1}, {"FlakesRight", 1}}) {
        Prop& flakes = curtain.props.emplace_back(Prop{.name = name});
        for (const Depth& depth : kDepths) {
            // The bands' sides fall on whole cells, as their periods in the shader do.
            const float cell = 1 / depth.cellsToTheUnit;
            const glm::ivec2 middle = glm::ceil(kWindow / cell);
            const int sideColumns = static_cast<int>(std::ceil(kSideWidth / cell));
            const glm::ivec2 cells(side == 0 ? middle.x : sideColumns, middle.y);
            const float left = side == 0  ? -middle.x / 2.0f
                               : side < 0 ? -middle.x / 2.0f - sideColumns
                                          : middle.x / 2.0f;
            const vec2 origin = vec2(left, -middle.y / 2.0f) * cell;
            for (int row = 0; row < cells.y; ++row)
                for (int column = 0; column < cells.x; ++column) {
                    const bool hasFlake = draw() < kShare;
                    const vec2 within = vec2(draw(), draw()) * (1 - 2 * kInset) + kInset;
                    if (!hasFlake) continue;
                    const vec2 centre = (origin + (vec2(column, row) + within) * cell) / kSheetSpan;
                    // A triangle takes fewer corners and fewer triangles to draw than a square, which a processor pays
                    // for by flake; its sides touch the round flake.
                    const float reach = kReach * cell / kSheetSpan;
                    std::vector<glm::vec3> corners;
                    for (const vec2& towards : {vec2(0, 2), vec2(-std::sqrt(3.0f), -1), vec2(std::sqrt(3.0f), -1)})
                        corners.emplace_back(centre + towards * reach, 0);
                    flakes.shape.Face(corners, {0, 0, 1}, glm::vec3(depth.strength));
                    // A uv counts from the top.
                    flakes.uvs.insert(flakes.uvs.end(), 3, vec2(centre.x, 1 - centre.y));
                }
        }
    }
    folder.Write("models/Snow.glb", curtain.Encode());
}

}  // namespace

void WriteWeather(const ArtFolder& folder) {
    WriteFrames(folder, "Wave", Rings);
    WriteFrames(folder, "Water", Film);
    WriteRainStreaks(folder);
    WriteSnowCurtain(folder);

    Model sheet{.name = "Sheet"};
    sheet.props.push_back({.name = "Square"});
    sheet.props.back().shape.Patch({}, vec2(0.5f), glm::vec3(1));
    folder.Write("models/Sheet.glb", sheet.Encode());
}

void WriteRainSurfaces(const ArtFolder& folder, const Model& map) {
    constexpr const char* kWetColour = "#A6B2C4";
    const json wetLayer = {{"Layer", "Layer1"}, {"Shininess", 0.3}, {"Glossiness", 0.45}};
    const json wetGround = {{"Color", kWetColour}, {"LayerParam", json::array({wetLayer})}};
    json overrides;
    json rain = {{"frames_wave", FramePaths("Wave")}, {"frames_water", FramePaths("Water")}};
    for (const Prop& tile : map.props) {
        if (tile.shape.Vertices().empty()) continue;
        const std::string path = "Land/" + tile.name;
        if (tile.name.starts_with("Ground")) {
            overrides[path] = Painted("weather/rain/Ground.material");
            overrides[path]["RainAnimator"] = {{"terrain", true}};
            rain["floorLst"].push_back({{"renderer", "/" + path}, {"rainFloorMaterialParam", wetGround}});
        } else {
            // Wet, but with still ripples: a surface whose ripples run is drawn again each frame, and only the
            // ground's are worth that.
            overrides[path] = Painted("weather/rain/Scenery.material");
            overrides[path]["RainAnimator"] = {{"rainColor", kWetColour}, {"framesPerSecond", 0}};
        }
    }
    overrides["Daylight/Sun"]["CameraRain"] = rain;
    WriteSurfaces(folder, "weather/rain/", map, {{"overrides", overrides}});
}

void WriteSnowSurfaces(const ArtFolder& folder, const Model& map) {
    json overrides;
    json snow = {{"name", "Snow"}};
    for (const Prop& tile : map.props) {
        if (tile.shape.Vertices().empty()) continue;
        overrides["Land/" + tile.name] = Painted("weather/snow/Floor.material");
        snow["CameraSnow"]["floors"].push_back("/Land/" + tile.name);
    }
    WriteSurfaces(folder, "weather/snow/", map, {{"overrides", overrides}, {"children", json::array({snow})}});
}
