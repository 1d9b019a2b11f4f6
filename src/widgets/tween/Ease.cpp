/*
 * Turns elapsed time into eased progress. The position of an Ease value after InSine selects both
 * a row of the table and one of three forms, so the enum and the table must list their families in
 * the same order.
 */
#include "widgets/tween/Ease.h"

#include <cmath>
#include <iterator>
#include <numbers>

namespace {

constexpr float kOvershoot = 1.70158f;
constexpr int kFormsPerFamily = 3;

/// The "in" form of each family; the other two are its mirror images.
constexpr float (*kFamilies[])(float) = {
    [](float t) { return 1 - std::cos(t * std::numbers::pi_v<float> / 2); },
    [](float t) { return t * t; },
    [](float t) { return t * t * t; },
    [](float t) { return t * t * t * t; },
    [](float t) { return t * t * t * t * t; },
    [](float t) { return t * t * ((kOvershoot + 1) * t - kOvershoot); },
};

}  // namespace

float Eased(Ease ease, float time) {
    if (time <= 0) return 0;
    if (time >= 1) return 1;
    const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
    if (index < 0 || index >= std::ssize(kFamilies) * kFormsPerFamily) return time;

    // OutCubic has index 7: 7 / 3 picks the cube and 7 % 3 the out form, so a time of 0.5 gives 1
    // - 0.125 = 0.875.
    const auto in = kFamilies[index / kFormsPerFamily];
    switch (index % kFormsPerFamily) {
        case 0: return in(time);
        case 1: return 1 - in(1 - time);
        default: return time < 0.5f ? in(2 * time) / 2 : 1 - in(2 - 2 * time) / 2;
    }
}
