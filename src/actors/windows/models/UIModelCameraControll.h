#pragma once

#include "core/Messenger.h"
#include "engine/scene/Component.h"

class Camera;
class WidgetTexture;

/// On a texture widget's object: has a camera draw straight into the widget's rectangle of the screen, except while a
/// dialog or a cut scene is shown.
class UIModelCameraControll final : public Component {
public:
    const Ref<Camera>& ModelCamera() const { return mModelCamera; }

    /// The widget's pivot must be its centre.
    void Init(const Ref<WidgetTexture>& tex, const Ref<Camera>& camera);
    void SetCameraState(bool state);
    /// Of the camera that draws the layer.
    static float GetUICameraDepth(int32_t layer);

    void OnDialogDisplay(bool show) { SetCameraState(!show); }
    void OnCutScenePlay(bool play) { SetCameraState(!play); }

private:
    void OnCreate() override;
    void OnActivate() override { SetCameraState(true); }
    void OnDeactivate() override { SetCameraState(false); }
    void OnDispose() override { mSubscriptions.RemoveAll(); }

    Ref<Camera> mModelCamera;
    Subscriptions mSubscriptions;
};
