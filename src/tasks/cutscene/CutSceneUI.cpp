#include "tasks/cutscene/CutSceneUI.h"

#include <array>

#include "activities/boss/windows/UIBossViewData.h"
#include "base/Text.h"
#include "engine/animation/Animator.h"
#include "engine/bundle/BuiltIn.h"
#include "engine/render/Camera.h"
#include "engine/scene/Time.h"
#include "map/audio/AudioManager.h"
#include "tasks/cutscene/CutSceneMgr.h"
#include "tasks/windows/UINarratorData.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"
#include "widgets/WidgetSprite.h"
#include "widgets/text/WidgetFont.h"
#include "widgets/text/WidgetLabel.h"
#include "world/player/Player.h"

namespace {

constexpr std::string_view kFontPath = "UI/MSYHBD";
constexpr const char* kLock = "cutscene";
constexpr std::string_view kPlayerTag = "<player>";
/// Covers the seam that a viewport of exactly the interface's width leaves at the right edge.
constexpr float kViewportWidening = 1.001f;

/// The windows that the cut scene's own actions open, the boss's title card and the narrator. The interface's camera is
/// hidden while the overlay exists, so the overlay's camera draws them meanwhile.
constexpr std::array kSceneWindows = {UIBossViewData::kWindow, UINarratorData::kWindow};

bool IsShown(const Ref<Camera>& camera) { return camera && camera->Owner()->Active(); }

/// Moves every member of the window that lies on the window's own layer.
void MoveWindow(SceneObject& window, int32_t layer) {
    const int32_t from = window.Layer();
    if (from == layer) return;
    window.ForEach(Hidden::Include, [&](SceneObject& member) {
        if (member.Layer() == from) member.SetLayer(layer);
    });
}

}  // namespace

void CutSceneUI::OnCreate() {
    if (!unitFont) unitFont = BuiltIn::Load<WidgetFont>(kFontPath);
    _mData = {};
    if (texts) {
        texts->SetText("");
        texts->SetFont(unitFont);
    }
    if (imgBtm) imgBtm->SetEnabled(false);
}

void CutSceneUI::OnStart() {
    UIManager& windows = UIManager::Instance();
    if (const Ref<Camera> own = Owner()->GetComponentInChildren<Camera>(Hidden::Include); own && windows.UICamera) {
        Rect area = windows.UICamera->viewport;
        area.width *= kViewportWidening;
        own->viewport = area;
    }
    HideInterfaceCameras();
}

void CutSceneUI::HideInterfaceCameras() {
    UIManager::Instance().HideUICamera(true, kLock);
    UIManager::Instance().HideMeshCamera(true, kLock);
}

void CutSceneUI::SetDialog(const std::string& content, int32_t audioTemplateId, float duration) {
    _mData = {.play = true, .content = content, .duration = duration, .elapsed = 0};
    audioId = AudioManager::Instance().Play(audioTemplateId, KE_AUDIO_PLAYTYPE::emAUDIO_PLAYTYPE_NONE);
}

void CutSceneUI::OnFrame() {
    if (_mData.play) {
        if (_mData.content.empty()) {
            if (texts) texts->SetText("");
            if (imgBtm) imgBtm->SetEnabled(false);
        } else {
            const bool hasPlayer = static_cast<bool>(Player::me()->npc);
            if (texts)
                texts->SetText(hasPlayer ? Text::Replace(_mData.content, kPlayerTag, Player::me()->GetPlayerName())
                                         : _mData.content);
            if (imgBtm) imgBtm->SetEnabled(true);
        }
        _mData.elapsed += Time::Delta();
        if (_mData.elapsed >= _mData.duration) EndCurrDialog();
    }
    // The lock "cutscene" is still held: whatever showed a camera again went around it.
    const UIManager& windows = UIManager::Instance();
    for (const Ref<Camera>& camera : {windows.UICamera, windows.MeshCamera})
        if (IsShown(camera)) camera->Owner()->SetActive(false);
    for (const char* name : kSceneWindows)
        if (const Ref<UIBase> window = windows.GetUIByName(name)) MoveWindow(*window->Owner(), Owner()->Layer());
}

void CutSceneUI::EndCurrDialog() {
    if (audioId != 0) AudioManager::Instance().Stop(audioId);
    if (texts) texts->SetText("");
    if (imgBtm) imgBtm->SetEnabled(false);
    _mData.play = false;
}

void CutSceneUI::SetTrigger(std::string_view name) {
    if (controller) controller->SetTrigger(name);
}

void CutSceneUI::FadeIn() { SetTrigger("FadeIn"); }

void CutSceneUI::FadeOut() { SetTrigger("FadeOut"); }

void CutSceneUI::SetHidden(bool hide) { SetTrigger(hide ? "Hide" : "Unhide"); }

void CutSceneUI::ShowSkipBtn(bool show) {
    if (skipBtn) skipBtn->SetActive(show);
}

void CutSceneUI::SkipUI() { CutSceneMgr::Instance().StopCurCutScene(); }

void CutSceneUI::OnDispose() {
    // A window that still fades out goes back to the interface's camera.
    for (const char* name : kSceneWindows)
        if (const Ref<UIBase> window = UIManager::Instance().GetUIByName(name))
            if (const Ref<SceneObject> parent = window->Owner()->Parent())
                MoveWindow(*window->Owner(), parent->Layer());
    UIManager::Instance().HideUICamera(false, kLock);
    UIManager::Instance().HideMeshCamera(false, kLock);
}
