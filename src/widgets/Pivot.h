#pragma once

#include "base/Math.h"

/// One of nine points of a rectangle.
enum class Pivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// 0 at the left or bottom, 1 at the right or top.
inline Vector2 PivotShares(Pivot pivot) {
    const int index = static_cast<int>(pivot);
    const int row = index / 3;
    return {static_cast<float>(index % 3) / 2, 1 - static_cast<float>(row) / 2};
}
