#pragma once

#include "engine/render/Camera.h"

/// The base of a component, on a camera's object, that acts around that camera's drawing.
/// These notices come only in frames that are drawn.
class CameraHook : public Component {
public:
    NOT_REFLECTED virtual void OnBeforeCamera(Camera& /*camera*/) {}
    NOT_REFLECTED virtual void OnAfterCamera(Camera& /*camera*/) {}
};

/// The base of a component that reworks the picture of the camera on its object; several run in component order.
/// It is called only in frames that are drawn, so anything timed belongs in `OnFrame`.
class ImageEffect : public Component {
public:
    /// Must fill `destination`, as `Graphics::Blit` does. When it throws, the picture passes unchanged.
    NOT_REFLECTED virtual void OnImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) = 0;
    /// An idle effect is passed over, which spares the copies of the picture.
    NOT_REFLECTED virtual bool IsIdle() const { return false; }
};

/// The base of a component that follows whether the renderer on its object is in some camera's view.
class ViewWatcher : public Component {
public:
    ViewWatcher();

    /// Sends the notices that are due: entering and leaving, or else being drawn by `camera`.
    NOT_REFLECTED static void NotifyVisibility();
    NOT_REFLECTED static void NotifyDrawing(Camera& camera);

protected:
    /// After the late step of the frame in which it changed, whether or not that frame is drawn.
    virtual void OnEnterView() {}
    virtual void OnLeaveView() {}
    /// Before each camera that has it in view begins to draw. It may have another camera `Render`.
    virtual void OnBeforeDrawn(Camera& /*camera*/) {}

private:
    bool mWasVisible = false;
};
