#pragma once

#include "engine/render/renderers/MeshRenderer.h"

/// Has properties of the mesh renderers beneath it follow the wetness of the scene's `CameraRain`.
class SceneObjectRain final : public Component {
public:
    struct REFLECTED RainFloatParam {
        Symbol PropertyName;
        /// When fully wet; the dry value is the material's.
        float PropertyValue = 0;
    };

    List<RainFloatParam> FloatParams;

private:
    void OnStart() override;
    void OnFrame() override;

    List<Ref<MeshRenderer>> mRenderers;
    List<float> mCachedValues;  // for each renderer, the dry value of each parameter
    float mInterpolation = 0;
};
