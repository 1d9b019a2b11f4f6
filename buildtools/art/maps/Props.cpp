/*
 * Builds each piece of scenery from lofts, balls, spikes, boxes and flat patches, filling a fresh
 * Shape and returning it. A loft joins its rings in the order listed, each with a centre, a half
 * size and a colour: an empty half size closes it to a point, and two rings at one height make a
 * flat ledge. Parts sink into one another instead of being cut to fit, so moving one can open a
 * gap. The helpers at the top add to the shape they are given, and nothing but constants is
 * shared.
 */
#include "art/maps/Props.h"

using glm::vec2;
using glm::vec3;
using namespace Palette;

namespace Props {

namespace {

// Factors that mirror a part, so that both copies follow from one set of numbers.
constexpr float kSides[] = {-1, 1};
// For lofts that begin at kFooting and finish in a point or inside another part, where a missing
// cap is not seen.
constexpr Shape::Ends kOpen = Shape::Ends::Open;
/// Feet reach this far down, so that nothing floats on a slope.
constexpr float kFooting = -0.4f;

/// A hipped roof with flared eaves, its ridge along x.
void AddRoof(Shape& shape, float eaves, vec2 halfSize, float rise, Colour tiles) {
    // The ridge stops short of each end by 0.75 of the half depth, so halfSize.x must be more than
    // 0.75 * halfSize.y. The well's {1.3, 0.9} gives 1.3 - 0.675 = 0.625.
    const float ridge = halfSize.x - halfSize.y * 0.75f;
    // Makes the flare: the roof has come 45% of the way in at only 28% of its rise, so it is
    // shallow at the eaves and steeper above.
    const vec2 knee = glm::mix(halfSize, vec2(ridge, 0), 0.45f);
    shape.Loft(4, {{{0, eaves - 0.12f, 0}, halfSize - 0.08f, kBark},
                   {{0, eaves, 0}, halfSize, tiles},
                   {{0, eaves + rise * 0.28f, 0}, knee, tiles * 1.08f},
                   {{0, eaves + rise, 0}, {ridge, 0.05f}, tiles}});
    shape.Box({0, eaves + rise, 0}, {ridge + 0.15f, 0.1f, 0.12f}, kCream);
    for (const float side : kSides) {
        const vec3 end(side * ridge, eaves + rise, 0);
        shape.Spike(4, end, 0.13f, end + vec3(side * 0.35f, 0.5f, 0), kGold);
    }
}

void AddWindow(Shape& wall, vec3 centre) {
    wall.Patch(centre, {0.5f, 0.45f}, kWood);
    for (const float x : kSides) {
        for (const float y : kSides) {
            // Panes stand 0.02 before the wood, as surfaces in one plane would flicker. They begin
            // 0.04 from the middle, which leaves bars 0.08 wide.
            wall.Patch(centre + vec3(x * 0.22f, y * 0.2f, 0.02f), {0.18f, 0.16f}, kGold);
        }
    }
}

void AddPaperLantern(Shape& shape, vec3 centre) {
    shape.Ball(6, centre, {0.24f, 0.27f, 0.24f}, kRed);
    shape.Spike(3, centre - vec3(0, 0.22f, 0), 0.04f, centre - vec3(0, 0.55f, 0), kGold);
}

}  // namespace

Shape Pine() {
    Shape pine;
    // The trunk's top at 1.3 lies inside the lowest tier, which starts at 1.2. Each tier above
    // starts below the tip of the last or level with it.
    pine.Loft(4, {{{0, kFooting, 0}, vec2(0.2f), kBark}, {{0, 1.3f, 0}, vec2(0.15f), kBark}}, kOpen);
    pine.Loft(6, {{{0, 1.2f, 0}, vec2(1.35f), kPine}, {{0, 3.3f, 0}, {}, kPine}});
    pine.Spike(6, {0, 2.3f, 0}, 1.05f, {0, 4.2f, 0}, kPine * 1.1f);
    pine.Spike(6, {0, 3.3f, 0}, 0.72f, {0, 5, 0}, kPine * 1.2f);
    return pine;
}

Shape LeafyTree(Colour crown) {
    Shape tree;
    tree.Loft(4, {{{0, kFooting, 0}, vec2(0.26f), kWood}, {{0.15f, 2.2f, 0}, vec2(0.13f), kWood}}, kOpen);
    tree.Ball(6, {0.15f, 3.1f, 0}, {1.5f, 1.25f, 1.5f}, crown);
    tree.Ball(5, {-0.85f, 2.4f, 0.45f}, {0.9f, 0.75f, 0.9f}, crown * 0.92f);
    tree.Ball(5, {1.05f, 2.5f, -0.5f}, {0.8f, 0.7f, 0.8f}, crown * 0.96f);
    return tree;
}

Shape Bush() {
    Shape bush;
    bush.Ball(5, {0, 0.3f, 0}, {0.6f, 0.5f, 0.6f}, kLeaf);
    bush.Ball(4, {0.5f, 0.18f, 0.2f}, vec3(0.36f), kMoss);
    return bush;
}

Shape Rock() {
    Shape rock;
    rock.Loft(5, {{{0, kFooting, 0}, {0.8f, 0.7f}, kStone * 0.9f},
                  {{0.05f, 0.45f, 0}, {0.85f, 0.7f}, kStone},
                  {{-0.15f, 1.05f, 0.1f}, {0.4f, 0.35f}, kStone}});
    rock.Ball(4, {0.85f, 0.1f, 0.5f}, vec3(0.35f), kStone * 0.95f);
    return rock;
}

Shape Tuft() {
    Shape tuft;
    for (const vec3& tip : {vec3(-0.2f, 0.3f, 0), vec3(0.02f, 0.42f, 0.08f), vec3(0.2f, 0.28f, -0.08f)}) {
        tuft.Spike(3, {tip.x * 0.3f, -0.03f, 0}, 0.03f, tip, kMoss * 1.1f);
    }
    return tuft;
}

Shape Flower(Colour petals) {
    Shape flower;
    flower.Spike(3, {0, -0.03f, 0}, 0.02f, {0, 0.3f, 0}, kLeaf);
    // A funnel: it starts as a point on the stem and opens upwards.
    flower.Loft(5, {{{0, 0.2f, 0}, {}, petals}, {{0, 0.3f, 0}, vec2(0.1f), petals}});
    flower.Spike(3, {0, 0.3f, 0}, 0.022f, {0, 0.34f, 0}, kAmber);
    return flower;
}

Shape Toadstool() {
    Shape toadstool;
    toadstool.Spike(4, {0, -0.05f, 0}, 0.08f, {0, 0.45f, 0}, kCream);
    toadstool.Loft(6, {{{0, 0.24f, 0}, vec2(0.22f), kRed}, {{0, 0.4f, 0}, vec2(0.1f), kRed}});
    return toadstool;
}

// The openings do not scale with the walls. Front windows are 0.5 to either side of 0.62 *
// halfSize.x and the door frame reaches 0.7, so they stay apart only when halfSize.x is above
// about 1.94.
Shape House(vec2 halfSize, Colour roof) {
    constexpr float kEaves = 3;
    Shape house;
    house.Loft(4,
               {{{0, kFooting, 0}, halfSize + 0.15f, kStone},
                {{0, 0.45f, 0}, halfSize + 0.12f, kStone},
                {{0, 0.45f, 0}, halfSize, kCream},
                {{0, kEaves - 0.45f, 0}, halfSize, kWood},
                {{0, kEaves, 0}, halfSize, kWood}},
               kOpen);
    AddRoof(house, kEaves, halfSize + 0.85f, 2, roof);
    const float front = halfSize.y + 0.02f;
    // Laid out as if it were the front, then turned half round at the end.
    Shape back;
    Shape gable;
    // Its distance from the middle is halfSize.x, not y, because the quarter turns below carry it
    // to the walls at either end of x.
    AddWindow(gable, {0, 1.65f, halfSize.x + 0.02f});
    for (const float side : kSides) {
        for (const float depth : kSides) {
            house.Box({side * halfSize.x, kEaves / 2, depth * halfSize.y}, {0.14f, kEaves / 2, 0.14f}, kWine);
        }
        AddWindow(house, {side * halfSize.x * 0.62f, 1.65f, front});
        AddWindow(back, {side * halfSize.x * 0.45f, 1.65f, front});
        house.Add(gable, Placement({}, {0, side * 90, 0}));
        house.Patch({side * 0.3f, 1.35f, front + 0.02f}, {0.28f, 0.9f}, kRed);
        // Hangs under the eaves, which reach 0.85 out: its top is at 2.55 + 0.27 = 2.82, just
        // below the roof's underside at 2.88.
        AddPaperLantern(house, {side * (halfSize.x + 0.3f), 2.55f, front + 0.5f});
    }
    house.Add(back, Placement({}, {0, 180, 0}));
    house.Patch({0, 1.4f, front}, {0.7f, 0.98f}, kBark);
    house.Box({0, 0.05f, front + 0.3f}, {0.9f, 0.18f, 0.3f}, kStone);
    return house;
}

Shape Tent() {
    Shape tent;
    tent.Loft(8,
              {{{0, kFooting, 0}, vec2(1.9f), kCream},
               {{0, 1.5f, 0}, vec2(1.8f), kRed},
               {{0, 1.75f, 0}, vec2(1.95f), kSand},
               {{0, 3, 0}, {}, kSand}},
              kOpen);
    // The door leans with the wall, whose half size shrinks from 1.9 to 1.8, and keeps a little in
    // front of it.
    tent.Face({{-0.55f, 0, 1.9f}, {0.55f, 0, 1.9f}, {0, 1.45f, 1.83f}}, {0, 0, 1}, kBark);
    tent.Spike(3, {0, 2.9f, 0}, 0.04f, {0, 4.1f, 0}, kBark);
    tent.Sheet({{0, 3.9f, 0}, {0, 3.45f, 0}, {0.9f, 3.65f, 0}}, kRed);
    return tent;
}

Shape Gate() {
    Shape gate;
    for (const float side : kSides) {
        const float x = side * kGateHalfWidth;
        gate.Loft(6,
                  {{{x, kFooting, 0}, vec2(0.4f), kStone},
                   {{x, 0.6f, 0}, vec2(0.32f), kStone},
                   {{x, 0.6f, 0}, vec2(0.22f), kRed},
                   {{x, 4.5f, 0}, vec2(0.2f), kRed}},
                  kOpen);
        // Its top at 3.47 is just under the beam's lower side at 3.49, and its tassel ends at
        // 2.65, which is the headroom there.
        AddPaperLantern(gate, {x * 0.66f, 3.2f, 0});
    }
    gate.Box({0, 3.65f, 0}, {kGateHalfWidth + 0.6f, 0.16f, 0.13f}, kRed);
    gate.Box({0, 4.05f, 0}, {0.7f, 0.3f, 0.16f}, kGold);
    AddRoof(gate, 4.5f, {kGateHalfWidth + 1.1f, 0.95f}, 0.8f, kTeal);
    return gate;
}

Shape Lantern() {
    Shape lantern;
    lantern.Loft(4,
                 {{{0, kFooting, 0}, vec2(0.4f), kStone},
                  {{0, 0.25f, 0}, vec2(0.13f), kStone},
                  {{0, 0.85f, 0}, vec2(0.11f), kStone},
                  {{0, 1, 0}, vec2(0.27f), kStone},
                  {{0, 1, 0}, vec2(0.18f), kGold},
                  {{0, 1.32f, 0}, vec2(0.18f), kSlate},
                  {{0, 1.32f, 0}, vec2(0.38f), kSlate},
                  {{0, 1.68f, 0}, {}, kSlate}},
                 kOpen);
    return lantern;
}

Shape Well() {
    Shape well;
    // The rings climb the outside, cross the rim, go down the inside to the water at 0.5 and close
    // over its middle.
    well.Loft(8,
              {{{0, kFooting, 0}, vec2(1), kStone},
               {{0, 0.8f, 0}, vec2(0.95f), kStone * 1.1f},
               {{0, 0.8f, 0}, vec2(0.7f), kSlate},
               {{0, 0.5f, 0}, vec2(0.7f), kWater},
               {{0, 0.5f, 0}, {}, kWater}},
              kOpen);
    for (const float side : kSides) {
        // Stands on the rim, between the half sizes 0.7 and 0.95, and runs from 0.75 to 2.25 to
        // end inside both rim and roof.
        well.Box({side * 0.83f, 1.5f, 0}, {0.07f, 0.75f, 0.07f}, kWood);
    }
    AddRoof(well, 2.3f, {1.3f, 0.9f}, 0.6f, kRed);
    return well;
}

Shape Fence() {
    Shape fence;
    for (const float side : kSides) {
        fence.Box({side * (kFenceLength / 2 - 0.3f), 0.3f, 0}, {0.08f, 0.7f, 0.08f}, kWood);
        // Here the sign picks the lower or upper rail, at 0.38 or 0.78. Rails run the full length,
        // so fences set kFenceLength apart meet.
        fence.Box({0, 0.58f + side * 0.2f, 0}, {kFenceLength / 2, 0.055f, 0.035f}, kTan);
    }
    return fence;
}

Shape Podium() {
    Shape podium;
    // The gold band is a ring of the top itself, between 1.15 and 1.05 at the same height, so it
    // neither flickers nor raises the surface.
    podium.Loft(12,
                {{{0, kFooting, 0}, vec2(1.7f), kStone},
                 {{0, kPodiumHeight / 2, 0}, vec2(1.7f), kStone},
                 {{0, kPodiumHeight / 2, 0}, vec2(1.35f), kStone},
                 {{0, kPodiumHeight, 0}, vec2(1.35f), kCream},
                 {{0, kPodiumHeight, 0}, vec2(1.15f), kGold},
                 {{0, kPodiumHeight, 0}, vec2(1.05f), kCream},
                 {{0, kPodiumHeight, 0}, {}, kCream}},
                kOpen);
    return podium;
}

}  // namespace Props
