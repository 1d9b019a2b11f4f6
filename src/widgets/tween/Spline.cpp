/*
 * Finds points on a path either by stretch or by distance. The constructor walks the path in equal
 * steps of share and records the running length at each. AtLength looks a distance up in that
 * table, turns it back into a share and lets At compute the point.
 */
#include "widgets/tween/Spline.h"

#include <algorithm>

#include "base/Errors.h"

namespace {

/// Also turns "not a number" into 0.
float ClampShare(float share) { return share > 0 ? std::min(share, 1.0f) : 0; }

}  // namespace

Spline::Spline(std::vector<Vector3> points, PathType type, int32_t resolution)
    : mPoints(std::move(points)), mType(type), mLengths{0} {
    if (mPoints.empty()) throw ArgumentError("A path needs at least one point");
    const size_t samples = (mPoints.size() - 1) * static_cast<size_t>(std::max(resolution, 1));
    Vector3 previous = mPoints.front();
    for (size_t i = 1; i <= samples; ++i) {
        const Vector3 point = At(static_cast<float>(i) / static_cast<float>(samples));
        mLengths.push_back(mLengths.back() + glm::distance(previous, point));
        previous = point;
    }
}

Vector3 Spline::At(float share) const {
    const size_t stretches = mPoints.size() - 1;
    const float position = ClampShare(share) * static_cast<float>(stretches);
    const auto index = static_cast<size_t>(position);
    // Reached at share 1, and for any share when there is a single point, so that index + 1 below
    // stays inside the list.
    if (index >= stretches) return mPoints.back();

    const float t = position - static_cast<float>(index);
    const Vector3 from = mPoints[index];
    const Vector3 to = mPoints[index + 1];
    if (mType == PathType::Linear) return glm::mix(from, to, t);

    // At its ends the curve runs straight on.
    const Vector3 before = index > 0 ? mPoints[index - 1] : 2.0f * from - to;
    const Vector3 after = index + 1 < stretches ? mPoints[index + 2] : 2.0f * to - from;
    const Vector3 cubic = 3.0f * (from - to) + after - before;
    const Vector3 square = 2.0f * before - 5.0f * from + 4.0f * to - after;
    return from + 0.5f * t * (to - before + t * (square + t * cubic));
}

Vector3 Spline::AtLength(float share) const {
    const float length = ClampShare(share) * mLengths.back();
    // The first sample strictly beyond the length, so the divisor below is above 0 even where
    // points coincide. With lengths 0, 1, 4 and share 0.5 the length is 2, a third of the way from
    // sample 1 to 2, which gives At(1.33 / 2).
    const auto next = std::ranges::upper_bound(mLengths, length);
    if (next == mLengths.end() || next == mLengths.begin()) return mPoints.back();
    const float within = (length - next[-1]) / (*next - next[-1]);
    return At((static_cast<float>(next - mLengths.begin() - 1) + within) / static_cast<float>(mLengths.size() - 1));
}
