/*
 * Builds animals, wings, a mask, a herb and a cart wholly from code: a list of bones, a skin of
 * simple solids and a few clips. Bones are referred to by their index in the list, so the enums
 * and the lists must keep the same order. Joints and skin share one space, with y up and z towards
 * the front, which lets a shape be placed by a joint's position. Turns in the poses are in
 * degrees. The clip names match the states of ActorController, which looks them up by name.
 */
#include "art/cast/Creatures.h"

using glm::vec2;
using glm::vec3;
using namespace Palette;

namespace {

// Factors for x that mirror a shape: -1 gives the left side, 1 the right.
constexpr float kSides[] = {-1, 1};
constexpr Shape::Ends kClosed = Shape::Ends::Closed;
constexpr Shape::Along kLengthwise = Shape::Along::Z;

// The order must match BeastBones. AddLegs loops from ForeL to HindR, so the four legs stay
// together, and MakeHorse numbers its extra bones from HindR on.
enum BeastJoint { Trunk, Head, Tail, ForeL, ForeR, HindL, HindR };

/// `hip` is the right foreleg's joint; the hind legs are as far behind the middle.
std::vector<Bone> BeastBones(vec3 trunk, vec3 head, vec3 tail, vec3 hip) {
    // A parent of -1 marks the root. Flipping signs of one hip yields all four: the boar's {0.21,
    // 0.38, 0.3} gives {-0.21, 0.38, -0.3} for HindL.
    return {{"Trunk", -1, trunk},
            {"Head", Trunk, head},
            {"Tail", Trunk, tail},
            {"ForeL", Trunk, hip * vec3(-1, 1, 1)},
            {"ForeR", Trunk, hip},
            {"HindL", Trunk, hip * vec3(-1, 1, -1)},
            {"HindR", Trunk, hip * vec3(1, 1, -1)}};
}

void AddLegs(Model& beast, float thickness, Colour coat, Colour sock) {
    // Reads the joints from the bones, so these must be in place before the call. Each leg hangs
    // on a single bone and swings stiffly from the hip.
    for (int leg = ForeL; leg <= HindR; ++leg) {
        const vec3 hip = beast.bones[leg].position;
        // Scales only the height: 0 is the ground and 1 the joint. The leg begins at 1.1, so that
        // its top is hidden inside the body.
        const auto at = [hip](float part) { return hip * vec3(1, part, 1); };
        beast.skin.Loft(4, {{at(1.1f), vec2(thickness, thickness * 1.4f), coat, leg},
                            {at(0.35f), vec2(thickness * 0.62f), sock, leg},
                            {at(0), vec2(thickness * 0.85f), sock, leg}});
    }
}

Motion Grazing() {
    return Cycle({}, {{{Head, {3, 0, 0}}, {Tail, {0, 0, 18}}}, {0, -0.008f, 0}}, {{{Head, {0, 4, 0}}}});
}

Motion Galloping(float bounce) {
    // Fore and hind legs turn in opposite directions, which gathers and stretches the body. Left
    // and right differ by 8 degrees, so that the pairs do not move as one.
    return Cycle(
        {{{Tail, {35, 0, 0}}, {Head, {8, 0, 0}}}, {0, bounce * 0.5f, 0}},
        {{{ForeL, {-42, 0, 0}}, {ForeR, {-34, 0, 0}}, {HindL, {42, 0, 0}}, {HindR, {34, 0, 0}}, {Head, {5, 0, 0}}},
         {0, bounce, 0}},
        {{{Trunk, {-5, 0, 0}}, {ForeR, {20, 0, 0}}, {HindR, {-20, 0, 0}}, {Tail, {12, 0, 0}}}});
}

std::vector<Clip> BoarClips() {
    const Pose crouch = {{{Head, {24, 0, 0}}, {Trunk, {7, 0, 0}}, {ForeL, {-25, 0, 0}}, {ForeR, {-25, 0, 0}}},
                         {0, -0.05f, -0.2f}};
    // Head and trunk turn the other way from the crouch, and the offset goes from 0.2 back to 0.5
    // forward, so the thrust covers 0.7 in all.
    const Pose gore = {{{Head, {-28, 0, 0}},
                        {Trunk, {-16, 0, 0}},
                        {ForeL, {-40, 0, 0}},
                        {ForeR, {-30, 0, 0}},
                        {HindL, {40, 0, 0}},
                        {HindR, {40, 0, 0}}},
                       {0, 0.12f, 0.5f}};
    const Pose wince = {{{Head, {-14, 18, 0}}, {Trunk, {-9, 0, 6}}}, {0, 0.04f, -0.18f}};
    // The trunk is the root, so its turn of 100 degrees takes the head, tail and legs along.
    const Pose toppled = {{{Trunk, {0, 0, 100}}, {Head, {12, 0, 0}}, {ForeL, {-25, 0, 0}}, {HindR, {25, 0, 0}}},
                          {0, -0.2f, 0}};
    // Attack and Damage begin and end in the rest pose, because the controller goes on to Stand
    // after them. Knock and Dead end in another pose, since their states hold the last one. There
    // is no clip for Skill, which therefore plays Attack.
    return {{"Stand", 1.8f, Grazing()},
            {"Run", 0.42f, Galloping(0.05f)},
            {"Attack", 0.8f, Keyed({{0, {}}, {0.32f, crouch}, {0.5f, gore}, {1, {}}})},
            {"Damage", 0.4f, Keyed({{0, {}}, {0.25f, wince}, {1, {}}})},
            {"Knock", 0.2f, Keyed({{0, {}}, {1, wince}})},
            {"Dead", 0.8f, Keyed({{0, {}}, {0.3f, wince + Pose{{}, {0, 0.25f, 0}}}, {0.8f, toppled}})}};
}

void AddBoarHead(Shape& skin) {
    skin.Loft(6,
              {{{0, 0.66f, 0.36f}, {0.3f, 0.32f}, kWood, Head},
               {{0, 0.6f, 0.68f}, {0.22f, 0.23f}, kTan, Head},
               {{0, 0.5f, 0.88f}, {0.115f, 0.11f}, kBlush, Head},
               {{0, 0.5f, 0.97f}, {0.13f, 0.12f}, kBlush, Head}},
              kClosed, kLengthwise);
    for (const float side : kSides) {
        // Lies at 0.973, just in front of the snout's last section at 0.97, which would otherwise
        // cover it.
        skin.Patch({side * 0.055f, 0.5f, 0.973f}, {0.02f, 0.035f}, kWine, Head);
        skin.Spike(3, {side * 0.16f, 0.44f, 0.8f}, 0.032f, {side * 0.29f, 0.72f, 0.95f}, kCream, Head);
        skin.Spike(3, {side * 0.2f, 0.85f, 0.48f}, 0.06f, {side * 0.36f, 1.14f, 0.5f}, kBark, Head);
        skin.Box({side * 0.155f, 0.735f, 0.69f}, {0.032f, 0.04f, 0.03f}, kInk, Head);
    }
}

void AddHorseHead(Shape& skin, const HorseLook& look) {
    // The neck's lower section follows the trunk and its upper one the head, so it bends when the
    // head turns. Its ends can stay open because they are sunk into the body and the skull.
    skin.Loft(
        4,
        {{{0, 1.05f, 0.52f}, {0.17f, 0.26f}, look.coat, Trunk}, {{0, 1.78f, 0.84f}, {0.11f, 0.15f}, look.coat, Head}},
        Shape::Ends::Open);
    skin.Loft(6,
              {{{0, 1.78f, 0.68f}, {0.11f, 0.13f}, look.coat, Head},
               {{0, 1.76f, 0.95f}, {0.16f, 0.2f}, look.coat, Head},
               {{0, 1.63f, 1.2f}, {0.115f, 0.135f}, kTan, Head},
               {{0, 1.58f, 1.36f}, {0.1f, 0.1f}, kTan, Head}},
              kClosed, kLengthwise);
    // Split between trunk and head like the neck, so that the mane bends with it. The last section
    // has no size and closes the shape in a point.
    skin.Loft(4, {{{0, 1.3f, 0.3f}, {0.03f, 0.07f}, look.mane, Trunk},
                  {{0, 1.85f, 0.66f}, {0.055f, 0.13f}, look.mane, Head},
                  {{0, 2.04f, 0.95f}, {}, look.mane, Head}});
    for (const float side : kSides) {
        skin.Spike(3, {side * 0.1f, 1.9f, 0.82f}, 0.035f, {side * 0.15f, 2.14f, 0.8f}, look.coat, Head);
        skin.Box({side * 0.145f, 1.79f, 1.02f}, {0.018f, 0.035f, 0.028f}, kInk, Head);
    }
}

}  // namespace

Model MakeBoar() {
    // The bones come first because AddLegs takes its measures from them.
    Model boar{.name = "Boar",
               .bones = BeastBones({0, 0.6f, 0}, {0, 0.64f, 0.38f}, {0, 0.7f, -0.62f}, {0.21f, 0.38f, 0.3f}),
               .clips = BoarClips()};
    boar.skin.Loft(6,
                   {{{0, 0.6f, -0.66f}, {0.15f, 0.16f}, kWood, Trunk},
                    {{0, 0.6f, -0.42f}, {0.31f, 0.3f}, kWood, Trunk},
                    {{0, 0.66f, 0.12f}, {0.37f, 0.39f}, kBark, Trunk},
                    {{0, 0.66f, 0.42f}, {0.32f, 0.35f}, kBark, Trunk}},
                   kClosed, kLengthwise);
    // The bases follow the curve of the back, and each tip lies 0.24 higher and 0.14 further back
    // than its base.
    for (const vec3& bristle :
         {vec3(0, 1, 0.3f), vec3(0, 1.02f, 0.08f), vec3(0, 0.96f, -0.14f), vec3(0, 0.9f, -0.34f)}) {
        boar.skin.Spike(4, bristle, 0.075f, bristle + vec3(0, 0.24f, -0.14f), kAmber, Trunk);
    }
    boar.skin.Spike(3, {0, 0.7f, -0.64f}, 0.03f, {0, 0.42f, -0.8f}, kBark, Tail);
    AddBoarHead(boar.skin);
    AddLegs(boar, 0.095f, kWood, kInk);
    return boar;
}

Model MakeHorse(const std::string& name, const HorseLook& look) {
    Model horse{.name = name,
                .bones = BeastBones({0, 1.05f, 0}, {0, 1.3f, 0.6f}, {0, 1.22f, -0.8f}, {0.18f, 0.88f, 0.52f}),
                .clips = {{"Stand", 2.4f, Grazing()}, {"Run", 0.5f, Galloping(0.06f)}}};
    // The first bone after the seven from BeastBones has index 7, so the insertion below must come
    // before any other bone is added.
    enum { TailMiddle = HindR + 1 };
    // Tail, TailMiddle and TailTip form a chain, the one that starts at the "Trunk/Tail" path
    // given to the mounts' springs.
    horse.bones.insert(horse.bones.end(), {{"TailMiddle", Tail, {0, 0.98f, -1.04f}},
                                           {"TailTip", TailMiddle, {0, 0.48f, -1.04f}},
                                           {"Seat", Trunk, {0, 1.36f, 0.05f}}});
    // Seat1 comes last, so the other bones keep their numbers whether or not there is a pillion.
    if (look.hasPillion) {
        horse.bones.push_back({"Seat1", Trunk, {0, 1.38f, -0.56f}});
        horse.skin.Box({0, 1.35f, -0.56f}, {0.17f, 0.045f, 0.18f}, kBark, Trunk);
    }
    // The sections run from rump to chest. Gold sections stand 0.06 from the coat's at each end of
    // the blanket, which keeps the trimming narrow.
    horse.skin.Loft(6,
                    {{{0, 1.08f, -0.86f}, {0.14f, 0.15f}, look.coat, Trunk},
                     {{0, 1.06f, -0.62f}, {0.28f, 0.29f}, kGold, Trunk},
                     {{0, 1.05f, -0.56f}, {0.285f, 0.295f}, look.blanket, Trunk},
                     {{0, 1.04f, 0.24f}, {0.285f, 0.3f}, kGold, Trunk},
                     {{0, 1.04f, 0.3f}, {0.28f, 0.3f}, look.coat, Trunk},
                     {{0, 1.06f, 0.6f}, {0.26f, 0.3f}, look.coat, Trunk},
                     {{0, 1.1f, 0.8f}, {0.13f, 0.17f}, look.coat, Trunk}},
                    kClosed, kLengthwise);
    horse.skin.Box({0, 1.35f, 0.02f}, {0.17f, 0.035f, 0.22f}, kBark, Trunk);
    // The sections start near the tail's root and then lie on the joints of TailMiddle and
    // TailTip, each bound to the bone above, so the hair bends where the chain does.
    horse.skin.Loft(4, {{{0, 1.26f, -0.82f}, vec2(0.04f), look.mane, Tail},
                        {{0, 0.98f, -1.04f}, vec2(0.09f), look.mane, Tail},
                        {{0, 0.48f, -1.04f}, {}, look.mane, TailMiddle}});
    AddHorseHead(horse.skin, look);
    AddLegs(horse, 0.1f, look.coat, kTan);
    return horse;
}

Model MakeWings() {
    enum { Root, Left, Right };
    // The wings turn by opposite amounts about y and z, which makes the beat symmetrical.
    const Pose beat = {{{Left, {0, -16, 5}}, {Right, {0, 16, -5}}}};
    Model wings{.name = "Wings001",
                .bones = {{"WingRoot", -1, {}}, {"WingL", Root, {-0.04f, 0, 0}}, {"WingR", Root, {0.04f, 0, 0}}},
                .clips = {{"Stand", 1.6f, Cycle(beat * 1.4f, beat)}}};
    // Measured from the joint of the right wing, with x pointing outwards; `side` mirrors them for
    // the left.
    constexpr vec2 kFeatherTips[] = {{1.05f, 0.72f}, {1.08f, 0.36f}, {0.92f, 0.04f}, {0.68f, -0.22f}, {0.4f, -0.4f}};
    for (const float side : kSides) {
        float depth = -0.02f;
        for (const vec2& tip : kFeatherTips) {
            // Rotating the tip by a quarter turn gives the direction across the feather, and 0.16
            // makes its half width grow with its length. The tip {1.05, 0.72} gives about {-0.115,
            // 0.168}.
            const vec2 across = vec2(-tip.y, tip.x) * 0.16f;
            // The shift of 0.04 puts a feather's root on its wing's joint, at x = -0.04 on the
            // left and 0.04 on the right.
            const auto at = [&](vec2 point) { return vec3(side * (point.x + 0.04f), point.y, depth); };
            const int bone = side < 0 ? Left : Right;
            // A feather is two triangles that share their widest edge, at 0.7 of its length: a
            // white one towards the root and a blue one at the tip.
            wings.skin.Sheet({at({}), at(tip * 0.7f + across), at(tip * 0.7f - across)}, kWhite, bone);
            wings.skin.Sheet({at(tip), at(tip * 0.7f + across), at(tip * 0.7f - across)}, kWater, bone);
            // Each feather lies a little behind the one before, since overlapping sheets at the
            // same depth would flicker.
            depth -= 0.006f;
        }
    }
    return wings;
}

Model MakeMask() {
    // The clip does not move, but it has to exist: every state without a clip of its own falls
    // back in the end to Stand.
    Model mask{.name = "Mask001", .bones = {{"MaskRoot", -1, {}}}, .clips = {{"Stand", 1, Cycle({}, {})}}};
    mask.skin.Loft(6, {{{0, 0, -0.02f}, {0.2f, 0.19f}, kWhite}, {{0, -0.01f, 0.04f}, {0.16f, 0.15f}, kWhite}}, kClosed,
                   kLengthwise);
    mask.skin.Spike(4, {0, -0.07f, 0.04f}, 0.05f, {0, -0.1f, 0.16f}, kWhite);
    for (const float side : kSides) {
        mask.skin.Sheet({{side * 0.04f, 0.17f, 0.02f}, {side * 0.19f, 0.08f, 0.02f}, {side * 0.19f, 0.33f, 0.02f}},
                        kRed);
        // Stands 0.003 in front of the mask's last section at 0.04, so that the surface does not
        // hide it.
        mask.skin.Face({{side * 0.04f, 0, 0.043f}, {side * 0.12f, 0, 0.043f}, {side * 0.14f, 0.06f, 0.043f}}, {0, 0, 1},
                       kRed);
    }
    return mask;
}

Model MakeHerb() {
    constexpr int kLeaves = 7;
    Model herb{.name = "Herb",
               .bones = {{"HerbRoot", -1, {}}},
               .clips = {{"Stand", 3, Cycle({}, {.turns = {{0, {0, 0, 4}}}})}}};
    Shape leaf;
    leaf.Ball(4, {0, 0.35f, 0}, {0.14f, 0.38f, 0.04f}, kPine);
    // One leaf is built and added seven times, leaning 48 degrees and turned about y in steps of
    // 360 / 7, about 51.4. Its lower end lies at the origin, round which it turns, so the leaves
    // meet at the root.
    for (int number = 0; number < kLeaves; ++number)
        herb.skin.Add(leaf, Placement({}, {48, 360.0f / kLeaves * static_cast<float>(number), 0}));
    for (const glm::vec3& bloom : {glm::vec3(0, 0.9f, 0), {0.22f, 0.7f, 0.08f}, {-0.18f, 0.66f, -0.12f}}) {
        // The stalk tapers from the ground to the middle of the bloom, where the ball covers its
        // tip.
        herb.skin.Spike(3, {}, 0.04f, bloom, kLeaf);
        herb.skin.Ball(5, bloom, glm::vec3(0.11f), kRed);
    }
    return herb;
}

Model MakeCart() {
    // All parts hang on one bone, so the wheels do not turn; Run only makes the whole cart bob by
    // 0.015.
    Model cart{.name = "Cart",
               .bones = {{"CartRoot", -1, {}}},
               .clips = {{"Stand", 2, Cycle({}, {})}, {"Run", 0.4f, Cycle({}, {{}, {0, 0.015f, 0}})}}};
    Shape& body = cart.skin;
    body.Box({0, 0.72f, -0.1f}, {0.48f, 0.16f, 0.78f}, kWood);
    body.Box({0, 0.9f, -0.1f}, {0.5f, 0.03f, 0.8f}, kBark);
    // The strongboxes under a red cloth, bound in gold.
    body.Box({0, 1.12f, -0.2f}, {0.4f, 0.2f, 0.55f}, kRed);
    // Larger than the red box by 0.01 at the sides and ends, so that the band shows outside it.
    body.Box({0, 1.12f, -0.2f}, {0.41f, 0.04f, 0.56f}, kGold);
    body.Box({0, 1.38f, -0.2f}, {0.3f, 0.07f, 0.4f}, kWine);
    for (const float side : kSides) {
        for (const float z : {0.38f, -0.55f}) {
            // A ball flattened along the axle serves as the wheel; the gold hub is centred 0.06
            // further out, so that it sticks out of it.
            body.Ball(8, {side * 0.54f, 0.38f, z}, {0.06f, 0.36f, 0.36f}, kBark);
            body.Ball(4, {side * 0.6f, 0.38f, z}, {0.04f, 0.08f, 0.08f}, kGold);
        }
        body.Box({side * 0.3f, 0.62f, 1.08f}, {0.035f, 0.035f, 0.46f}, kWood);
    }
    // The escort's banner on its pole.
    body.Box({0.38f, 1.55f, -0.78f}, {0.025f, 0.65f, 0.025f}, kBark);
    // The banner starts at x = 0.41, just clear of the pole, whose side is at 0.405.
    body.Sheet({{0.41f, 2.15f, -0.78f}, {0.41f, 1.8f, -0.78f}, {0.86f, 1.98f, -0.78f}}, kGold);
    return cart;
}
