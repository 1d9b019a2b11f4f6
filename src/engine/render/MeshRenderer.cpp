/*
 * Places one mesh by its object's transform, falling back on a default box when none is drawable.
 */
#include "engine/render/MeshRenderer.h"

Bounds MeshRenderer::WorldBounds() const {
    const Mesh* shown = Drawable(mesh);
    return (shown ? shown->GetBounds() : Bounds()).Transformed(GetTransform()->LocalToWorld());
}

Renderer::Geometry MeshRenderer::GeometryFor(const Camera&) { return {Drawable(mesh), GetTransform()->LocalToWorld()}; }
