/*
 * Blends the scene between a dry and a wet look by one number, the wetness, which repeated calls
 * move in small steps. OnCreate records the dry values of floors, light, sky and fog, so it has to
 * run before a transition alters them. GotoRain and GotoSun cancel the running calls and start
 * those of StartRain or StartSun; each step writes floors, ripple surfaces and environment, then
 * stores the wetness in mWeatherProgress. The next transition begins from that field, so either
 * can interrupt the other midway. OnFrame turns the light with the camera once the rain is full,
 * and sets off the thunder.
 */
#include "map/weather/CameraRain.h"

#include "base/Immortal.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/effects/LensFlare.h"
#include "engine/render/lighting/Light.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/scene/Random.h"
#include "engine/scene/Time.h"
#include "map/effects/MaterialPropertyTool.h"
#include "map/effects/ShaderPropertyIds.h"
#include "map/weather/RainAnimator.h"
#include "map/weather/WeatherManager.h"

namespace {

using Ids = ShaderPropertyIds;
using WeatherType = WeatherManager::WeatherType;

// With the default step of 1/120, 120 calls at this interval make up the four seconds of a full
// transition.
constexpr float kStepSeconds = 1.0f / 30;
constexpr float kShortestLull = 3;
constexpr float kLongestLull = 8;
constexpr std::string_view kThunderClip = "ThunderAni";
constexpr std::string_view kRippleShader = "VORN/Weather/Rain/Rain Bumped Specular";

struct LayerIds {
    Symbol shininess;
    Symbol glossiness;
};

constexpr std::array<LayerIds, 4> kLayerIds{{
    {Ids::_V_T2M_Splat1_ShininessId, Ids::_V_T2M_Splat1_GlossinessId},
    {Ids::_V_T2M_Splat2_ShininessId, Ids::_V_T2M_Splat2_GlossinessId},
    {Ids::_V_T2M_Splat3_ShininessId, Ids::_V_T2M_Splat3_GlossinessId},
    {Ids::_V_T2M_Splat4_ShininessId, Ids::_V_T2M_Splat4_GlossinessId},
}};

WeakRef<CameraRain>& Current() { return Immortal<WeakRef<CameraRain>>(); }

}  // namespace

// The enum reaches Layer8 but the table has four entries: Layer4 is 3 and passes, Layer5 is 4 and
// does not. InitFloor and ShowFloors test this before they ask for an id, because at() throws
// beyond the table.
bool CameraRain::T2MLayerParam::HasProperties() const { return static_cast<size_t>(Layer) < kLayerIds.size(); }

Symbol CameraRain::T2MLayerParam::ShininessId() const { return kLayerIds.at(static_cast<size_t>(Layer)).shininess; }

Symbol CameraRain::T2MLayerParam::GlossinessId() const { return kLayerIds.at(static_cast<size_t>(Layer)).glossiness; }

Ref<CameraRain> CameraRain::Instance() { return Current().Lock(); }

void CameraRain::OnCreate() {
    Current() = this;
    for (FloorInfo& floor : floorLst)
        if (CheckMeshRenderMat(floor.renderer)) InitFloor(floor);
    InitEnvironment();
    InitRenders();
    WeatherManager::Instance().RegisterWeather(WeatherType::emRain, this);
    mRberRotate = GetTransform()->Rotation();
}

void CameraRain::OnDispose() {
    Current() = nullptr;
    DestroyRainObj();
    WeatherManager::Instance().UnRegisterWeather(WeatherType::emRain);
    WeatherManager::Instance().UnRegisterWeather(WeatherType::emForeverRain);
}

void CameraRain::InitFloor(FloorInfo& floor) {
    AddRainAnimator(floor.renderer);
    const Material& material = *floor.renderer->SharedMaterial();
    MaterialParam& dry = floor.sunFloorMaterialParam;
    // Both looks must list the same layers in the same order, since ShowFloors pairs them by
    // index. The dry one therefore starts from the rain list, and its numbers are then replaced by
    // the material's.
    dry = {GetColor(Ids::_ColorId, material), floor.rainFloorMaterialParam.LayerParam};
    for (T2MLayerParam& layer : dry.LayerParam) {
        if (!layer.HasProperties()) continue;
        layer.Shininess = GetFloat(layer.ShininessId(), material);
        layer.Glossiness = GetFloat(layer.GlossinessId(), material);
    }
}

void CameraRain::InitEnvironment() {
    envParam.directionalLight = GetComponent<Light>();
    if (envParam.directionalLight) envParam.sunLightIntensity = envParam.directionalLight->intensity;

    RenderSettings& settings = RenderSettings::Current();
    if (settings.sky) {
        // The clone takes the place of the scene's sky, so the colour changes of ShowEnvironment
        // do not reach the original material.
        settings.sky = skyBoxMaterial = settings.sky->Clone();
        envParam.sunSkyBoxColor = skyBoxMaterial->MainColor();
    }
    envParam.sunFogColor = settings.fogColor;
    envParam.sunFogStartDistance = settings.fogStart;
    envParam.sunFogEndDistance = settings.fogEnd;
}

void CameraRain::InitRenders() {
    if (!SceneStaticObjsRoot) return;
    for (const Ref<MeshRenderer>& renderer : SceneStaticObjsRoot->GetComponentsInChildren<MeshRenderer>()) {
        if (!CheckMeshRenderMat(renderer)) continue;
        const Ref<Shader> shader = renderer->SharedMaterial()->shader;
        if (shader && shader->Name() == kRippleShader) AddRainAnimator(renderer);
    }
}

// Relies on an animator that is already on the renderer; without one the surface shows no ripples.
// Init leaves it switched off until GotoRain.
void CameraRain::AddRainAnimator(const Ref<MeshRenderer>& renderer) {
    const Ref<RainAnimator> animator = renderer->GetComponent<RainAnimator>();
    // A floor may also be a ripple surface under the root.
    if (!animator || mAllRainAnimator.Contains(animator)) return;
    animator->Init(renderer, frames_water, frames_wave);
    mAllRainAnimator.Add(animator);
}

void CameraRain::SetDefault() {
    temp_sun = 1;
    if (thunder) thunder->SetEnabled(false);
    if (envParam.flare) envParam.flareScale = envParam.flare->globalScale;
    DestroyRainObj();
}

void CameraRain::OnFrame() {
    // During a transition StartRain or StartSun turns the light, so this waits for mbRaining.
    if (const Ref<Camera> camera = mbRaining ? Camera::Main() : nullptr)
        GetTransform()->SetRotation(RainLightRotation(*camera));
    if (thunder && thunder->Enabled() && Time::Now() > mThunderTime) {
        thunder->Play(kThunderClip);
        RandomThunder();
    }
}

// Takes up the wetness reached so far: if drying was stopped at 0.75, temp_rain starts at 0.75 and
// about 30 steps of 1/120 remain. In full rain a single step runs and ends the calls again.
void CameraRain::GotoRain() {
    mChangeStartRotate = GetTransform()->Rotation();
    CancelCalls();
    temp_rain = mWeatherProgress;
    InitRainObj();
    SetAllRainAnimatorState(true);
    if (thunder) {
        thunder->SetEnabled(true);
        RandomThunder();
    }
    CallRepeating(0, kStepSeconds, {this, &CameraRain::StartRain});
}

void CameraRain::GotoSun() {
    mChangeStartRotate = GetTransform()->Rotation();
    // Otherwise OnFrame would keep turning the light towards the camera, against the turn that
    // StartSun makes.
    mbRaining = false;
    CancelCalls();
    // Counts the other way: a wetness of 0.25 gives 0.75, so just the last quarter of the drying,
    // about 30 steps, is left.
    temp_sun = 1 - mWeatherProgress;
    if (thunder) thunder->SetEnabled(false);
    CallRepeating(0, kStepSeconds, {this, &CameraRain::StartSun});
}

void CameraRain::StartRain() {
    RainFloor();
    ShowEnvironment(temp_rain);
    if (const Ref<Camera> camera = Camera::Main())
        GetTransform()->SetRotation(Slerp(mChangeStartRotate, RainLightRotation(*camera), temp_rain));

    temp_rain += step;
    if (temp_rain >= 1) {
        mbRaining = true;
        temp_rain = 1;
        CancelCalls();
    }
    mWeatherProgress = temp_rain;
}

void CameraRain::StartSun() {
    SunFloor();
    ShowEnvironment(1 - temp_sun);
    if (Camera::Main()) GetTransform()->SetRotation(Slerp(mChangeStartRotate, mRberRotate, temp_sun));

    temp_sun += step;
    if (temp_sun >= 1) {
        GetTransform()->SetRotation(mRberRotate);
        SetAllRainAnimatorState(false);
        temp_sun = 1;
        DestroyRainObj();
        CancelCalls();
        // Clearing the property blocks gives the surfaces back to their materials. It has to come
        // after SunFloor, which has just written to those blocks.
        for (const Ref<RainAnimator>& animator : mAllRainAnimator)
            if (animator) animator->RainOver();
    }
    mWeatherProgress = 1 - temp_sun;
}

void CameraRain::RainFloor() {
    // The floors come first: a floor's animator that is not terrain writes _Color and _RainStep to
    // the same renderer afterwards, and its values stay.
    ShowFloors(temp_rain);
    for (const Ref<RainAnimator>& animator : mAllRainAnimator)
        if (animator) animator->ShowWetness(temp_rain, /*dryGloss=*/0);
}

void CameraRain::SunFloor() {
    ShowFloors(1 - temp_sun);
    for (const Ref<RainAnimator>& animator : mAllRainAnimator)
        if (animator) animator->ShowWetness(1 - temp_sun, animator->OldGloss());
}

void CameraRain::ShowFloors(float wetness) {
    for (const auto& [renderer, dry, wet] : floorLst) {
        if (!renderer || !renderer->SharedMaterial()) continue;
        MaterialPropertyTool::StartEdit(renderer);
        for (int32_t index = 0; index < std::min(dry.LayerParam.Count(), wet.LayerParam.Count()); ++index) {
            const T2MLayerParam& from = dry.LayerParam[index];
            const T2MLayerParam& to = wet.LayerParam[index];
            if (!from.HasProperties()) continue;
            MaterialPropertyTool::SetFloat(from.ShininessId(), Lerp(from.Shininess, to.Shininess, wetness));
            MaterialPropertyTool::SetFloat(from.GlossinessId(), Lerp(from.Glossiness, to.Glossiness, wetness));
        }
        MaterialPropertyTool::SetColor(Ids::_ColorId, Lerp(dry.Color, wet.Color, wetness));
        MaterialPropertyTool::SetFloat(Ids::_RainStepId, wetness);
        MaterialPropertyTool::StopEdit();
    }
}

// Wetness 0 gives the recorded dry values and 1 the scene's rain values: a light of 1.2 in the sun
// and 0.6 in the rain has 0.9 at 0.5. Flare, light and sky may each be missing.
void CameraRain::ShowEnvironment(float wetness) {
    const MaterialEnvParam& env = envParam;
    Tint(obj_near, Lerp(Color::Black(), nearRainColor, wetness));
    if (env.flare) env.flare->globalScale = Lerp(env.flareScale, 0.0f, wetness);
    if (env.directionalLight)
        env.directionalLight->intensity = Lerp(env.sunLightIntensity, env.rainLightIntensity, wetness);
    if (skyBoxMaterial) skyBoxMaterial->SetMainColor(Lerp(env.sunSkyBoxColor, env.rainSkyBoxColor, wetness));
    SetFog(Lerp(env.sunFogColor, env.rainFogColor, wetness),
           Lerp(env.sunFogStartDistance, env.rainFogStartDistance, wetness),
           Lerp(env.sunFogEndDistance, env.rainFogEndDistance, wetness));
}

// Adding half a turn to the camera's yaw makes the light face it: a yaw of 30 and a lightAngle of
// 35 give (35, 210, 0).
Quaternion CameraRain::RainLightRotation(const Camera& camera) const {
    return FromEuler({static_cast<float>(envParam.lightAngle), camera.GetTransform()->EulerAngles().y + 180, 0});
}

void CameraRain::CleanFloor() {
    for (const FloorInfo& floor : floorLst)
        if (floor.renderer) MaterialPropertyTool::ClearPropertyBlock(floor.renderer);
}

void CameraRain::InitRainObj() {
    if (!obj_near) obj_near = InstantiateOnCamera(rain_near, {.position = kForward, .angles = {0, 0, 90}, .scale = 10});
}

void CameraRain::DestroyRainObj() { DestroyLater(std::exchange(obj_near, nullptr)); }

void CameraRain::SetAllRainAnimatorState(bool enable) {
    for (const Ref<RainAnimator>& animator : mAllRainAnimator) {
        if (!animator) continue;
        animator->SetEnabled(enable);
        animator->RainState(enable);
    }
}

// The lull runs from the start of one clip to that of the next: drawn as 5 at time 10, it lets the
// clip play after 15.
void CameraRain::RandomThunder() { mThunderTime = Time::Now() + Random::Range(kShortestLull, kLongestLull); }

float CameraRain::GetFloat(Symbol id, const Material& material) const {
    return mIsFloorPropertyCached ? MaterialPropertyTool::GetFloat(id) : material.GetFloat(id);
}

Color CameraRain::GetColor(Symbol id, const Material& material) const {
    return mIsFloorPropertyCached ? MaterialPropertyTool::GetColor(id) : material.GetColor(id);
}
