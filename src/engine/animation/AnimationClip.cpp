#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

int32_t AnimationTrack::Width() const {
    if (times.IsEmpty() || values.Count() % times.Count() != 0) return 0;
    const int32_t width = values.Count() / times.Count();
    return width <= Vector4::length() ? width : 0;
}

Vector4 AnimationTrack::Sample(float time) const {
    const int32_t width = Width();
    const float* const numbers = values.Span().data();
    // Made from the numbers at once, not number by number in memory: reading a vector back from four separate
    // writes waits for each of them.
    const auto key = [&](size_t index) {
        const float* at = numbers + index * width;
        switch (width) {
            case 0: return Vector4(0);
            case 1: return Vector4(at[0], 0, 0, 0);
            case 2: return Vector4(at[0], at[1], 0, 0);
            case 3: return Vector4(at[0], at[1], at[2], 0);
            default: return Vector4(at[0], at[1], at[2], at[3]);
        }
    };
    const std::span<const float> keyTimes = times.Span();
    const size_t next = std::ranges::upper_bound(keyTimes, time) - keyTimes.begin();
    if (next == 0) return key(0);
    if (next == keyTimes.size() || interpolation == Interpolation::Step) return key(next - 1);

    const float share = InverseLerp(keyTimes[next - 1], keyTimes[next], time);
    const Vector4 from = key(next - 1);
    Vector4 to = key(next);
    // A quaternion and its negative are one rotation: go the short way.
    if (width == Vector4::length() && glm::dot(from, to) < 0 && property == "rotation") to = -to;
    return LerpUnclamped(from, to, interpolation == Interpolation::Smooth ? glm::smoothstep(0.0f, 1.0f, share) : share);
}

float AnimationClip::Length() const {
    float length = 0;
    for (const AnimationTrack& track : tracks.Span())
        if (!track.times.IsEmpty()) length = std::max(length, track.times.Last());
    return length;
}

void AnimationClip::CollectEvents(double from, double to, bool looping, List<AnimationEvent>& met) const {
    if (events.IsEmpty()) return;
    const double length = static_cast<double>(Length());
    const auto collect = [&](double lapStart) {
        for (const AnimationEvent& event : events.Span()) {
            const double time = lapStart + std::min(static_cast<double>(event.time), length);
            if (from <= time && time < to) met.Add(event);
        }
    };
    if (!looping || length <= 0) return collect(0);
    // After a long stall only the last laps are heard.
    const double lap = std::floor(to / length);
    if (lap >= 1) collect((lap - 1) * length);
    collect(lap * length);
}
