#pragma once

#include "engine/render/RenderHooks.h"

/// Gives the camera on its object a fog of its own. After each drawing, the fog is as it was when this started.
class CameraStroyFog final : public CameraHook {
public:
    bool isFog = true;
    float FogStart = 0;
    float FogEnd = 100;

private:
    void OnStart() override;
    void OnBeforeCamera(Camera& camera) override;
    void OnAfterCamera(Camera& camera) override;

    bool isFogSrc = false;
    float FogStartSrc = 0;
    float FogEndSrc = 0;
};
