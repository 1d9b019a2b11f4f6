/*
 * Waits for the number of scene objects it was told to expect, then finds the snow floors and sets
 * the calm look. The base class steps StartWind and StopWind; both pass their strength to Show,
 * which creates the wind sheet if needed and writes sheet, clouds, floors and air. The sheet is
 * destroyed at the end of StopWind, and the next Show makes a new one.
 */
#include "map/weather/CameraWind.h"

#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/renderers/ParticleSystem.h"
#include "map/MapEvents.h"
#include "map/effects/MaterialPropertyTool.h"
#include "map/effects/ShaderPropertyIds.h"
#include "map/weather/WeatherManager.h"

namespace {

using Ids = ShaderPropertyIds;

constexpr Vector2 kDriftSpeed{6, 3};
constexpr float kCalmCloudFade = 1;
constexpr float kWindyCloudFade = 0.5f;

bool IsSnowFloor(const Ref<Material>& material) {
    if (!material || !material->shader) return false;
    const std::string& shader = material->shader->Name();
    return shader == "VORN/Snow/Diffuse4 Textures" || shader == "VORN/Snow/Diffuse1 Textures";
}

// Takes a Ref to an object or to a transform; an empty one gives an empty renderer.
Ref<MeshRenderer> RendererOf(const auto& holder) {
    return holder ? holder->template GetComponent<MeshRenderer>() : nullptr;
}

}  // namespace

CameraWind::CameraWind() {
    lightSrcIntensity = 1.6f;
    lightDstIntensity = 1;
}

void CameraWind::OnCreate() {
    WeatherManager::Instance().ProtectSkyboxMaterialInEditor();
    mSubscriptions.Add<std::string, std::string>(MessengerKeyDefine::Key_SceneObjLoad,
                                                 {this, &CameraWind::OnSceneObjLoad});
    WeatherManager::Instance().RegisterWeather(WeatherManager::WeatherType::emWind, this);
}

void CameraWind::OnDispose() {
    mSubscriptions.RemoveAll();
    DestroyWindObj();
    WeatherManager::Instance().UnRegisterWeather(WeatherManager::WeatherType::emWind);
}

void CameraWind::OnSceneObjLoad(const std::string&, const std::string&) {
    --nWaitLoadCountToInit;
    Init();
}

void CameraWind::Init() {
    // Just the exact 0 passes. From 2, the start and the first load return here and the second
    // load goes on; from 0, the start goes on and the next load makes it -1.
    if (nWaitLoadCountToInit != 0) return;
    GetFloorRenders();
    SetDefault();
}

void CameraWind::GetFloorRenders() {
    if (!SceneStaticObjsRoot) return;
    // A renderer with two snow materials is listed twice, which merely repeats the same writes.
    for (const Ref<MeshRenderer>& renderer : SceneStaticObjsRoot->GetComponentsInChildren<MeshRenderer>())
        for (const Ref<Material>& material : renderer->materials)
            if (IsSnowFloor(material) && renderer->Owner()->ActiveInHierarchy()) floors.Add(renderer->GetTransform());
}

void CameraWind::SetDefault() {
    temp = 0;
    Show(0);
    if (leaves) leaves->Stop();
    // The drift speed does not depend on the strength, so it is set here, while Show writes the
    // fade at each step.
    for (const Ref<Transform>& floor : floors) {
        const Ref<MeshRenderer> renderer = RendererOf(floor);
        if (!renderer) continue;
        MaterialPropertyTool::StartEdit(renderer);
        MaterialPropertyTool::SetFloat(Ids::_USpeedId, kDriftSpeed.x);
        MaterialPropertyTool::SetFloat(Ids::_VSpeedId, kDriftSpeed.y);
        MaterialPropertyTool::StopEdit();
    }
}

void CameraWind::StartWind() {
    // InitWind, within Show, has to run before Play, since it renews leaves with each new sheet.
    Show(StrengthOfStep(Towards::Storm));
    if (leaves) leaves->Play();
    EndStep();
}

void CameraWind::StopWind() {
    Show(StrengthOfStep(Towards::Calm));
    if (leaves) leaves->Stop();
    if (EndStep()) DestroyWindObj();
}

void CameraWind::Show(float strength) {
    InitWind();
    Tint(windObj, Lerp(Color::Black(), windColor, strength));
    SetFloat(RendererOf(skyCloud), Ids::_DisFadeId, Lerp(kCalmCloudFade, kWindyCloudFade, strength));
    for (const Ref<Transform>& floor : floors) SetFloat(RendererOf(floor), Ids::_FadeId, strength);
    ShowAir(strength);
}

void CameraWind::InitWind() {
    if (windObj) return;
    windObj = InstantiateOnCamera(windTemplate, {.position = kForward, .scale = 4});
    leaves = windObj ? windObj->GetComponentInChildren<ParticleSystem>() : nullptr;
}

void CameraWind::DestroyWindObj() { DestroyLater(std::exchange(windObj, nullptr)); }
