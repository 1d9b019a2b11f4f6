#pragma once

#include "engine/render/Camera.h"
#include "engine/render/shaders/Shader.h"

/// The cameras and the shader of a depth pass, for whoever draws one.
class CameraDepth final : public Component {
public:
    Ref<SceneObject> cameraObj;
    Ref<Shader> replacementShader;
    Ref<Camera> camera;
    Ref<Camera> mainCamera;
};
