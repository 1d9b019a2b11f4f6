/*
 * Shows the blizzard at a given strength, which the transitions of the base class change step by
 * step through StartBlizzard and StopBlizzard. Show applies the strength, and first makes sure
 * that the emitter and the snow before the camera exist, so a missing camera is tried again at the
 * next step.
 */
#include "map/weather/CameraSnow.h"

#include "engine/render/Camera.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/renderers/ParticleSystem.h"
#include "engine/scene/Instantiate.h"
#include "map/camera/FreeLookCam.h"
#include "map/effects/ShaderPropertyIds.h"
#include "map/weather/WeatherManager.h"

namespace {

constexpr float kEmitterHeight = 20;

Ref<Transform> FollowedBy(const Ref<Camera>& camera) {
    if (!camera) return nullptr;
    const Ref<FreeLookCam> rig = camera->Owner()->GetComponentInParent<FreeLookCam>();
    return rig ? rig->target : camera->GetTransform();
}

}  // namespace

CameraSnow::CameraSnow() {
    lightSrcIntensity = 0.65f;
    lightDstIntensity = 0.3f;
}

void CameraSnow::OnCreate() {
    WeatherManager::Instance().ProtectSkyboxMaterialInEditor();
    SetDefault();
    WeatherManager::Instance().RegisterWeather(WeatherManager::WeatherType::emSnow, this);
}

void CameraSnow::OnStart() {
    if (!defaultBlizzard) return;
    // With temp already at 1, a single call shows the full storm, with no repeated steps.
    temp = 1;
    StartBlizzard();
}

void CameraSnow::OnDispose() {
    // Both copies hang under other objects, the followed one and the camera, and so do not go with
    // this component.
    DestroyLater(snowObj);
    DestroyLater(cameraSnowObj);
    WeatherManager::Instance().UnRegisterWeather(WeatherManager::WeatherType::emSnow);
}

void CameraSnow::SetDefault() {
    temp = 0;
    Show(0);
    SetSnowFalling(false);
}

void CameraSnow::StartBlizzard() {
    // Show creates what the next two lines act on. The objects, left inactive by the last calm,
    // are then activated before their particles play.
    Show(StrengthOfStep(Towards::Storm));
    SetSnowActive(true);
    SetSnowFalling(true);
    EndStep();
}

void CameraSnow::StopBlizzard() {
    Show(StrengthOfStep(Towards::Calm));
    SetSnowFalling(false);
    // The objects stay active until the last step, so that the fading tint remains visible.
    if (EndStep()) SetSnowActive(false);
}

void CameraSnow::Show(float strength) {
    InitSnow();
    InitCameraSnow();
    Tint(cameraSnowObj, Lerp(Color::Black(), snowColorSrc, strength));
    for (const Ref<SceneObject>& floor : floors)
        if (floor) SetFloat(floor->GetComponent<MeshRenderer>(), ShaderPropertyIds::_FadeId, floorFadeSrc * strength);
    ShowAir(strength);
}

void CameraSnow::InitSnow() {
    const Ref<Transform> target = FollowedBy(GetMainCamera());
    // Nothing is done while target and emitter stay the same; a new target just moves the existing
    // emitter under it, again 20 above.
    if (!target || !snow || (target == player && snowObj)) return;
    player = target;
    if (!snowObj) snowObj = Instantiate(snow);
    snowObj->SetParent(player->Owner(), Keep::Local);
    snowObj->GetTransform()->SetLocal(kUp * kEmitterHeight, {}, Vector3(1));
}

void CameraSnow::InitCameraSnow() {
    if (cameraSnowObj) return;
    cameraSnowObj = InstantiateOnCamera(cameraSnow, {.position = {0, 0, 3}, .angles = {-90, 0, 0}, .scale = 2});
}

void CameraSnow::SetSnowActive(bool active) {
    for (const Ref<SceneObject>& object : {cameraSnowObj, snowObj})
        if (object) object->SetActive(active);
}

void CameraSnow::SetSnowFalling(bool falling) {
    for (const Ref<SceneObject>& object : {cameraSnowObj, snowObj}) {
        if (!object) continue;
        for (const Ref<ParticleSystem>& flakes : object->GetComponentsInChildren<ParticleSystem>())
            falling ? flakes->Play() : flakes->Stop();
    }
}
