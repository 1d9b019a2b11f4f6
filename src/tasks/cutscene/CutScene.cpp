#include "tasks/cutscene/CutScene.h"

#include "actors/GameActor.h"
#include "engine/render/Camera.h"
#include "tasks/cutscene/CutSceneActor.h"

Ref<CutSceneActor> CutScene::GetCutSceneActor(std::string_view /*name*/) {
    Unbuilt("CutScene::GetCutSceneActor");
    return nullptr;
}

float CutScene::DoNextDialog() {
    Unbuilt("CutScene::DoNextDialog");
    return 0;
}

void CutScene::SetCam(const Ref<Camera>& /*camera*/) { Unbuilt("CutScene::SetCam"); }

Ref<Camera> CutScene::GetCurrentCamera() const {
    Unbuilt("CutScene::GetCurrentCamera");
    return nullptr;
}

Ref<CutSceneUI> CutScene::GetUI() const {
    Unbuilt("CutScene::GetUI");
    return nullptr;
}

void CutSceneUI::FadeIn() { Unbuilt("CutSceneUI::FadeIn"); }

void CutSceneUI::FadeOut() { Unbuilt("CutSceneUI::FadeOut"); }

void CutSceneUI::SetHidden(bool /*hide*/) { Unbuilt("CutSceneUI::SetHidden"); }

Ref<GameActor> CutSceneActor::GetActor() const {
    Unbuilt("CutSceneActor::GetActor");
    return nullptr;
}
