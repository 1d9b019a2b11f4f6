/*
 * Turns a picture into a textured quad in the object's x and y plane, rebuilt in one reused mesh
 * for each geometry request.
 */
#include "engine/render/renderers/SpriteRenderer.h"

Rect SpriteRenderer::LocalRect() const {
    if (!texture || pixelsPerUnit <= 0) return {};
    // A 200 by 100 texture with half its width shown at 100 pixels per unit is 1 by 1. A mirrored
    // area has a negative size, which only the texture coordinates keep.
    const Vector2 size = Vector2(texture->Width(), texture->Height()) * glm::abs(area.Size()) / pixelsPerUnit;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Bounds SpriteRenderer::WorldBounds() const {
    const Rect rect = LocalRect();
    return Bounds{{rect.Center(), 0}, {rect.Size(), 0}}.Transformed(GetTransform()->LocalToWorld());
}

Renderer::Geometry SpriteRenderer::GeometryFor(const Camera&) {
    if (!texture) return {};
    const Rect rect = LocalRect();
    MeshData& data = mQuad->Edit();
    data.Clear();
    for (const Vector2& corner : MeshData::kQuadCorners) {
        data.positions.emplace_back(rect.Min() + rect.Size() * corner, 0);
        data.uvs.push_back(area.Min() + area.Size() * corner);
        data.colors.push_back(Pixel::From(color));
    }
    data.CloseQuad();
    return {.mesh = mQuad.Get(), .toWorld = GetTransform()->LocalToWorld(), .texture = texture.Get()};
}
