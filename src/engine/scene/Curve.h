#pragma once

#include "base/List.h"
#include "base/Marks.h"

struct REFLECTED CurveKey {
    float time = 0;
    float value = 0;
    float inSlope = 0;
    float outSlope = 0;
};

/// A value over time, through keys in rising time order. Outside them it holds the nearest; with none it is 0.
struct REFLECTED Curve {
    List<CurveKey> keys;

    static Curve Linear(float startTime, float startValue, float endTime, float endValue);
    static Curve EaseInOut(float startTime, float startValue, float endTime, float endValue);

    float Evaluate(float time) const;
};
