#pragma once

#include <vector>

#include "base/Math.h"

struct WidgetVertex {
    Vector3 position;
    Vector2 uv;
    Color color;
};

/// What a widget draws: four vertices to a quad, from the bottom left corner clockwise.
struct Quads {
    /// `uv` may have a negative size, to mirror.
    void Add(const Rect& area, const Rect& uv, Color bottom, Color top) {
        vertices.push_back({{area.Min(), 0}, uv.Min(), bottom});
        vertices.push_back({{area.x, area.Max().y, 0}, {uv.x, uv.Max().y}, top});
        vertices.push_back({{area.Max(), 0}, uv.Max(), top});
        vertices.push_back({{area.Max().x, area.y, 0}, {uv.Max().x, uv.y}, bottom});
    }
    void Add(const Rect& area, const Rect& uv, Color color) { Add(area, uv, color, color); }

    std::vector<WidgetVertex> vertices;
};
