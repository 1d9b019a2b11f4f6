#pragma once

#include "engine/render/Renderer.h"

/// Draws a ribbon through points, turned towards the camera. Its texture runs once along it.
class LineRenderer final : public Renderer {
public:
    List<Vector3> points;
    bool inWorldSpace = true;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();

    Bounds WorldBounds() const override;
    NOT_REFLECTED Geometry GeometryFor(const Camera& camera) override;

private:
    Vector3 WorldPoint(int32_t index) const;
    std::string_view PlainShader() const override { return ShaderNames::kTransparent; }

    Ref<Mesh> mRibbon = New<Mesh>();
};
