/*
 * Lays out the skeleton and builds the meshes of head, hair, body, weapon and pack around it. The
 * parts are modelled in the same space as the bones, in the rest pose, with the feet near y = 0
 * and the face towards positive z, so that separately built parts fit together without being
 * moved. Each ring or face names the joint that carries it, and a limb bends where neighbouring
 * rings of one loft follow different joints. Sizes that must agree between parts are partly
 * repeated as plain numbers, so a change to the head, for one, has to be carried over to the hair
 * and the face.
 */
#include "art/cast/Figure.h"

using glm::vec2;
using glm::vec3;
using namespace Palette;

namespace Figure {

namespace {

// Left, then right: a figure's right is at positive x.
constexpr float kSides[] = {-1, 1};
/// Just in front of the flat of the face.
constexpr float kFaceDepth = 0.262f;
// Mirroring by side reverses the order of a triangle's corners, so the direction it faces is given
// along with them.
constexpr vec3 kForward(0, 0, 1);
// Shared by the hand bones and the weapon's placement, so that the grip stays on the joint about
// which it turns.
constexpr vec3 kRightHand(0.31f, 0.68f, 0);

/// A detail of the face, laid on the cheek at `side`, which turns away by 45 degrees.
void AddToCheek(Shape& head, float side, vec3 centre, vec2 halfSize, Colour colour) {
    // The detail is laid out as if on the front of the face and then turned about the upright axis
    // through the origin, so the centre is given as it was before the turn.
    Shape detail;
    detail.Patch(centre, halfSize, colour, Head);
    head.Add(detail, Placement({}, {0, side * 45, 0}));
}

// Counts on the order upper arm, forearm, hand in Joint, on both sides. The first ring is a point
// inside the chest that follows the spine, which keeps the shoulder joined to the body when the
// arm lifts. The elbow ring lies on the forearm's joint and so stays in place as the elbow bends.
void AddArm(Shape& body, float side, const Outfit& outfit, float cuff) {
    const int upper = side < 0 ? UpperArmL : UpperArmR;
    const int fore = upper + 1;
    const int hand = upper + 2;
    body.Loft(4, {{{side * 0.17f, 1.17f, 0}, {}, outfit.robe, Spine},
                  {{side * 0.235f, 1.1f, 0}, {0.06f, 0.065f}, outfit.robe, upper},
                  {{side * 0.28f, 0.92f, 0}, {0.06f, 0.06f}, outfit.trim, fore},
                  {{side * 0.305f, 0.75f, 0}, vec2(cuff), kSkin, fore},
                  {{side * 0.31f, 0.62f, 0}, {0.035f, 0.04f}, kSkin, hand}});
}

/// The leg starts just inside the hem and follows the hips there, so it never cuts through the robe.
void AddLeg(Shape& body, float side, const Outfit& outfit, float hemHeight) {
    const int calf = side < 0 ? CalfL : CalfR;
    const float x = side * 0.1f;
    // No ring follows the thigh itself. Its turns still reach the leg, because the calf is its
    // child, and the stretch from the hips to the knee ring makes up the thigh.
    body.Loft(4, {{{x * 0.7f, hemHeight + 0.1f, 0}, {0.06f, 0.07f}, outfit.trousers, Hips},
                  {{x, 0.34f, 0}, {0.075f, 0.08f}, kBark, calf},
                  {{x, 0.1f, 0}, {0.05f, 0.055f}, kBark, calf},
                  {{x, 0, 0.045f}, {0.07f, 0.125f}, kBark, calf}});
}

// The cap is wider than the head, 0.315 against 0.26, so the skull does not show through. A lower
// napeHeight makes the back hair longer; it has to stay below 1.61, the height of that loft's
// upper ring.
void AddHairCap(Shape& hair, Colour colour, float napeHeight) {
    hair.Loft(8,
              {{{0, 1.6f, -0.005f}, {0.315f, 0.29f}, colour, Head},
               {{0, 1.76f, -0.005f}, {0.24f, 0.22f}, colour, Head},
               {{0, 1.83f, 0}, {}, colour, Head}},
              Shape::Ends::Open);
    hair.Loft(6, {{{0, napeHeight, -0.13f}, {0.22f, 0.15f}, colour, Head},
                  {{0, 1.61f, -0.07f}, {0.29f, 0.225f}, colour, Head}});
    // The fringe ends at 1.53, above the top of the tallest eye at 1.445 + 0.05 = 1.495. Its outer
    // corner is also the first corner of the side lock, so no gap opens between them.
    for (const float side : kSides) {
        hair.Face({{side * 0.13f, 1.6f, 0.285f}, {0, 1.6f, 0.285f}, {side * 0.1f, 1.53f, 0.28f}}, kForward, colour,
                  Head);
        hair.Sheet({{side * 0.13f, 1.6f, 0.285f}, {side * 0.315f, 1.6f, 0.115f}, {side * 0.29f, 1.38f, 0.15f}}, colour,
                   Head);
    }
}

}  // namespace

std::vector<Bone> Bones() {
    // The entries stand in the order of Joint, because parents and mesh parts refer to a bone by
    // that number: a new bone needs its place in both lists. Positions are measured from the
    // figure's origin, not from the parent.
    return {
        {"Hips", -1, {0, 0.72f, 0}},
        {"Spine", Hips, {0, 0.84f, 0}},
        // A head that is to look at things faces along its y axis, with x pointing down.
        {"Bip001 Head", Spine, {0, 1.2f, 0}, {0, -90, -90}},
        {"UpperArmL", Spine, {-0.22f, 1.11f, 0}},
        {"ForearmL", UpperArmL, {-0.28f, 0.92f, 0}},
        {"HandL", ForearmL, {-kRightHand.x, kRightHand.y, 0}},
        {"UpperArmR", Spine, {0.22f, 1.11f, 0}},
        {"ForearmR", UpperArmR, {0.28f, 0.92f, 0}},
        {"HandR", ForearmR, kRightHand},
        {"ThighL", Hips, {-0.1f, 0.68f, 0}},
        {"CalfL", ThighL, {-0.1f, 0.36f, 0}},
        {"ThighR", Hips, {0.1f, 0.68f, 0}},
        {"CalfR", ThighR, {0.1f, 0.36f, 0}},
        {"Back", Spine, {0, 1.05f, -0.14f}},
        {"Face", Head, {0, 1.48f, 0.27f}},
        {"Arms", Spine, {0, 0.95f, 0.35f}},
        {"Bone050", Head, {0, 1.78f, -0.3f}},
        {"Bone051", HairRoot, {0, 1.5f, -0.42f}},
        {"Bone052", HairMiddle, {0, 1.08f, -0.34f}},
    };
}

Shape MakeHead(Sex sex, Colour eyes) {
    Shape head;
    head.Loft(8, {{{0, 1.17f, 0.02f}, {}, kSkin, Head},
                  {{0, 1.23f, 0.02f}, {0.2f, 0.19f}, kSkin, Head},
                  {{0, 1.33f, 0}, {0.26f, 0.26f}, kSkin, Head},
                  {{0, 1.62f, 0}, {0.26f, 0.26f}, kSkin, Head},
                  {{0, 1.76f, 0}, {}, kSkin, Head}});
    const bool female = sex == Sex::Female;
    for (const float side : kSides) {
        const float x = side * 0.085f;
        head.Patch({x, 1.445f, kFaceDepth}, {0.027f, female ? 0.05f : 0.042f}, eyes, Head);
        // The glint is moved by the same 0.009 in both eyes, not mirrored, as if one light shone
        // on them. The extra 0.003 of depth keeps it in front of the eye.
        head.Patch({x + 0.009f, 1.468f, kFaceDepth + 0.003f}, {0.01f, 0.012f}, kWhite, Head);
        // The sign of x is opposite to the side because the turn by 45 degrees carries the patch
        // outward: on the right, (-0.06, 0.262) in x and z ends near (0.143, 0.228).
        AddToCheek(head, side, {-side * 0.06f, 1.37f, kFaceDepth}, {0.035f, 0.018f}, kBlush);
    }
    head.Face({{-0.03f, 1.362f, kFaceDepth}, {0.03f, 1.362f, kFaceDepth}, {0, 1.335f, kFaceDepth}}, kForward,
              female ? kRed : kWine, Head);
    // Comes after the last detail, so that it takes in the eyes, cheeks and mouth as well as the
    // skin.
    head.LevelNormals();
    return head;
}

vec2 FaceUv(vec3 position) {
    constexpr float kSpan = 0.6f;
    // The square runs from x = 0.3 to -0.3 and from y = 1.76 down to 1.16, with u growing towards
    // the figure's left, as seen from the front. The right eye at (0.085, 1.445) lands at about
    // (0.36, 0.53). Depth is ignored, so the back of the head gets the same coordinates as the
    // front.
    return vec2(0.3f - position.x, 1.76f - position.y) / kSpan;
}

Shape MakeHair(Hairdo hairdo, Colour colour) {
    Shape hair;
    AddHairCap(hair, colour, hairdo == Hairdo::Buns ? 1.18f : 1.3f);
    switch (hairdo) {
        case Hairdo::Topknot:
            hair.Loft(4,
                      {{{0, 1.79f, -0.04f}, vec2(0.055f), kGold, Head},
                       {{0, 1.88f, -0.06f}, vec2(0.05f), colour, Head},
                       {{0, 1.95f, -0.09f}, vec2(0.085f), colour, Head},
                       {{0, 2.02f, -0.15f}, {}, colour, Head}},
                      Shape::Ends::Open);
            break;
        case Hairdo::StrawHat:
            hair.Loft(8, {{{0, 1.68f, 0}, vec2(0.5f), kSand, Head},
                          {{0, 1.87f, 0}, vec2(0.12f), kRed, Head},
                          {{0, 1.95f, 0}, {}, kRed, Head}});
            break;
        case Hairdo::Buns:
            for (const float side : kSides) {
                hair.Ball(5, {side * 0.25f, 1.8f, -0.03f}, vec3(0.12f), colour, Head);
                hair.Sheet({{side * 0.29f, 1.72f, 0.07f}, {side * 0.44f, 1.55f, 0}, {side * 0.35f, 1.5f, 0}}, kRed,
                           Head);
            }
            break;
        case Hairdo::Ponytail:
            // A ring follows the joint above it, not the one it lies on: the ring at 1.5 swings
            // about the root at 1.78, and the tip about the middle joint at 1.5. The tie stays
            // with the head.
            hair.Loft(4, {{{0, 1.86f, -0.2f}, vec2(0.05f), kRed, Head},
                          {{0, 1.78f, -0.3f}, vec2(0.075f), colour, Head},
                          {{0, 1.5f, -0.42f}, vec2(0.1f), colour, HairRoot},
                          {{0, 1.08f, -0.34f}, {}, colour, HairMiddle}});
            break;
    }
    return hair;
}

Shape MakeBeard(Colour colour) {
    Shape beard;
    // The tip hangs at z = 0.25, well clear of the chest at 0.13, and the whole beard turns with
    // the head.
    beard.Loft(4, {{{0, 1.33f, 0.22f}, {0.12f, 0.06f}, colour, Head}, {{0, 1, 0.25f}, {}, colour, Head}});
    return beard;
}

Shape MakeBody(Sex sex, const Outfit& outfit) {
    const bool female = sex == Sex::Female;
    const vec2 hem = female ? vec2(0.27f, 0.26f) : vec2(0.22f, 0.19f);
    const vec2 waist = female ? vec2(0.125f, 0.105f) : vec2(0.15f, 0.12f);
    const vec2 chest(female ? 0.16f : 0.185f, 0.13f);
    const float hemHeight = female ? 0.44f : 0.54f;
    Shape body;
    // The two waist rings have one size and lie on either side of the spine's joint at 0.84, the
    // lower on the hips and the upper on the spine, so the body bends between them.
    body.Loft(6, {{{0, hemHeight, 0}, hem, outfit.trim, Hips},
                  {{0, hemHeight + 0.06f, 0}, hem * 0.94f, outfit.robe, Hips},
                  {{0, 0.79f, 0}, waist, outfit.sash, Hips},
                  {{0, 0.88f, 0}, waist, outfit.robe, Spine},
                  {{0, 1.12f, 0}, chest, outfit.trim, Spine},
                  {{0, 1.24f, 0}, {}, outfit.trim, Spine}});
    // A little in front of the chest, so that the collar does not sink into the robe.
    const float front = chest.y + 0.004f;
    body.Face({{-0.085f, 1.12f, front}, {0.085f, 1.12f, front}, {0, 0.95f, front - 0.005f}}, kForward, outfit.trim,
              Spine);
    // The sash's loose end starts at the waist's depth and ends at the hem's, since the skirt
    // widens downward and would otherwise cover it.
    body.Face({{0, 0.8f, waist.y + 0.005f}, {0.09f, 0.6f, hem.y + 0.005f}, {0.01f, 0.58f, hem.y + 0.005f}}, kForward,
              outfit.sash, Hips);
    for (const float side : kSides) {
        AddArm(body, side, outfit, female ? 0.075f : 0.05f);
        AddLeg(body, side, outfit, hemHeight);
    }
    return body;
}

Shape MakeWeapon(Arm arm) {
    Shape upright;
    if (arm == Arm::Sword) {
        upright.Loft(3, {{{0, -0.13f, 0}, vec2(0.016f), kWine, HandR}, {{0, 0.08f, 0}, vec2(0.016f), kWine, HandR}},
                     Shape::Ends::Open);
        upright.Box({0, 0.09f, 0}, {0.03f, 0.02f, 0.1f}, kGold, HandR);
        upright.Loft(4,
                     {{{0, 0.1f, 0}, {0.012f, 0.04f}, kSteel, HandR},
                      {{0, 0.72f, 0}, {0.012f, 0.05f}, kSteel, HandR},
                      {{0, 0.86f, 0}, {}, kSteel, HandR}},
                     Shape::Ends::Open);
    } else {
        upright.Loft(3, {{{0, -0.45f, 0}, vec2(0.012f), kWood, HandR},
                         {{0, 0.62f, 0}, vec2(0.018f), kGold, HandR},
                         {{0, 0.72f, 0}, vec2(0.05f), kGold, HandR}});
        upright.Loft(4, {{{0, 0.7f, 0}, {}, kWater, HandR},
                         {{0, 0.83f, 0}, vec2(0.065f), kWater, HandR},
                         {{0, 1, 0}, {}, kWater, HandR}});
    }
    Shape held;
    // The weapon is built upright with its grip about the origin. A quarter turn about x points it
    // forward before it moves to the hand: the sword's tip at (0, 0.86, 0) ends at (0.31, 0.68,
    // 0.86), with the blade's broad side upright.
    held.Add(upright, Placement(kRightHand, {90, 0, 0}));
    return held;
}

Shape MakePack(Colour load, Colour straps) {
    Shape pack;
    pack.Box({0, 1.0f, -0.25f}, {0.16f, 0.19f, 0.1f}, load, Spine);
    // A rolled mat across the top.
    Shape roll;
    // Built along z and then turned by 90 degrees to lie from shoulder to shoulder. Its underside,
    // 1.25 - 0.065 = 1.185, dips just below the load's top at 1.19, so no gap shows.
    roll.Loft(6, {{{0, 0, -0.3f}, vec2(0.065f), kSand, Spine}, {{0, 0, 0.3f}, vec2(0.065f), kSand, Spine}},
              Shape::Ends::Closed, Shape::Along::Z);
    pack.Add(roll, Placement({0, 1.25f, -0.25f}, {0, 90, 0}));
    // The straps reach 0.145 to front and back, just beyond the chest's 0.13, so they show on the
    // robe.
    for (const float side : kSides) pack.Box({side * 0.1f, 1.1f, 0}, {0.025f, 0.05f, 0.145f}, straps, Spine);
    return pack;
}

}  // namespace Figure
