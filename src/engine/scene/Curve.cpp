/*
 * Builds curves from keys and blends between neighbours with a cubic; outside the keys the end
 * values hold.
 */
#include "engine/scene/Curve.h"

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
    const float slope = startTime == endTime ? 0 : (endValue - startValue) / (endTime - startTime);
    return {{{startTime, startValue, slope, slope}, {endTime, endValue, slope, slope}}};
}

Curve Curve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    return {{{startTime, startValue}, {endTime, endValue}}};
}

float Curve::Evaluate(float time) const {
    if (keys.IsEmpty()) return 0;
    // Needs keys in rising order of time. The key before this one is not later than `time`, so the
    // span below is above 0 even where keys share a time.
    const int32_t next = keys.FindIndex([time](const CurveKey& key) { return key.time > time; });
    if (next < 0) return keys.Last().value;
    if (next == 0) return keys.First().value;

    const CurveKey& from = keys[next - 1];
    const CurveKey& to = keys[next];
    const float span = to.time - from.time;
    const float t = (time - from.time) / span;
    const float rest = 1 - t;
    // Between values 0 and 10 with flat slopes, t = 0.25 gives 0.0625 * 2.5 * 10 = 1.5625.
    return rest * rest * ((1 + 2 * t) * from.value + t * span * from.outSlope) +
           t * t * ((1 + 2 * rest) * to.value - rest * span * to.inSlope);
}
