/*
 * Places a mesh by its object's transform and adds its light map through a property block of its
 * own, which the geometry points to and which must therefore outlive it.
 */
#include "engine/render/renderers/MeshRenderer.h"

#include "engine/render/lighting/LightMaps.h"

Bounds MeshRenderer::WorldBounds() const {
    const Mesh* shown = Drawable(mesh);
    return (shown ? shown->GetBounds() : Bounds()).Transformed(GetTransform()->LocalToWorld());
}

Renderer::Geometry MeshRenderer::GeometryFor(const Camera&) {
    // Otherwise the mesh would be drawn twice.
    if (mIsBatched) return {};
    Geometry geometry{Drawable(mesh), GetTransform()->LocalToWorld()};
    if (lightMapIndex >= 0) {
        mLightMapValues.SetTexture("_LightMap", LightMaps::At(lightMapIndex));
        mLightMapValues.SetVector("_LightMap_ST", lightMapScaleOffset);
        geometry.values = &mLightMapValues;
    }
    return geometry;
}
