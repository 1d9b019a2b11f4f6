#pragma once

#include "base/List.h"
#include "base/Math.h"

class Transform;

inline Rect RectBetween(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

/// Bottom left, top left, top right and bottom right, after the transformation.
List<Vector3> CornersOf(const Rect& rect, const Matrix4& matrix);
/// The rectangle around `rect` after the transformation.
Rect Transformed(const Rect& rect, const Matrix4& matrix);
/// Has no size where they do not meet.
Rect Overlap(const Rect& first, const Rect& second);

/// From the space of `from` to that of `to`. Where `to` is an ancestor, or null for the world, the result does not
/// depend on where `to` stands, not even by rounding.
Matrix4 MatrixBetween(const Transform& from, const Transform* to);

/// Folds values into a number that changes when any of them does.
template <class... Values>
size_t Stamp(size_t stamp, const Values&... values) {
    constexpr size_t kPrime = 0x100000001B3;
    ((stamp = (stamp ^ std::hash<Values>()(values)) * kPrime + 1), ...);
    return stamp;
}
