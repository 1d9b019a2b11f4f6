/*
 * Builds four separate shapes and packs them as named props into one model, which is written as a
 * single file. The pieces agree only through shared numbers, such as the pole height that the cord
 * of pennants hangs from.
 */
#include "art/maps/Fair.h"

#include "art/ArtFolder.h"
#include "art/Model.h"

using glm::vec2;
using glm::vec3;
using namespace Palette;

namespace {

// The foot of a pole lies this far below its origin, so that a dip in the ground leaves no gap.
constexpr float kFooting = -0.6f;
constexpr float kPoleHeight = 3.6f;

Shape Counter() {
    Shape counter;
    counter.Box({0, 0.15f, 0}, {1.1f, 0.65f, 0.5f}, kWood);
    counter.Box({0, 0.83f, 0}, {1.2f, 0.04f, 0.6f}, kTan);
    for (const vec2& at : {vec2(-1.15f, -0.55f), {1.15f, -0.55f}, {-1.15f, 0.55f}, {1.15f, 0.55f}})
        counter.Box({at.x, 0.8f, at.y}, {0.05f, 1.4f, 0.05f}, kBark);
    float x = -0.8f;
    for (const Colour& fruit : {kRed, kGold, kLeaf, kAmber, kPlum}) {
        counter.Ball(5, {x, 1.02f, 0.2f}, vec3(0.17f), fruit);
        x += 0.4f;
    }
    return counter;
}

Shape Awning() {
    constexpr int kStripes = 7;
    constexpr float kStripeWidth = 0.4f;
    Shape awning;
    for (int stripe = 0; stripe < kStripes; ++stripe) {
        // Centres the stripes on x = 0: stripe 0 runs from -1.4 to -1 and stripe 6 from 1 to 1.4.
        // An odd count puts red at both ends.
        const float left = (static_cast<float>(stripe) - kStripes / 2.0f) * kStripeWidth;
        const float right = left + kStripeWidth;
        const Colour colour = stripe % 2 == 0 ? kRed : kCream;
        for (const float z : {-0.9f, 0.9f}) {
            awning.Sheet({{left, 2.6f, 0}, {right, 2.6f, 0}, {right, 2.05f, z}, {left, 2.05f, z}}, colour);
            awning.Sheet({{left, 2.05f, z}, {right, 2.05f, z}, {(left + right) / 2, 1.8f, z}}, colour);
        }
    }
    return awning;
}

Shape Pole() {
    Shape pole;
    pole.Loft(6, {{{0, kFooting, 0}, vec2(0.09f), kWood}, {{0, kPoleHeight, 0}, vec2(0.06f), kWood}});
    pole.Ball(5, {0, kPoleHeight + 0.1f, 0}, vec3(0.14f), kGold);
    return pole;
}

/// Hangs between poles at x = -3 and 3.
Shape Pennants() {
    constexpr int kCount = 10;
    constexpr Colour kColours[] = {kRed, kGold, kTeal, kCream, kPlum};
    // A parabola at height 3.5 by the poles and 3 in the middle, where index 5 gives across = 0.
    // It is also called with kCount, for the right end of the last pennant.
    const auto onCord = [](int index) {
        const float across = static_cast<float>(index) * 2 / kCount - 1;
        return vec3(across * 3, kPoleHeight - 0.1f - 0.5f * (1 - across * across), 0);
    };
    Shape pennants;
    for (int index = 0; index < kCount; ++index) {
        const vec3 left = onCord(index);
        const vec3 right = onCord(index + 1);
        pennants.Sheet({left, right, (left + right) / 2.0f - vec3(0, 0.6f, 0)}, kColours[index % std::size(kColours)]);
    }
    pennants.LevelNormals();
    return pennants;
}

}  // namespace

void WriteFair(const ArtFolder& folder) {
    const Model fair{
        .name = "Fair",
        .props = {{"Counter", Counter()}, {"Awning", Awning()}, {"Pole", Pole()}, {"Pennants", Pennants()}}};
    folder.Write("models/Fair.glb", fair.Encode());
}
