#pragma once

#include "engine/render/Renderer.h"

/// Draws a picture, or part of one, flat in its object's x and y.
class SpriteRenderer final : public Renderer {
public:
    Ref<Texture> texture;
    /// In texture coordinates.
    Rect area{0, 0, 1, 1};
    /// The point of the picture, from 0 to 1, that lies at the object's origin.
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
    Color color = Color::White();

    Bounds WorldBounds() const override;
    NOT_REFLECTED Geometry GeometryFor(const Camera& camera) override;

private:
    Rect LocalRect() const;
    std::string_view PlainShader() const override { return ShaderNames::kTransparent; }

    Ref<Mesh> mQuad = New<Mesh>();
};
