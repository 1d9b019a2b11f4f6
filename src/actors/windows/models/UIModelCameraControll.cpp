/*
 * Fits a model's camera to the screen rectangle of a widget and decides when it may draw. Init
 * measures the rectangle once, so a widget that moves later needs Init again. Activation, dialogs
 * and cut scenes all end in SetCameraState, which weighs the conditions anew.
 */
#include "actors/windows/models/UIModelCameraControll.h"

#include "core/defines/TagsLayers.h"
#include "engine/render/Camera.h"
#include "tasks/TaskEvents.h"
#include "tasks/cutscene/CutScene.h"
#include "tasks/cutscene/CutSceneMgr.h"
#include "tasks/windows/UIDialog.h"
#include "ui/ScreenInfo.h"
#include "ui/UIManager.h"
#include "widgets/WidgetTexture.h"

namespace {

constexpr float kDepthAboveWidget = 0.1f;

// In fractions of the screen, with the root's origin taken as the screen's centre. A 200 by 100
// widget centred there on a 1000 by 500 screen gives corner (0.4, 0.4) and size (0.2, 0.2).
Rect ViewportOf(WidgetTexture& tex) {
    const Vector2 screen(ScreenInfo::Instance().GetUIFullScreenWidth(), ScreenInfo::Instance().GetUIFullScreenHeight());
    const Vector2 centre(UIManager::Instance().Root->InverseTransformPoint(tex.GetTransform()->Position()));
    const Vector2 corner = (screen * 0.5f + (centre - Vector2(tex.Width() / 2, tex.Height() / 2))) / screen;
    const Vector2 size = glm::min(Vector2(tex.Width(), tex.Height()) / screen, 1.0f);
    return {corner.x, corner.y, size.x, size.y};
}

bool IsScreenTaken() {
    return UIDialog::IsDialog || (CutSceneMgr::Exists() && CutSceneMgr::Instance().GetCurrCutScene());
}

}  // namespace

void UIModelCameraControll::OnCreate() {
    mSubscriptions.Add<bool>(MessengerKeyDefine::Key_DisplayDialogUI, {this, &UIModelCameraControll::OnDialogDisplay});
    mSubscriptions.Add<bool>(MessengerKeyDefine::Key_CutScenePlay, {this, &UIModelCameraControll::OnCutScenePlay});
}

void UIModelCameraControll::Init(const Ref<WidgetTexture>& tex, const Ref<Camera>& camera) {
    mModelCamera = camera;
    camera->depth = GetUICameraDepth(tex->Owner()->Layer()) + kDepthAboveWidget;
    // Only depth is cleared, so what was drawn beneath stays visible around the model.
    camera->clearMode = ClearMode::Depth;
    camera->viewport = ViewportOf(*tex);
    SetCameraState(true);
}

// True is only a wish: closing a dialog during a cut scene leaves the camera off. Before Init this
// does nothing.
void UIModelCameraControll::SetCameraState(bool state) {
    if (mModelCamera) mModelCamera->SetEnabled(state && Owner()->ActiveInHierarchy() && !IsScreenTaken());
}

float UIModelCameraControll::GetUICameraDepth(int32_t layer) {
    switch (layer) {
        case TagsLayers::UI: return UIManager::Instance().UICamera->depth;
        case TagsLayers::UIMesh: return UIManager::Instance().MeshCamera->depth;
        case TagsLayers::Top: return UIManager::Instance().TopCamera->depth;
        default: return Camera::Main()->depth;
    }
}
