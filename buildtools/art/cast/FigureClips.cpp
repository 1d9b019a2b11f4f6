/*
 * Builds the motions of a figure as functions of a phase and gathers them, with a name and a
 * length, into one list of clips. The basic stances are written out joint by joint in degrees, and
 * many other poses are offsets added to them. Most actions begin and end on the stance that one of
 * the standing clips breathes around, so that one can follow the other without a jump.
 */
#include "art/cast/Figure.h"

#include <glm/gtc/constants.hpp>

// A positive turn about x swings a hanging limb backward and tips an upright one forward; about y it turns to the
// right; about z it moves a hanging limb to the right.

namespace Figure {

namespace {

// The weapon is modelled pointing forward, so the turns of the right arm about x, 4 - 14 + 35 =
// 25, leave it dipping about 25 degrees below level.
Pose Relaxed() {
    return {{{UpperArmL, {0, 0, -5}},
             {UpperArmR, {4, 0, 5}},
             {ForearmL, {-12, 0, 0}},
             {ForearmR, {-14, 0, 0}},
             {HandR, {35, 0, 0}},
             {ThighL, {0, -6, -2}},
             {ThighR, {0, 6, 2}}}};
}

// The turns about y cancel from the hips up to the head, 18 - 6 - 12 = 0, so the body stands
// aslant while the face still looks ahead. Whoever changes one has to make up for it in the
// others.
Pose OnGuard() {
    return {{{Hips, {0, 18, 0}},
             {Spine, {5, -6, 0}},
             {Head, {-4, -12, 0}},
             {UpperArmL, {-20, 0, -18}},
             {ForearmL, {-60, 0, 0}},
             {UpperArmR, {-5, 0, 22}},
             {ForearmR, {-55, 0, 0}},
             {HandR, {15, 0, 0}},
             {ThighL, {-26, 0, -8}},
             {CalfL, {28, 0, 0}},
             {ThighR, {2, 0, 10}},
             {CalfR, {24, 0, 0}}},
            {0, -0.04f, 0}};
}

Motion Breathing(const Pose& stance) {
    return Cycle(stance, {{{Spine, {1.5f, 0, 0}}, {UpperArmL, {0, 0, 2}}, {UpperArmR, {0, 0, -2}}}, {0, -0.008f, 0}},
                 {{{Head, {-1.5f, 0, 0}}}});
}

Motion Running() {
    // Left and right carry opposite offsets, and an arm swings against the leg of its own side: 48
    // for the left arm where the left thigh has -45. The calves have their larger offset, 40, in
    // another pose than the thighs, so that bend and swing do not peak together.
    const Motion stride = Cycle({{{Hips, {6, 0, 0}},
                                  {Spine, {8, 0, 0}},
                                  {Head, {-10, 0, 0}},
                                  {ThighL, {-18, 0, 0}},
                                  {ThighR, {-18, 0, 0}},
                                  {CalfL, {48, 0, 0}},
                                  {CalfR, {48, 0, 0}},
                                  {UpperArmL, {0, 0, -10}},
                                  {UpperArmR, {12, 0, 16}},
                                  {ForearmL, {-65, 0, 0}},
                                  {ForearmR, {-50, 0, 0}},
                                  {HandR, {10, 0, 0}}}},
                                {{{ThighL, {-45, 0, 0}},
                                  {ThighR, {45, 0, 0}},
                                  {UpperArmL, {48, 0, 0}},
                                  {UpperArmR, {-30, 0, 0}},
                                  {CalfL, {-15, 0, 0}},
                                  {CalfR, {15, 0, 0}},
                                  {Spine, {0, -9, 0}},
                                  {Head, {0, 7, 0}}}},
                                {{{CalfL, {40, 0, 0}}, {CalfR, {-40, 0, 0}}}});
    return [stride](float phase) {
        // The factor of 2 gives one rise and fall to a step, two to a stride: the hips are lowest
        // at phases 0 and 0.5 and highest at 0.25 and 0.75.
        return stride(phase) + Pose{{}, {0, -0.035f * std::cos(2 * phase * glm::two_pi<float>()), 0}};
    };
}

Motion Slashing() {
    // Both poses of the blow are offsets on the guard and move with it. The upper arm comes down
    // from -5 - 135 = -140 to -5 - 58 = -63 while the elbow opens from -40 to -7. The head turns
    // against the spine to keep the face near the front.
    const Pose raised = OnGuard() + Pose{{{Spine, {-14, 32, 0}},
                                          {Head, {6, -26, 0}},
                                          {UpperArmR, {-135, 0, 22}},
                                          {ForearmR, {15, 0, 0}},
                                          {UpperArmL, {-30, 0, 0}}},
                                         {0, 0.02f, -0.06f}};
    const Pose struck = OnGuard() + Pose{{{Hips, {0, -26, 0}},
                                          {Spine, {18, -22, 0}},
                                          {Head, {-12, 40, 0}},
                                          {UpperArmR, {-58, 25, -18}},
                                          {ForearmR, {48, 0, 0}},
                                          {HandR, {58, 0, 0}},
                                          {UpperArmL, {65, 0, -10}},
                                          {ThighL, {-22, 0, 0}},
                                          {CalfL, {14, 0, 0}},
                                          {ThighR, {26, 0, 0}}},
                                         {0, -0.07f, 0.22f}};
    // The struck pose stands at two keys, so the blow rests before the return: in a clip of length
    // 0.8, from 0.384 to 0.544.
    return Keyed({{0, OnGuard()}, {0.3f, raised}, {0.48f, struck}, {0.68f, struck}, {1, OnGuard()}});
}

Motion Whirling() {
    // A hand turned by 85 brings the forward-pointing weapon almost into line with the arm, so
    // that it reaches outward in the spin.
    const Pose spread = {{{UpperArmR, {0, 0, 80}},
                          {HandR, {85, 0, 0}},
                          {UpperArmL, {0, 0, -70}},
                          {ThighL, {-50, 0, 0}},
                          {CalfL, {80, 0, 0}}},
                         {0, 0.22f, 0}};
    // Written as -360, since 0 would be the same facing but no turn. After the wind-up of 50 the
    // other way, the hips sweep 410 degrees between the second key and the third.
    const Pose fullTurn = {{{Hips, {0, -360, 0}}}};
    // The full turn stays in the last key, or the body would unwind on its way back to the guard.
    // It ends at 18 - 360 = -342, which is the guard's own facing.
    return Keyed({{0, OnGuard()},
                  {0.22f, spread + Pose{{{Hips, {0, 50, 0}}}, {0, -0.2f, 0}}},
                  {0.72f, spread + fullTurn},
                  {1, OnGuard() + fullTurn}});
}

Pose Reeling() {
    return OnGuard() + Pose{{{Spine, {-24, 0, 0}},
                             {Head, {-12, 0, 6}},
                             {UpperArmL, {-25, 0, -28}},
                             {UpperArmR, {-25, 0, 24}},
                             {ThighL, {-10, 0, 0}}},
                            {0, 0, -0.12f}};
}

Motion Dying() {
    // A whole pose and not an offset on the guard: the hips tip back by 86 degrees and sink from
    // 0.72 to 0.17.
    const Pose lying = {{{Hips, {-86, 0, 0}},
                         {Head, {14, 28, 0}},
                         {UpperArmL, {0, 0, -62}},
                         {UpperArmR, {0, 0, 55}},
                         {HandR, {85, 0, 0}},
                         {ThighL, {-4, 0, -12}},
                         {ThighR, {-22, 0, 10}},
                         {CalfR, {45, 0, 0}}},
                        {0, -0.55f, -0.45f}};
    const Pose bounce = {{{ThighL, {-22, 0, 0}}, {ThighR, {-14, 0, 0}}, {Head, {10, 0, 0}}}, {0, 0.06f, 0}};
    return Keyed({{0, OnGuard()}, {0.22f, Reeling()}, {0.62f, lying}, {0.78f, lying + bounce}, {1, lying}});
}

Motion LookingAbout() {
    // The head rides on the spine, so a look comes to about 10 + 34 = 44 degrees, first to the
    // right and then, times -1, to the left.
    const Pose glance = {{{Head, {0, 34, 4}}, {Spine, {0, 10, 0}}}};
    return Keyed({{0, Relaxed()},
                  {0.2f, Relaxed() + glance},
                  {0.38f, Relaxed() + glance},
                  {0.62f, Relaxed() + glance * -1},
                  {0.8f, Relaxed() + glance * -1},
                  {1, Relaxed()}});
}

Motion Waving() {
    // The left arm waves because the right hand holds the weapon. With the relaxed -5 the upper
    // arm comes to -90, straight out to the side, and the forearm goes between -50 and -15.
    const Pose lifted = Relaxed() + Pose{{{UpperArmL, {-20, 0, -85}}, {ForearmL, {0, 0, -50}}, {Head, {0, 0, -6}}}};
    const Pose wave = {{{ForearmL, {0, 0, 35}}}};
    return Keyed({{0, Relaxed()},
                  {0.2f, lifted},
                  {0.35f, lifted + wave},
                  {0.5f, lifted},
                  {0.65f, lifted + wave},
                  {0.8f, lifted},
                  {1, Relaxed()}});
}

/// The hips sink to the origin, which is where a mount's seat holds the figure.
Pose Seated() {
    // The calves take back half of the thighs' 36 degrees about z, so the legs spread at the hips
    // and hang straighter below the knee.
    return {{{ThighL, {-52, 0, -36}},
             {ThighR, {-52, 0, 36}},
             {CalfL, {62, 0, 18}},
             {CalfR, {62, 0, -18}},
             {UpperArmL, {-30, 0, 6}},
             {ForearmL, {-45, 0, 0}},
             {UpperArmR, {-8, 0, 16}},
             {ForearmR, {-50, 0, 0}}},
            {0, -0.58f, 0}};
}

Motion Soaring() {
    return Cycle({{{Hips, {48, 0, 0}},
                   {Head, {-36, 0, 0}},
                   {UpperArmL, {20, 0, -62}},
                   {UpperArmR, {20, 0, 62}},
                   {HandR, {85, 0, 0}},
                   {ThighL, {-32, 0, 0}},
                   {CalfL, {70, 0, 0}},
                   {CalfR, {14, 0, 0}}}},
                 {{{UpperArmL, {0, 0, 8}}, {UpperArmR, {0, 0, -8}}}, {0, 0.05f, 0}}, {{{Hips, {0, 0, 4}}}});
}

Motion Carrying(const Motion& legs) {
    return [legs](float phase) {
        // The arms are assigned, not added to, which wipes out the swing of the motion beneath and
        // leaves its legs, spine and head alone. Together -45 and -40 hold the forearms almost
        // level in front.
        Pose pose = legs(phase);
        pose.turns[UpperArmL] = pose.turns[UpperArmR] = {-45, 0, 0};
        pose.turns[ForearmL] = pose.turns[ForearmR] = {-40, 0, 0};
        return pose;
    };
}

}  // namespace

std::vector<Clip> Clips() {
    // "Damage" and "Knock" share the reeling pose, but the first returns to the guard while the
    // second stops in it.
    return {
        {"Stand", 1.6f, Breathing(OnGuard())},
        {"Standarmless", 2.4f, Breathing(Relaxed())},
        {"Idle", 3, LookingAbout()},
        {"Talk", 1.6f, Waving()},
        {"Run", 0.6f, Running(), {0.35f, 0.85f}},
        {"Attack", 0.8f, Slashing()},
        {"Skill", 0.9f, Whirling()},
        {"Damage", 0.4f, Keyed({{0, OnGuard()}, {0.25f, Reeling()}, {1, OnGuard()}})},
        {"Knock", 0.2f, Keyed({{0, OnGuard()}, {1, Reeling()}})},
        {"Dead", 1, Dying()},
        {"Fly", 1.6f, Soaring()},
        {"RideStand", 2.4f, Breathing(Seated())},
        {"RideRun", 0.5f, Cycle(Seated() + Pose{{{Spine, {14, 0, 0}}, {Head, {-10, 0, 0}}}}, {{{Spine, {5, 0, 0}}}})},
        {"CarryStand", 2.4f, Carrying(Breathing(Relaxed()))},
        {"CarryRun", 0.6f, Carrying(Running())},
    };
}

}  // namespace Figure
