#pragma once

#include "base/Symbol.h"
#include "map/weather/IWeatherBase.h"

class AnimationPlayer;
class LensFlare;
class Light;
class Material;
class RainAnimator;
class Texture;

/// The rain, on the object of the scene's light. In about four seconds it wets the floors, lets ripples run, draws a
/// curtain before the camera and changes light, sky and fog. It overrides properties of renderers, never of materials.
class CameraRain final : public IWeatherBase {
public:
    enum class eT2MLayer : int32_t { Layer1, Layer2, Layer3, Layer4, Layer5, Layer6, Layer7, Layer8 };

    /// One terrain layer of a floor.
    struct REFLECTED T2MLayerParam {
        eT2MLayer Layer = eT2MLayer::Layer1;
        float Shininess = 0;
        float Glossiness = 0;

        /// Only the first four layers have; for the others, the ids throw.
        bool HasProperties() const;
        Symbol ShininessId() const;
        Symbol GlossinessId() const;
    };

    /// The look of a floor in one weather.
    struct REFLECTED MaterialParam {
        ::Color Color = ::Color::White();
        List<T2MLayerParam> LayerParam;
    };

    struct REFLECTED FloorInfo {
        Ref<MeshRenderer> renderer;
        /// Read from the renderer's material.
        MaterialParam sunFloorMaterialParam;
        MaterialParam rainFloorMaterialParam;
    };

    /// A scene gives the flare, the angle and the rain's values; the rest is read from it.
    struct REFLECTED MaterialEnvParam {
        Ref<Light> directionalLight;
        Ref<LensFlare> flare;
        float flareScale = 140;
        /// How steeply the light falls in the rain.
        int32_t lightAngle = 35;
        float rainLightIntensity = 1;
        float sunLightIntensity = 1;
        Color rainSkyBoxColor = Color::White();
        Color rainFogColor = Color::Clear();
        float rainFogStartDistance = 0;
        float rainFogEndDistance = 0;
        Color sunSkyBoxColor = Color::White();
        Color sunFogColor = Color::Clear();
        float sunFogStartDistance = 0;
        float sunFogEndDistance = 0;
    };

    /// That of the loaded scene, or empty.
    static Ref<CameraRain> Instance();

    List<Ref<Texture>> frames_water;
    List<Ref<Texture>> frames_wave;
    List<FloorInfo> floorLst;
    MaterialEnvParam envParam;
    /// Has the clip "ThunderAni".
    Ref<AnimationPlayer> thunder;
    /// Where further ripple surfaces are looked for.
    Ref<SceneObject> SceneStaticObjsRoot;
    /// The curtain's template.
    Ref<SceneObject> rain_near;
    Color nearRainColor{0.136f, 0.155f, 0.16f, 1};
    /// The share of a transition that one step makes.
    float step = 1.0f / 120;

    /// From 0, dry, to 1.
    float WeatherProgress() const { return mWeatherProgress; }

    void PlayWeather() override { GotoRain(); }
    void StopWeather() override { GotoSun(); }
    /// Both go on from the wetness that has been reached.
    void GotoRain();
    void GotoSun();
    void CleanFloor();

private:
    void OnCreate() override;
    void OnStart() override { SetDefault(); }
    void OnFrame() override;
    void OnDispose() override;

    void InitFloor(FloorInfo& floor);
    void InitEnvironment();
    void InitRenders();
    void AddRainAnimator(const Ref<MeshRenderer>& renderer);
    void SetDefault();

    void StartRain();
    void StartSun();
    void RainFloor();
    void SunFloor();
    void ShowFloors(float wetness);
    void ShowEnvironment(float wetness);
    /// Towards the camera.
    Quaternion RainLightRotation(const Camera& camera) const;

    void InitRainObj();
    void DestroyRainObj();
    void SetAllRainAnimatorState(bool enable);
    void RandomThunder();

    float GetFloat(Symbol id, const Material& material) const;
    Color GetColor(Symbol id, const Material& material) const;

    bool mbRaining = false;
    Quaternion mRberRotate;
    Quaternion mChangeStartRotate;
    Ref<SceneObject> obj_near;
    float temp_sun = 0;
    float temp_rain = 0;
    List<Ref<RainAnimator>> mAllRainAnimator;
    REFLECTED bool mIsFloorPropertyCached = false;
    float mThunderTime = 0;
    Ref<Material> skyBoxMaterial;
    float mWeatherProgress = 0;
};
