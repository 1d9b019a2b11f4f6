#pragma once

#include "engine/scene/Component.h"

/// Plays an effect again wherever the screen is touched.
class TouchEffect final : public Component {
public:
    /// A child of its object.
    Ref<SceneObject> EffectGo;

private:
    void OnFrame() override;
};
