#pragma once

#include <cstdint>
#include <vector>

#include "base/Math.h"

enum class PathType { Linear, Curved };

/// A line through points: straight, or a Catmull-Rom curve.
class Spline {
public:
    static constexpr int32_t kResolution = 10;

    /// `resolution` is the number of samples by which each stretch is measured. Throws without a point.
    Spline(std::vector<Vector3> points, PathType type, int32_t resolution = kResolution);

    /// Gives each stretch the same share of 0..1, whatever its length.
    Vector3 At(float share) const;
    /// The point after that share of the whole length, so that a mover keeps its speed.
    Vector3 AtLength(float share) const;

private:
    std::vector<Vector3> mPoints;
    PathType mType;
    /// The length covered at each of the evenly spread samples.
    std::vector<float> mLengths;
};
