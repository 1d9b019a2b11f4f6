/*
 * Gathers the pieces of a map and turns them into one model. Roads, clearings, squares and ponds
 * are kept as lines and discs, and the height of the ground is computed from those discs on
 * demand, so a thing takes its height from what was recorded before it was placed. Placed shapes
 * merge into one shape per tile, while obstacles and platforms become props of their own. The
 * chart is painted from the same records, not from the meshes. One seeded generator supplies the
 * variation, so an added or removed draw alters what is built after it.
 */
#include "art/maps/Landscape.h"

#include "art/maps/Props.h"
#include "engine/scene/Layers.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/noise.hpp>

using glm::vec2;
using glm::vec3;
using namespace Palette;

namespace {

constexpr float kCell = 2;
constexpr float kTile = 16;
constexpr float kHillsWidth = 32;
constexpr float kRoadHalfWidth = 1.5f;
constexpr float kWaterLevel = -0.25f;
constexpr float kObstacleHeight = 3;
constexpr int kSquareSides = 16;
constexpr int kSceneLayer = Layers::Find("Scene");
constexpr vec3 kUp(0, 1, 0);

// Floors rather than truncates, because the hills reach negative coordinates: x = -1 belongs to
// tile -1, where truncation would put it in tile 0.
std::pair<int, int> TileOf(vec2 at) {
    const glm::ivec2 tile = glm::floor(at / kTile);
    return {tile.x, tile.y};
}

vec3 AtHeight(vec2 at, float height) { return {at.x, height, at.y}; }

/// Cuts the corners of a line until it is a curve.
std::vector<vec2> Rounded(std::vector<vec2> points) {
    // Each pass replaces an inner corner with two points, a quarter of the way along its edges,
    // and keeps both ends. The number of points doubles: 5 become 10, 20, then 40. The line must
    // not be empty.
    for (int pass = 0; pass < 3; ++pass) {
        std::vector<vec2> finer = {points.front()};
        for (size_t i = 1; i < points.size(); ++i) {
            finer.push_back(glm::mix(points[i - 1], points[i], 0.25f));
            finer.push_back(glm::mix(points[i - 1], points[i], 0.75f));
        }
        finer.push_back(points.back());
        points = std::move(finer);
    }
    return points;
}

nlohmann::json Walkable() { return {{"layer", Layers::Find("Terrain")}, {"MeshCollider", nlohmann::json::object()}}; }

// The centre is raised by half the height, so that the box stands on its prop's origin instead of
// being sunk in it.
nlohmann::json BoxFields(vec3 size) { return {{"center", {0, size.y / 2, 0}}, {"size", {size.x, size.y, size.z}}}; }

}  // namespace

// The random seed is the length of the name, read from mModel because the parameter has been moved
// from by then; this relies on mModel being declared before mRandom. "Village" seeds with 7, and a
// name of another length gives another layout.
Landscape::Landscape(std::string name, float size, Colour grass)
    : mModel{.name = std::move(name)}, mSize(size), mGrass(grass), mRandom(mModel.name.size()) {}

// The standard distributions differ between libraries, and the art must not.
float Landscape::Random(float low, float high) {
    // The division includes the generator's largest value, so the result can equal `high`.
    return glm::mix(low, high, static_cast<float>(mRandom()) / static_cast<float>(std::mt19937::max()));
}

// Zero anywhere in the square. Beyond a corner it is the straight distance to that corner: (-3,
// -4) gives 5.
float Landscape::DistanceOutside(vec2 at) const { return glm::distance(at, glm::clamp(at, vec2(0), vec2(mSize))); }

// Negative inside a clearing. The search starts at kHillsWidth, so this is also the answer when no
// clearing is nearer.
float Landscape::DistanceToOpenGround(vec2 at) const {
    float nearest = kHillsWidth;
    for (const Disc& disc : mOpenGround) {
        nearest = std::min(nearest, glm::distance(at, disc.centre) - disc.radius);
    }
    return nearest;
}

// Spacing is measured to the edge of a taken disc, so with a trunk of 0.35 and a spacing of 4 the
// centres stay more than 4.35 apart. Clearings ask for only half the spacing.
bool Landscape::HasRoom(vec2 at, float spacing) const {
    return DistanceToOpenGround(at) > spacing / 2 && std::ranges::none_of(mTaken, [&](const Disc& disc) {
               return glm::distance(at, disc.centre) < disc.radius + spacing;
           });
}

vec3 Landscape::Ground(vec2 at) const {
    const float swell = std::max(0.0f, 0.45f + 0.7f * glm::perlin(at * 0.07f + 3.3f));
    // The hills start one unit outside the square and reach full height at 26, so the walkable
    // part has only the swell.
    const float hills = glm::smoothstep(1.0f, 26.0f, DistanceOutside(at)) * (9 + 9 * glm::perlin(at * 0.045f));
    // Flattens the ground to 0 within two units of a clearing and lets it return by nine. Roads
    // that run out through the hills cut a level way by the same rule.
    float height = (swell + hills) * glm::smoothstep(kCell, 9.0f, DistanceToOpenGround(at));
    for (const Disc& pond : mPonds) {
        // The bed is 1.2 deep up to three units inside the rim and level again one unit outside
        // it. For a radius of 6 the ground at the rim is about -0.19, just above the water, so the
        // shore falls slightly inside the radius.
        height -= 1.2f * (1 - glm::smoothstep(pond.radius - 3, pond.radius + 1, glm::distance(at, pond.centre)));
    }
    return AtHeight(at, height);
}

// Creates an empty shape the first time a tile is asked for.
Shape& Landscape::DecorationAt(vec2 at) { return mDecoration[TileOf(at)]; }

void Landscape::AddRoad(const std::vector<vec2>& points) {
    // A fixed height is enough because the clearings added below level the ground under the road;
    // this lifts the surface just above it.
    constexpr float kHeight = 0.02f;
    const std::vector<vec2> line = Rounded(points);
    mRoads.push_back(line);
    vec2 lastAcross{};
    for (size_t i = 0; i < line.size(); ++i) {
        // The direction at a point runs between its two neighbours, or along the single edge at
        // either end. The line needs at least two distinct points, or a zero vector would be
        // normalised.
        const vec2 along = glm::normalize(line[std::min(i + 1, line.size() - 1)] - line[i == 0 ? 0 : i - 1]);
        // The width varies from point to point, between 1.35 and 1.725 on each side, which stays
        // within the clearing of 1.8.
        const vec2 across = vec2(along.y, -along.x) * kRoadHalfWidth * Random(0.9f, 1.15f);
        if (i > 0) {
            DecorationAt(line[i]).Face(
                {AtHeight(line[i - 1] - lastAcross, kHeight), AtHeight(line[i] - across, kHeight),
                 AtHeight(line[i] + across, kHeight), AtHeight(line[i - 1] + lastAcross, kHeight)},
                kUp, kSand * Random(0.97f, 1));
            // A second disc between the points keeps the levelled strip from pinching where they
            // lie far apart.
            AddClearing((line[i - 1] + line[i]) / 2.0f, kRoadHalfWidth + 0.3f);
        }
        AddClearing(line[i], kRoadHalfWidth + 0.3f);
        // The next quad starts from this same offset, so neighbours share an edge exactly despite
        // the random width.
        lastAcross = across;
    }
}

void Landscape::AddClearing(vec2 centre, float radius) { mOpenGround.push_back({centre, radius}); }

void Landscape::AddPaving(vec2 centre, float radius, float height, Colour colour) {
    constexpr float kSlab = 1.5f;
    constexpr float kJoint = 0.04f;
    const auto corner = [&](int side, float distance) {
        // Corners lie half a step off the axis, the first at 11.25 degrees. Side 16 comes back to
        // side 0, which closes the ring.
        const float angle = glm::pi<float>() * static_cast<float>(2 * side + 1) / kSquareSides;
        return AtHeight(centre + vec2(std::sin(angle), std::cos(angle)) * distance, height);
    };
    // The innermost ring starts at 0, so its slabs narrow to triangles. Rings are laid whole: a
    // radius of 7.5 gives five, ending at 7.46, but a radius of 5 would be paved out to 5.96. Keep
    // the radius a multiple of kSlab.
    for (float inner = 0; inner < radius; inner += kSlab) {
        const float outer = inner + kSlab - kJoint;
        for (int side = 0; side < kSquareSides; ++side)
            DecorationAt(centre).Face(
                {corner(side, inner), corner(side, outer), corner(side + 1, outer), corner(side + 1, inner)}, kUp,
                colour * Random(0.95f, 1.04f));
    }
}

void Landscape::AddSquare(vec2 centre, float radius) {
    AddClearing(centre, radius + 0.5f);
    mSquares.push_back({centre, radius});
    const Colour paving = glm::mix(kStone, kSand, 0.55f);
    // The slabs come first in the tile, so that the bed beneath them, which shows only in the joints and at the rim,
    // fails the depth test where they lie rather than being shaded and then painted over.
    AddPaving(centre, radius, 0.05f, paving);
    DecorationAt(centre).Loft(
        kSquareSides,
        {{AtHeight(centre, 0.035f), vec2(radius + 0.15f), paving * 0.85f}, {AtHeight(centre, 0.036f), {}, paving}},
        Shape::Ends::Open);
}

void Landscape::AddPond(vec2 centre, float radius) {
    AddClearing(centre, radius);
    // Recorded before anything below asks for the ground's height, so that the obstacle stands on
    // the sunken bed.
    mPonds.push_back({centre, radius});
    // The water is one unit wider than the pond, where the ground is back at 0 and hides the edge
    // of the disc.
    DecorationAt(centre).Loft(12,
                              {{AtHeight(centre, kWaterLevel), vec2(radius + 1), kWater},
                               {AtHeight(centre, kWaterLevel + 0.001f), {}, kWater}},
                              Shape::Ends::Open);
    for (int pad = 0; pad < 7; ++pad) {
        const vec2 at = centre + vec2{Random(-0.5f, 0.5f), Random(-0.5f, 0.5f)} * radius;
        DecorationAt(centre).Spike(6, AtHeight(at, kWaterLevel + 0.02f), 0.4f, AtHeight(at, kWaterLevel + 0.05f),
                                   kLeaf);
    }
    // The obstacle ends half a unit inside the pond's radius, so the shore can be walked on.
    AddObstacle(centre, vec3(radius * 2 - 1), 0, true);
}

// Names are numbered by the count of props so far, which only grows while the map is built, so
// they stay unique. Use the returned reference before adding another prop, as growth may move the
// list.
Prop& Landscape::AddObstacle(vec2 at, vec3 size, float yaw, bool round) {
    nlohmann::json obstacle = BoxFields(size);
    obstacle["round"] = round;
    mModel.props.push_back({.name = "Obstacle" + std::to_string(mModel.props.size()),
                            .extras = {{"NavigationObstacle", obstacle}},
                            .position = Ground(at),
                            .yaw = yaw});
    return mModel.props.back();
}

void Landscape::Place(const Shape& shape, vec2 at, float radius, float yaw, float scale) {
    DecorationAt(at).Add(shape, Placement(Ground(at), {0, yaw, 0}, scale), Random(0.94f, 1.04f));
    // Without a radius the shape is only drawn: it reserves no room, gets no mark on the chart and
    // blocks nobody. The radius grows with the scale, and the obstacle takes it doubled, as a full
    // width.
    if (radius > 0) {
        mTaken.push_back({at, radius * scale});
        mChartMarks.push_back({at, radius * scale});
        AddObstacle(at, {radius * scale * 2, kObstacleHeight, radius * scale * 2}, 0, true);
    }
}

void Landscape::PlaceBuilding(const Shape& shape, vec2 at, vec3 size, float yaw, Colour roof) {
    mBuildings.push_back({at, vec2(size.x, size.z) / 2.0f, yaw, roof});
    // The clearing comes before the shape and the obstacle, so both read the levelled height. It
    // covers half the diagonal plus 0.5: a footprint of 6.7 by 5.1 gives about 4.7.
    AddClearing(at, glm::length(vec2(size.x, size.z)) / 2 + 0.5f);
    // The radius is 0 because the turned box added next does the blocking, and the chart draws the
    // footprint instead of a round mark.
    Place(shape, at, 0, yaw);
    Prop& building = AddObstacle(at, size, yaw, false);
    building.extras["layer"] = kSceneLayer;
    building.extras["BoxCollider"] = BoxFields(size);
}

void Landscape::PlacePlatform(const Shape& shape, vec2 at) {
    // Kept as a prop of its own rather than merged into the tile's decoration, because it needs
    // the walkable layer and a mesh collider.
    mModel.props.push_back({"Platform" + std::to_string(mModel.props.size()), shape, Walkable(), Ground(at)});
}

void Landscape::PlaceFence(vec2 from, vec2 to) {
    const vec2 run = to - from;
    // The sign of y is flipped because a positive yaw turns +x towards -z: a run along +z gives
    // -90.
    const float yaw = glm::degrees(std::atan2(-run.y, run.x));
    mFences.emplace_back(from, to);
    // Panels are whole and placed by their centres, so the last may overrun `to` by up to half a
    // panel. A run of 2.6 panels gets three and one of 2.4 gets two.
    for (float done = Props::kFenceLength / 2; done < glm::length(run); done += Props::kFenceLength) {
        const vec2 at = from + glm::normalize(run) * done;
        Place(Props::Fence(), at, 0, yaw);
        // Reserved by hand, since placing with a radius of 0 does not do it; otherwise trees could
        // be scattered into the fence.
        mTaken.push_back({at, 1});
        AddObstacle(at, {Props::kFenceLength, kObstacleHeight, 0.3f}, yaw, false);
    }
}

void Landscape::PlaceGate(vec2 at) {
    // The beam and the roof keep the camera out, as a building does, and leave the way beneath them open.
    constexpr vec3 kTopCentre(0, 4.4f, 0), kTopSize(2 * Props::kGateHalfWidth + 2.2f, 1.9f, 1.9f);
    AddClearing(at, Props::kGateHalfWidth + 1);
    mGates.push_back(at);
    Place(Props::Gate(), at, 0);
    // Only the two posts block the way, and the gap between them stays open. The box above reaches
    // from 3.45 to 5.35, clear of the posts' obstacles.
    for (const float x : {-Props::kGateHalfWidth, Props::kGateHalfWidth}) {
        AddObstacle(at + vec2(x, 0), {0.8f, kObstacleHeight, 0.8f}, 0, true);
    }
    const nlohmann::json top = {{"center", {kTopCentre.x, kTopCentre.y, kTopCentre.z}},
                                {"size", {kTopSize.x, kTopSize.y, kTopSize.z}}};
    mModel.props.push_back({.name = "GateTop" + std::to_string(mModel.props.size()),
                            .extras = {{"layer", kSceneLayer}, {"BoxCollider", top}},
                            .position = Ground(at)});
}

void Landscape::Scatter(const Shape& shape, int count, float radius, float spacing) {
    for (int i = 0; i < count; ++i) {
        // Braces fix the order of the two draws from left to right; as arguments in parentheses
        // their order would be up to the compiler, and the map could differ between builds.
        const vec2 at{Random(0, mSize), Random(0, mSize)};
        const float yaw = Random(0, 360);
        // A spot without room is dropped and not tried again, so crowded maps get fewer copies
        // than `count`.
        if (HasRoom(at, spacing)) {
            Place(shape, at, radius, yaw, Random(0.8f, 1.25f));
        }
    }
}

void Landscape::ScatterOnHills(const Shape& shape, int count) {
    constexpr float kReach = kHillsWidth * 0.6f;
    // Counts only what was placed and keeps trying, so the hills must have room for `count` copies
    // or the loop does not end.
    for (int placed = 0; placed < count;) {
        const vec2 at{Random(-kReach, mSize + kReach), Random(-kReach, mSize + kReach)};
        const float yaw = Random(0, 360);
        // The first test rejects the square itself, where the distance is 0. The second thins the
        // trees outwards: up to 4 units nothing is rejected, and at 16.4 about half are.
        if (DistanceOutside(at) > Random(0, 1) && DistanceOutside(at) < Random(4, kReach * 1.5f) && HasRoom(at, 3)) {
            Place(shape, at, 0, yaw, Random(1, 1.6f));
            ++placed;
        }
    }
}

void Landscape::AddGroundCell(Shape& shape, vec2 corner) {
    const vec3 corners[] = {Ground(corner), Ground(corner + vec2(kCell, 0)), Ground(corner + kCell),
                            Ground(corner + vec2(0, kCell))};
    // Chooses which diagonal splits the cell, so that the triangles do not all lean one way.
    // Starting at 0 gives corners 0 1 2 and 2 3 0; starting at 1 gives 1 2 3 and 3 0 1.
    const int first = Random(0, 1) < 0.5f ? 0 : 1;
    for (const int start : {first, first + 2}) {
        const std::vector<vec3> triangle = {corners[start], corners[(start + 1) % 4], corners[(start + 2) % 4]};
        const vec3 middle = (triangle[0] + triangle[1] + triangle[2]) / 3.0f;
        const float lushness = glm::smoothstep(-0.4f, 0.6f, glm::perlin(vec2(middle.x, middle.z) * 0.09f));
        Colour colour = glm::mix(mGrass, kMoss, lushness * 0.6f);
        colour = glm::mix(colour, kPine, glm::smoothstep(1.0f, 14.0f, middle.y) * 0.6f);
        // Pure sand at the water level and below, blending into grass by -0.05, so ponds get a
        // beach while level ground at 0 stays green.
        colour = glm::mix(kSand, colour, glm::smoothstep(kWaterLevel, -0.05f, middle.y));
        shape.Face(triangle, kUp, colour * Random(0.975f, 1.025f));
    }
}

Model Landscape::Finish() {
    std::map<std::pair<int, int>, Shape> ground;
    for (float z = -kHillsWidth; z < mSize + kHillsWidth; z += kCell) {
        for (float x = -kHillsWidth; x < mSize + kHillsWidth; x += kCell) {
            const vec2 middle = vec2(x, z) + kCell / 2;
            // The middle of the cell decides its side, since its corners may lie on the border.
            // Cells in the square go to walkable ground, and those outside join the scenery, which
            // has no collider.
            AddGroundCell(DistanceOutside(middle) > 0 ? DecorationAt(middle) : ground[TileOf(middle)], {x, z});
        }
    }
    const auto name = [](const char* kind, std::pair<int, int> tile) {
        return kind + std::to_string(tile.first) + "_" + std::to_string(tile.second);
    };
    for (auto& [tile, shape] : ground) mModel.props.push_back({name("Ground", tile), std::move(shape), Walkable()});
    const nlohmann::json scenery = {{"layer", kSceneLayer}, {"MeshRenderer", {{"shadowMode", "On"}}}};
    for (auto& [tile, shape] : mDecoration) mModel.props.push_back({name("Scenery", tile), std::move(shape), scenery});
    // The shapes and the model are moved out, so the landscape must not be used afterwards.
    return std::move(mModel);
}

namespace {

float DistanceToSegment(vec2 at, vec2 from, vec2 to) {
    const vec2 run = to - from;
    // The lower bound on the divisor keeps a segment of no length from dividing by zero; the
    // result is then the distance to its one point.
    const float along = glm::clamp(glm::dot(at - from, run) / std::max(glm::dot(run, run), 1e-6f), 0.0f, 1.0f);
    return glm::distance(at, from + run * along);
}

/// 1 well inside an edge, 0 outside, blended over one pixel.
float Inside(float distance, float pixel) { return glm::clamp(0.5f - distance / pixel, 0.0f, 1.0f); }

}  // namespace

// Paints in layers, each blended over the last, so the order of the blocks decides what covers
// what. In most of them `edge` is a distance that is negative inside the thing; a slightly larger
// outline is blended first and the fill over it.
vec3 Landscape::ChartColour(vec2 at, float pixel) const {
    constexpr Colour kInkLine = Rgb(0x5B4632);
    constexpr Colour kPaper = Rgb(0xF3E4C0);
    const float height = Ground(at).y;
    const float lushness = glm::smoothstep(-0.4f, 0.6f, glm::perlin(at * 0.09f));
    Colour colour = glm::mix(mGrass, kMoss, lushness * 0.6f);
    colour = glm::mix(colour, kPine, glm::smoothstep(0.8f, 10.0f, height) * 0.7f);
    // Contour lines every two units of height, faint, as on a surveyor's sheet.
    const float contour = std::abs(glm::fract(height / 2 + 0.5f) - 0.5f) * 2;
    // Contours fade in between heights 1 and 3, which keeps the level ground at 0 from counting as
    // one wide line.
    colour = glm::mix(colour, kInkLine,
                      (1 - glm::smoothstep(0.0f, 0.08f, contour)) * glm::smoothstep(1.0f, 3.0f, height) * 0.25f);
    colour = glm::mix(colour, glm::mix(mGrass, kSand, 0.25f), Inside(DistanceToOpenGround(at), pixel) * 0.35f);
    for (const Disc& pond : mPonds) {
        const float edge = glm::distance(at, pond.centre) - pond.radius + 0.5f;
        colour = glm::mix(colour, kSand, Inside(edge - 0.6f, pixel));
        colour = glm::mix(colour, glm::mix(kWater, kBlue, glm::smoothstep(pond.radius, 0.0f, -edge) * 0.3f),
                          Inside(edge, pixel));
    }
    for (const Disc& square : mSquares) {
        const float edge = glm::distance(at, square.centre) - square.radius;
        colour = glm::mix(colour, kInkLine, Inside(edge - 0.35f, pixel) * 0.6f);
        colour = glm::mix(colour, glm::mix(kStone, kSand, 0.55f), Inside(edge, pixel));
    }
    for (const std::vector<vec2>& road : mRoads) {
        float nearest = 1e9f;
        for (size_t i = 1; i < road.size(); ++i)
            nearest = std::min(nearest, DistanceToSegment(at, road[i - 1], road[i]));
        colour = glm::mix(colour, glm::mix(kSand, kWood, 0.35f), Inside(nearest - kRoadHalfWidth - 0.25f, pixel));
        colour = glm::mix(colour, kSand, Inside(nearest - kRoadHalfWidth, pixel));
    }
    for (const auto& [from, to] : mFences) {
        const float edge = DistanceToSegment(at, from, to) - 0.3f;
        colour = glm::mix(colour, kInk, Inside(edge - 0.2f, pixel) * 0.6f);
        colour = glm::mix(colour, kWood, Inside(edge, pixel));
    }
    for (const Disc& thing : mChartMarks) {
        // Trunks stand for trees, whose crowns the chart shows; anything larger is drawn as itself.
        const bool tree = thing.radius < 0.5f;
        const float radius = tree ? 1.5f : thing.radius;
        const float edge = glm::distance(at, thing.centre) - radius;
        if (edge > pixel) continue;
        // Crowns run from dark at the low z side to light at the high z side, which is the top of
        // the chart.
        const Colour crown =
            tree ? glm::mix(kPine, kLeaf, glm::clamp((at.y - thing.centre.y) / radius + 0.4f, 0.0f, 1.0f))
                 : glm::mix(kStone, kWhite, 0.2f);
        colour = glm::mix(colour, kInkLine, Inside(edge - 0.25f, pixel) * 0.5f);
        colour = glm::mix(colour, crown, Inside(edge, pixel));
    }
    for (const Footprint& building : mBuildings) {
        const float angle = glm::radians(building.yaw);
        const vec2 d = at - building.centre;
        // Turns the offset back into the building's own axes. With a yaw of 90, a point one unit
        // towards -z becomes local x = 1, matching the yaw of fences.
        const vec2 local(d.x * std::cos(angle) - d.y * std::sin(angle), d.x * std::sin(angle) + d.y * std::cos(angle));
        const vec2 out = glm::abs(local) - building.halfSize;
        // Distance to a rectangle: the first term counts outside it and rounds the corners, the
        // second is negative within it.
        const float edge = glm::length(glm::max(out, 0.0f)) + std::min(std::max(out.x, out.y), 0.0f);
        colour = glm::mix(colour, kInk, Inside(edge - 0.35f, pixel) * 0.8f);
        // The ridge of the roof shades one half.
        const Colour roof = local.y > 0 ? building.roof : building.roof * 0.78f;
        colour = glm::mix(colour, roof, Inside(edge, pixel));
    }
    for (const vec2& gate : mGates) {
        const vec2 d = glm::abs(at - gate) - vec2(Props::kGateHalfWidth + 0.8f, 0.5f);
        const float edge = glm::length(glm::max(d, 0.0f)) + std::min(std::max(d.x, d.y), 0.0f);
        colour = glm::mix(colour, kInk, Inside(edge - 0.3f, pixel));
        colour = glm::mix(colour, kRed, Inside(edge, pixel));
    }
    // Washed towards paper, as a painted map is, and darker towards the edges of the sheet.
    colour = glm::mix(colour, kPaper, 0.18f);
    // The length is 1 at the middle of a side and about 1.41 in a corner, so the corners darken by
    // nearly 22 percent and the centre not at all.
    const vec2 fromMiddle = (at - vec2(mSize / 2)) / (mSize / 2);
    return colour * (1 - 0.22f * glm::smoothstep(0.55f, 1.45f, glm::length(fromMiddle)));
}

// Makes no random draws, so drawing a chart, or changing its size, leaves the map itself as it
// was.
std::vector<uint8_t> Landscape::DrawChart(int side) const {
    const float pixel = mSize / static_cast<float>(side);
    std::vector<uint8_t> rgba;
    rgba.reserve(static_cast<size_t>(side) * side * 4);
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            const vec2 at((static_cast<float>(column) + 0.5f) * pixel,
                          mSize - (static_cast<float>(row) + 0.5f) * pixel);
            // Rounded first, because the conversion to bytes would otherwise cut the fraction off.
            const glm::u8vec3 colour = glm::round(glm::clamp(ChartColour(at, pixel), 0.0f, 1.0f) * 255.0f);
            rgba.insert(rgba.end(), {colour.r, colour.g, colour.b, 255});
        }
    }
    return rgba;
}
