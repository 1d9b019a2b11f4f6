#pragma once

#include "base/Dictionary.h"
#include "core/Messenger.h"
#include "core/managers/ManagerBasic.h"
#include "map/weather/Atmosphere.h"

class IWeatherBase;
class Light;
class Tween;
enum class eLevelLoadState : int32_t;

namespace Kprotocol {
class SYNC_WEATHER;
}  // namespace Kprotocol

/// Turns the server's weather orders into what the scene shows. The scene's components register its weather and its
/// atmospheres. A new transition of fog, light or sky replaces the running one, and starts where that had come to.
class REFLECTED WeatherManager final : public Manager<WeatherManager> {
public:
    enum class WeatherType : int32_t { emSun, emRain, emSnow, emWind, emForeverRain };

    /// The kind that was registered last; sun after any has left.
    WeatherType CurType = WeatherType::emSun;

    bool InitMgr() override;
    void UnInitMgr() override { mSubscriptions.RemoveAll(); }
    void OnLogout() override;

    void RegisterWeather(WeatherType type, const Ref<IWeatherBase>& weather);
    /// Its sound ends too.
    void UnRegisterWeather(WeatherType type);
    /// The light may be absent.
    void RegisterAtmosphere(std::string_view atmosphereName, const Ref<Atmosphere>& atmosphere,
                            const Ref<Light>& light);
    void UnRegisterAtmosphere(std::string_view atmosphereName);
    /// The one that `Stop` goes back to.
    void RegisterRestoreAtmosphere(std::string_view atmosphereName, const Ref<Atmosphere>& atmosphere,
                                   const Ref<Light>& light);
    void UnRegisterRestoreAtmosphere(std::string_view atmosphereName);

    /// The server's weather: a kind other than 0 plays the atmosphere that it names, and 0 stops.
    NOT_REFLECTED static void OnSyncChangeWeather(const Kprotocol::SYNC_WEATHER& sync);
    /// Starts the scene's weather. An unknown name stands for the first atmosphere, without its light.
    void Play(std::string_view atmosphereName);
    void Stop();
    void PlayWeather(WeatherType type);
    void StopWeather(WeatherType type);
    void PlayWeatherAudio(WeatherType type, bool PlayOrStop);

    void SetAtmosphere(const Ref<Atmosphere>& atmosphere, const Ref<Light>& light);
    void ChangeFog(Color fogColor, float fogStartDistance, float fogEndDistance, float duration);
    void ChangeLight(const Ref<Light>& light, Color lightColor, float intensity, float duration);
    void ChangeSkyColor(Color color, float duration);
    /// Fog, light and sky keep the values that they have reached.
    void ClearAtmosphere();
    /// Whether a transition of fog, light or sky still runs.
    bool IsTurning() const;
    void OnLevelLoad(const std::string& sceneName, eLevelLoadState state);
    /// Has nothing to do: a `SceneLook` already gives its scene a copy of the sky's material.
    void ProtectSkyboxMaterialInEditor() {}

private:
    Subscriptions mSubscriptions;
    Dictionary<WeatherType, Ref<IWeatherBase>> mWeathers;
    Dictionary<std::string, Ref<Atmosphere>> mAtmospheres;
    Dictionary<std::string, Ref<Light>> mAtmosphereLights;
    Ref<Atmosphere> mRestoreAtmosphere;
    Ref<Light> mRestoreAtmosphereLight;
    Ref<Tween> tFogColor, tFogStart, tFogEnd, tLightColor, tLightIntensity, tSkyColor;
    Ref<Atmosphere> CurAtmosphere;
    std::string curSceneName;
};
