/*
 * Turns a camera and one effect on it on with this object, and off again by timer or on
 * deactivation, whichever comes first. Both ways end in AddClass(false), which may therefore run
 * twice.
 */
#include "map/camera/PlayCameraEffect.h"

#include "map/camera/RadialBlurEffect.h"
#include "map/camera/WaterWaveEffect.h"
#include "ui/UIManager.h"

namespace {

template <class Effect>
void Switch(SceneObject& camera, bool enable) {
    // Turning off looks for an existing effect and never adds one just to disable it.
    const Ref<Effect> effect = enable ? camera.GetOrAddComponent<Effect>() : camera.GetComponent<Effect>();
    if (effect) effect->SetEnabled(enable);
}

}  // namespace

void PlayCameraEffect::OnActivate() {
    AddClass(true);
    if (mDestroyTime > 0) CallAfter(mDestroyTime, {this, &PlayCameraEffect::HideEffect});
}

void PlayCameraEffect::OnDeactivate() {
    CancelCalls();
    HideEffect();
}

void PlayCameraEffect::AddClass(bool enable) {
    if (!mCamera) mCamera = GetCame();
    if (!mCamera) return;
    if (enable) {
        // Saved once, so enabling again does not record the state that this effect itself caused.
        if (!mWasCameraEnabled) mWasCameraEnabled = mCamera->Enabled();
        mCamera->SetEnabled(true);
    } else if (mWasCameraEnabled) {
        // Empties the saved state, so a second hide leaves the camera's switch alone.
        mCamera->SetEnabled(*std::exchange(mWasCameraEnabled, std::nullopt));
    }
    if (mType == EffectType::e_RadialBlurEffect) Switch<RadialBlurEffect>(*mCamera->Owner(), enable);
    if (mType == EffectType::e_WaterWaveEffect) Switch<WaterWaveEffect>(*mCamera->Owner(), enable);
}

Ref<Camera> PlayCameraEffect::GetCame() const {
    switch (camType) {
        case CamType::MeshCamera: return UIManager::Instance().MeshCamera;
        case CamType::TopCamera: return UIManager::Instance().TopCamera;
        case CamType::uiCamera: return UIManager::Instance().UICamera;
        default: return Camera::Main();
    }
}
