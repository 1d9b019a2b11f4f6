#pragma once

#include "engine/render/Renderer.h"

/// Draws a mesh where its object stands.
class MeshRenderer final : public Renderer {
public:
    Ref<Mesh> mesh;
    /// Which of the scene's `LightMaps` holds its baked light; -1 for none.
    int32_t lightMapIndex = -1;
    /// Its part of that map: scale in x and y, offset in z and w.
    Vector4 lightMapScaleOffset{1, 1, 0, 0};

    Bounds WorldBounds() const override;
    NOT_REFLECTED Geometry GeometryFor(const Camera& camera) override;

private:
    friend class StaticBatch;

    PropertyBlock mLightMapValues;
    bool mIsBatched = false;  // and then its batch draws it
};
