#pragma once

#include "engine/render/shaders/Material.h"
#include "engine/scene/Component.h"

/// The air and sky of the world, which every camera draws with.
struct REFLECTED RenderSettings {
    bool fog = false;
    Color fogColor{0.78f, 0.87f, 0.94f, 1};
    float fogStart = 30;
    float fogEnd = 120;
    /// The light on what faces up, and on what faces down.
    Color ambientSky{0.56f, 0.6f, 0.7f, 1};
    Color ambientGround{0.4f, 0.37f, 0.35f, 1};
    /// Without one, `ClearMode::Sky` clears to the camera's colour.
    Ref<Material> sky;

    static RenderSettings& Current();
};

/// What the player trades for speed; it outlasts scenes.
struct REFLECTED RenderQuality {
    /// Samples for each pixel of the screen.
    int32_t antiAliasing = 4;
    /// Off, only lights that say so cast shadows.
    bool shadows = true;
    /// How far from the camera lights cast shadows; 0 for none.
    float shadowDistance = 45;
    int32_t shadowMapSize = 2048;
    /// Four looks at the shadow map for each pixel soften the edges of shadows; without, one look, which costs a
    /// processor that draws a quarter as much.
    bool softShadows = true;

    static RenderQuality& Current();
};

/// Gives a scene its render settings: they are current from its creation, and the defaults return when it goes.
class SceneLook final : public Component {
public:
    RenderSettings settings;

private:
    void OnCreate() override;
    void OnDispose() override;
};
