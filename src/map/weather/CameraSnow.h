#pragma once

#include "map/weather/StormWeather.h"

/// A blizzard: snow falls around the player and before the camera, and covers the floors.
class CameraSnow final : public StormWeather {
public:
    /// The template of the emitter that follows the player.
    Ref<SceneObject> snow;
    /// The template of the snow before the camera, and its full colour.
    Ref<SceneObject> cameraSnow;
    Color snowColorSrc = Color::Clear();
    List<Ref<SceneObject>> floors;
    /// Their "_Fade" in the full blizzard.
    float floorFadeSrc = 0.85f;
    /// The scene begins in the full blizzard.
    bool defaultBlizzard = true;

    CameraSnow();

    void PlayWeather() override { GotoBlizzard(); }
    void StopWeather() override { GotoSun(); }
    void GotoBlizzard() { Begin(Towards::Storm, {this, &CameraSnow::StartBlizzard}); }
    void GotoSun() { Begin(Towards::Calm, {this, &CameraSnow::StopBlizzard}); }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDispose() override;

    void SetDefault();
    void StartBlizzard();
    void StopBlizzard();
    void Show(float strength);
    void InitSnow();
    void InitCameraSnow();
    void SetSnowActive(bool active);
    void SetSnowFalling(bool falling);

    Ref<Transform> player;
    Ref<SceneObject> snowObj;
    Ref<SceneObject> cameraSnowObj;
};
