#pragma once

#include "core/Messenger.h"
#include "map/weather/StormWeather.h"

class ParticleSystem;

/// A gale: gusts and leaves blow past the camera, snow drifts over the floors, and the clouds thicken.
class CameraWind final : public StormWeather {
public:
    /// The template of the sheet before the camera, and its full colour.
    Ref<SceneObject> windTemplate;
    Color windColor = Color::Clear();
    Ref<SceneObject> skyCloud;
    /// The floors are the renderers beneath it that have a snow shader.
    Ref<SceneObject> SceneStaticObjsRoot;
    /// How many scene objects have to be loaded before the floors are looked for.
    int32_t nWaitLoadCountToInit = 0;

    CameraWind();

    void PlayWeather() override { GotoWind(); }
    void StopWeather() override { GotoSun(); }
    void GotoWind() { Begin(Towards::Storm, {this, &CameraWind::StartWind}); }
    void GotoSun() { Begin(Towards::Calm, {this, &CameraWind::StopWind}); }

private:
    void OnCreate() override;
    void OnStart() override { Init(); }
    void OnDispose() override;
    void OnSceneObjLoad(const std::string& bundleName, const std::string& assetName);

    void Init();
    void GetFloorRenders();
    void SetDefault();
    void StartWind();
    void StopWind();
    void Show(float strength);
    void InitWind();
    void DestroyWindObj();

    Subscriptions mSubscriptions;
    Ref<SceneObject> windObj;
    Ref<ParticleSystem> leaves;
    List<Ref<Transform>> floors;
};
