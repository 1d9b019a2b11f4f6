#pragma once

/// How a tween's progress follows time. Each family comes as in, out and in-out, in that order.
// clang-format off
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InBack, OutBack, InOutBack,
};
// clang-format on

/// Maps 0..1 to a progress that starts at 0 and ends at 1. An unknown easing is linear.
float Eased(Ease ease, float time);
