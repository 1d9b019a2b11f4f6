#pragma once

#include "engine/scene/Transform.h"

/// Parallel light along its object's +z. A renderer is lit by one light: of those that reach its layer, the
/// brightest on or below the camera's object, else the brightest that is under no camera.
class Light final : public Component {
public:
    Color color = Color::White();
    float intensity = 1;
    /// A bit for each layer that it reaches.
    int32_t cullingMask = -1;
    /// How much of its light a shadow takes away; with 0 it casts none.
    float shadowStrength = 0;
    /// Its shadows are part of the scenery's look, and stay when `RenderQuality::shadows` is off.
    bool keepsShadows = false;

    /// Those that are active and enabled.
    static const List<Ref<Light>>& All();

private:
    void OnActivate() override;
    void OnDeactivate() override;
};
