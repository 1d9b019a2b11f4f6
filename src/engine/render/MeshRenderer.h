#pragma once

#include "engine/render/Renderer.h"

/// Draws a mesh where its object stands.
class MeshRenderer final : public Renderer {
public:
    Ref<Mesh> mesh;

    Bounds WorldBounds() const override;
    NOT_REFLECTED Geometry GeometryFor(const Camera& camera) override;
};
