#pragma once

#include "engine/scene/Component.h"

class Camera;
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

/// Marks a camera that shows widgets: touches are routed through it while the camera is on.
class WidgetCamera final : public Component {
public:
    /// The one that sees `layer`, whether it is on or off; of several, the last to be drawn.
    static Ref<Camera> Find(int32_t layer);

private:
    void OnCreate() override;
    void OnDispose() override;
};
