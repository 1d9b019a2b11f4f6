/*
 * Maps flat rectangles through matrices, intersects them, and builds the matrix that leads from
 * one transform's space to another's.
 */
#include "widgets/Rects.h"

#include "engine/scene/Transform.h"

List<Vector3> CornersOf(const Rect& rect, const Matrix4& matrix) {
    const auto corner = [&](float x, float y) { return TransformPoint(matrix, {x, y, 0}); };
    const Vector2 max = rect.Max();
    return {corner(rect.x, rect.y), corner(rect.x, max.y), corner(max.x, max.y), corner(max.x, rect.y)};
}

Rect Transformed(const Rect& rect, const Matrix4& matrix) {
    const Bounds box = Bounds{{rect.Center(), 0}, {rect.Size(), 0}}.Transformed(matrix);
    return RectBetween(box.Min(), box.Max());
}

Rect Overlap(const Rect& first, const Rect& second) {
    const Vector2 min = glm::max(first.Min(), second.Min());
    // The upper corner is held at or above the lower one, so no side turns negative: spans 0 to 10
    // and 20 to 30 give 20 to 20.
    return RectBetween(min, glm::max(min, glm::min(first.Max(), second.Max())));
}

Matrix4 MatrixBetween(const Transform& from, const Transform* to) {
    Matrix4 matrix(1);
    const Transform* step = &from;
    for (; step && step != to; step = step->Parent().Get()) {
        matrix = ComposeMatrix(step->LocalPosition(), step->LocalRotation(), step->LocalScale()) * matrix;
    }
    // The walk stops at `to` if it is an ancestor or null. Otherwise it ran up to the world, and
    // one step down into `to` remains.
    return step == to ? matrix : to->WorldToLocal() * matrix;
}
