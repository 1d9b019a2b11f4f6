#pragma once

#include <vector>

#include "base/Math.h"
#include "tools/grid/GridDrawing.h"

/// The lines that components draw over the scene for developers, in world space, under a matrix and a colour that
/// the drawing sets as it goes. The debug window shows them and starts each frame afresh.
class Gizmos {
public:
    static Matrix4 matrix;
    static Color color;

    static void DrawLine(Vector3 from, Vector3 to);
    /// What was drawn since the last `Clear`.
    static const std::vector<GizmoLine>& Lines();
    static void Clear();
};

/// Has every component of the active scene that draws for developers draw once.
void DrawEditorGizmos();
