#pragma once

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

/// A light that dazzles: spots of colour along the line from it through the middle of the picture.
class LensFlare final : public Component {
public:
    struct Spot {
        /// 1 is at the light, 0 in the middle of the picture, and -1 opposite the light.
        float place = 1;
        /// As a share of the picture's height.
        float size = 0.2f;
        Color color = Color::White();
    };

    List<Spot> spots;
    /// Multiplies the size of every spot.
    float globalScale = 1;
    /// Shines along its object's +z from endlessly far, as a `Light` does.
    bool directional = false;
    /// The layers whose colliders hide it.
    int32_t blockingMask = -1;

    /// Its viewport point, unless it is out of the picture or hidden.
    std::optional<Vector2> PlaceIn(const Ref<Camera>& camera) const;
};

/// Draws the flares that the game's camera sees, in one call, for an orthographic camera that draws after that one.
class FlareBatch final : public Renderer {
public:
    Ref<Camera> gameCamera;
    Ref<Camera> flareCamera;
    List<Ref<LensFlare>> flares;

    /// Also has the flare camera draw over the same rectangle, just after it.
    void SwitchCamera(const Ref<Camera>& camera);

    Bounds WorldBounds() const override;
    NOT_REFLECTED Geometry GeometryFor(const Camera& camera) override;

private:
    std::string_view PlainShader() const override { return ShaderNames::kParticles; }
    /// The world point that the flare camera shows at a viewport point.
    Vector3 OnLens(Vector2 point) const;

    Ref<Mesh> mQuads = New<Mesh>();
};
