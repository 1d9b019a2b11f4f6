/*
 * Carries out weather orders: `Play` and `Stop` each set an atmosphere, drive the weather object
 * registered for the current kind and switch that kind's sound. Components must have registered
 * before an order comes, since an order acts only on what it finds then. An atmosphere is applied
 * through tweens of fog, light and sky, whose handles are kept so that a new transition can kill
 * the old one. Entering another scene forgets the current atmosphere but not what was registered.
 */
#include "map/weather/WeatherManager.h"

#include "assets/LoadStates.h"
#include "core/Messenger.h"
#include "core/MessengerKeyDefine.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/lighting/Light.h"
#include "map/audio/AudioManager.h"
#include "map/weather/IWeatherBase.h"
#include "proto/kprotocol.pb.h"
#include "widgets/tween/Tweens.h"

namespace {

constexpr int32_t kRainAudio = 19;
constexpr int32_t kSnowAudio = 20;

void Kill(std::initializer_list<Ref<Tween>> tweens) {
    for (const Ref<Tween>& tween : tweens)
        if (tween) tween->Kill();
}

void SetActive(const List<Ref<SceneObject>>& objects, bool active) {
    for (const Ref<SceneObject>& object : objects)
        if (object) object->SetActive(active);
}

}  // namespace

void WeatherManager::OnSyncChangeWeather(const Kprotocol::SYNC_WEATHER& sync) {
    if (sync.weather() != 0)
        Instance().Play(sync.atmosphere_name());
    else
        Instance().Stop();
}

bool WeatherManager::InitMgr() {
    mSubscriptions.Add<std::string, eLevelLoadState>(MessengerKeyDefine::Key_LevelLoadState,
                                                     {this, &WeatherManager::OnLevelLoad});
    return true;
}

void WeatherManager::OnLogout() {
    mWeathers.Clear();
    mAtmospheres.Clear();
    mAtmosphereLights.Clear();
    UnRegisterRestoreAtmosphere({});
}

void WeatherManager::RegisterWeather(WeatherType type, const Ref<IWeatherBase>& weather) {
    mWeathers.Set(type, weather);
    CurType = type;
}

void WeatherManager::UnRegisterWeather(WeatherType type) {
    CurType = WeatherType::emSun;
    mWeathers.Remove(type);
    // No later order would reach this kind's sound.
    PlayWeatherAudio(type, false);
}

void WeatherManager::RegisterAtmosphere(std::string_view atmosphereName, const Ref<Atmosphere>& atmosphere,
                                        const Ref<Light>& light) {
    mAtmospheres.Set(atmosphereName, atmosphere);
    mAtmosphereLights.Set(atmosphereName, light);
}

void WeatherManager::UnRegisterAtmosphere(std::string_view atmosphereName) {
    mAtmospheres.Remove(atmosphereName);
    mAtmosphereLights.Remove(atmosphereName);
}

void WeatherManager::RegisterRestoreAtmosphere(std::string_view, const Ref<Atmosphere>& atmosphere,
                                               const Ref<Light>& light) {
    // There is a single restore slot and the name is not used: the last registration wins, and any
    // removal empties the slot.
    mRestoreAtmosphere = atmosphere;
    mRestoreAtmosphereLight = light;
}

void WeatherManager::UnRegisterRestoreAtmosphere(std::string_view) {
    mRestoreAtmosphere = nullptr;
    mRestoreAtmosphereLight = nullptr;
}

void WeatherManager::Play(std::string_view atmosphereName) {
    const Ref<Atmosphere> first = mAtmospheres.IsEmpty() ? nullptr : mAtmospheres.EntryAt(0).second;
    // With none registered, `first` is null and the look stays as it is, yet the weather and its
    // sound still start. With "a" and "b" registered, an order for "c" takes the look of the first
    // entry, while the light is looked up under "c".
    if (const Ref<Atmosphere> atmosphere = mAtmospheres.GetOr(atmosphereName, first))
        SetAtmosphere(atmosphere, mAtmosphereLights.GetOr(atmosphereName));
    PlayWeather(CurType);
    PlayWeatherAudio(CurType, true);
}

void WeatherManager::Stop() {
    // Without a restore atmosphere the played look stays, and just the weather and its sound end.
    if (mRestoreAtmosphere) SetAtmosphere(mRestoreAtmosphere, mRestoreAtmosphereLight);
    StopWeather(CurType);
    PlayWeatherAudio(CurType, false);
}

void WeatherManager::PlayWeather(WeatherType type) {
    if (const Ref<IWeatherBase> weather = mWeathers.GetOr(type)) weather->PlayWeather();
}

void WeatherManager::StopWeather(WeatherType type) {
    if (const Ref<IWeatherBase> weather = mWeathers.GetOr(type)) weather->StopWeather();
}

void WeatherManager::PlayWeatherAudio(WeatherType type, bool PlayOrStop) {
    // The other kinds, `emForeverRain` among them, have no sound here.
    if (type != WeatherType::emRain && type != WeatherType::emSnow) return;
    const int32_t templateId = type == WeatherType::emRain ? kRainAudio : kSnowAudio;
    if (PlayOrStop)
        AudioManager::Instance().Play(templateId);
    else
        AudioManager::Instance().StopByTemplateId(templateId);
}

void WeatherManager::SetAtmosphere(const Ref<Atmosphere>& atmosphere, const Ref<Light>& light) {
    // Compares the references, not the contents. A repeated order for the same atmosphere thus
    // leaves its running transition alone instead of starting it afresh.
    if (CurAtmosphere == atmosphere) return;
    const Atmosphere& look = *atmosphere;
    CurAtmosphere = atmosphere;
    // Each part can be left out: `kKeepFog` as the end distance keeps the whole fog, an absent
    // light keeps the lights, and a clear sky colour keeps the sky. A part left out also lets its
    // earlier transition run on.
    if (look.FogEndDistance != Atmosphere::kKeepFog)
        ChangeFog(look.FogColor, look.FogStartDistance, look.FogEndDistance, look.duration);
    if (light) ChangeLight(light, look.LightColor, look.LigthIntensity, look.duration);
    if (look.SkyColor != Color::Clear()) ChangeSkyColor(look.SkyColor, look.duration);
    SetActive(look.ShowGO, true);
    // Hiding comes second, so an object in both lists ends up hidden.
    SetActive(look.HideGO, false);
}

void WeatherManager::ChangeFog(Color fogColor, float fogStartDistance, float fogEndDistance, float duration) {
    Kill({tFogColor, tFogStart, tFogEnd});
    const RenderSettings& now = RenderSettings::Current();
    // The start value is read once, after the old tween was killed. The setter looks up the
    // current settings at each step instead of holding on to `now`.
    tFogColor = Tweens::OfColor(nullptr, now.fogColor, fogColor, duration,
                                [](Color color) { RenderSettings::Current().fogColor = color; });
    tFogStart = Tweens::OfValue(nullptr, now.fogStart, fogStartDistance, duration,
                                [](float distance) { RenderSettings::Current().fogStart = distance; });
    tFogEnd = Tweens::OfValue(nullptr, now.fogEnd, fogEndDistance, duration,
                              [](float distance) { RenderSettings::Current().fogEnd = distance; });
}

void WeatherManager::ChangeLight(const Ref<Light>& light, Color lightColor, float intensity, float duration) {
    // The kill comes before the check, so a call without a light still ends the running light
    // transition.
    Kill({tLightColor, tLightIntensity});
    if (!light) return;
    tLightColor =
        Tweens::OfColor(light, light->color, lightColor, duration, [light](Color color) { light->color = color; });
    tLightIntensity = Tweens::OfValue(light, light->intensity, intensity, duration,
                                      [light](float value) { light->intensity = value; });
}

void WeatherManager::ChangeSkyColor(Color color, float duration) {
    Kill({tSkyColor});
    // Without a sky the old transition has ended and no new one starts.
    if (const Ref<Material> sky = RenderSettings::Current().sky)
        tSkyColor = Tweens::OfColor(sky, sky->MainColor(), color, duration, {sky, &Material::SetMainColor});
}

void WeatherManager::ClearAtmosphere() {
    Kill({tFogColor, tFogStart, tFogEnd, tLightColor, tLightIntensity, tSkyColor});
    // Otherwise `SetAtmosphere` would take the same atmosphere for one already shown and skip it
    // in the new scene.
    CurAtmosphere = nullptr;
}

bool WeatherManager::IsTurning() const {
    return std::ranges::any_of(
        std::initializer_list<Ref<Tween>>{tFogColor, tFogStart, tFogEnd, tLightColor, tLightIntensity, tSkyColor},
        [](const Ref<Tween>& tween) { return tween && tween->IsAlive(); });
}

void WeatherManager::OnLevelLoad(const std::string& sceneName, eLevelLoadState state) {
    // Loading the scene of the same name again keeps the current atmosphere and its transitions.
    if (state != eLevelLoadState::ScenePrepareLoaded || sceneName == curSceneName) return;
    ClearAtmosphere();
    curSceneName = sceneName;
}
