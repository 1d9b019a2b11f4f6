/*
 * Builds a camera-facing ribbon in world space, with two vertices for each point and two triangles
 * for each segment. The one mesh is rewritten at each call, so a geometry holds only until the
 * next.
 */
#include "engine/render/renderers/LineRenderer.h"

#include "engine/render/Camera.h"

// An index past either end gives the end point, which lets `GeometryFor` ask for -1 and `Count()`.
// There must be at least one point.
Vector3 LineRenderer::WorldPoint(int32_t index) const {
    const Vector3 point = points[Clamp(index, 0, points.Count() - 1)];
    return inWorldSpace ? point : GetTransform()->TransformPoint(point);
}

Bounds LineRenderer::WorldBounds() const {
    Bounds bounds{points.IsEmpty() ? GetTransform()->Position() : WorldPoint(0)};
    for (int32_t index = 1; index < points.Count(); ++index) bounds.Include(WorldPoint(index));
    // The ribbon reaches half its width to either side of the points.
    bounds.size += std::max(startWidth, endWidth);
    return bounds;
}

Renderer::Geometry LineRenderer::GeometryFor(const Camera& camera) {
    if (points.Count() < 2) return {};
    const Matrix4 cameraToWorld = glm::inverse(camera.WorldToCamera());
    float length = 0;
    for (int32_t index = 1; index < points.Count(); ++index) {
        length += glm::distance(WorldPoint(index - 1), WorldPoint(index));
    }

    MeshData& data = mRibbon->Edit();
    data.Clear();
    float travelled = 0;
    for (int32_t index = 0; index < points.Count(); ++index) {
        const Vector3 point = WorldPoint(index);
        travelled += glm::distance(WorldPoint(index - 1), point);
        const float share = InverseLerp(0, length, travelled);
        // An orthographic camera looks the same way everywhere; otherwise the sight runs from the
        // eye to the point.
        const Vector3 sight = camera.orthographic ? Vector3(cameraToWorld[2]) : point - Vector3(cameraToWorld[3]);
        // Taken across both neighbours, so that a bend is mitred; at an end it is the one segment
        // there.
        const Vector3 along = WorldPoint(index + 1) - WorldPoint(index - 1);
        const Vector3 side =
            Normalized(glm::cross(Normalized(sight), Normalized(along))) * (Lerp(startWidth, endWidth, share) / 2);
        data.positions.insert(data.positions.end(), {point - side, point + side});
        data.uvs.insert(data.uvs.end(), {{share, 0}, {share, 1}});
        data.colors.insert(data.colors.end(), 2, Pixel::From(Lerp(startColor, endColor, share)));
        if (index == 0) continue;
        const auto first = static_cast<uint32_t>(index - 1) * 2;
        // Point 1 joins vertices 0 and 1 to 2 and 3, as triangles 0, 1, 3 and 0, 3, 2.
        data.subMeshes[0].insert(data.subMeshes[0].end(), {first, first + 1, first + 3, first, first + 3, first + 2});
    }
    return {mRibbon.Get()};
}
