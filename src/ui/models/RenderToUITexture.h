#pragma once

#include "engine/render/Camera.h"

class WidgetTexture;

/// On a camera's object: sends the camera's picture into a texture widget, until it is reset, hidden or destroyed.
class RenderToUITexture final : public Component {
public:
    /// Does nothing without both.
    void Init(const Ref<Camera>& source, const Ref<WidgetTexture>& texture, int32_t antiAliasing);
    /// Gives the camera back the way in which it cleared.
    void Reset();
    bool IsInitialized() const { return static_cast<bool>(renderTexture); }

private:
    void OnDeactivate() override { Reset(); }
    void OnDispose() override { Reset(); }

    Ref<RenderTexture> renderTexture;
    Ref<Camera> camera;
    ClearMode cameraClearFlags = ClearMode::Sky;
    Color backgroundColor;
};
