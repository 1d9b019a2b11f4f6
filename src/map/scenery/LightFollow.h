#pragma once

#include "engine/scene/Transform.h"

/// Turns its object, a light, with the main camera's heading.
class LightFollow final : public Component {
public:
    /// In degrees: x is the tilt, and y is added to the camera's yaw.
    Vector3 offset{1};

private:
    void OnStart() override;
    void OnFrame() override;

    Ref<Transform> mCameraTransform;
};
