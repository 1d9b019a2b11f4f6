#pragma once

#include "engine/render/RenderHooks.h"

class WidgetAtlas;
class WidgetFont;

/// The top of the interface. It scales itself so that a camera of orthographic size 1 shows one UI unit on each
/// screen pixel; the cameras' size is then the number of units to a pixel.
class WidgetRoot final : public Component {
public:
    static constexpr float kDesignWidth = 1520;
    static constexpr float kDesignHeight = 800;

    /// Become the defaults of sprites and labels that name none.
    Ref<WidgetAtlas> atlas;
    Ref<WidgetFont> font;

    /// The units to a pixel at which the design size just fits on the screen.
    static float DesignZoom();
    /// Gives every camera beneath it that zoom.
    void FitCameras();

private:
    void OnCreate() override;
    void OnFrame() override;
};

/// Belongs on every camera that shows widgets. It brings their batches up to date before the camera draws, and touches
/// are routed through it while the camera is on and draws to the screen.
class WidgetCamera final : public CameraHook {
public:
    /// The one that shows `layer` on the screen, even if it is off; of several, the last to be drawn.
    static Ref<Camera> Find(int32_t layer);
    /// Changes when the part of the world that any of them sees does.
    NOT_REFLECTED static size_t ViewStamp();

    void OnBeforeCamera(Camera& camera) override;

private:
    void OnCreate() override;
    void OnDispose() override;
};
