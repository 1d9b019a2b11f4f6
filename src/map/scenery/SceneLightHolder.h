#pragma once

#include "engine/render/Light.h"

/// Gives the scripts the scene's main light.
class SceneLightHolder final : public Component {
public:
    /// As an intensity: leave it as it is.
    static constexpr float kNoIntensity = -1;

    Ref<::Light> Light;
    /// These two are the scripts' to use.
    List<Ref<Transform>> ExtObj;
    Color oldColor;
    float oldIntensity = kNoIntensity;

    /// Empty when the scene has none.
    static Ref<SceneLightHolder> Instance();

    /// `style` is a `TweenStyle`. Each call adds a tween.
    void TweenToColor(Color newColor, int32_t style, float duration = 1.5f);
    /// Plays the first of those tweens back, and then removes it.
    void ResetLightColor();
    void SetLightIntensity(float newIntensity);
    /// Undoes the last `SetLightIntensity`.
    void ResetLightIntensity();

private:
    void OnCreate() override;
    void OnDispose() override;
};

/// Turns its object, a light, with the main camera's heading.
class LightFollow final : public Component {
public:
    /// In degrees: x is the tilt, and y is added to the camera's yaw.
    Vector3 offset{1};

private:
    void OnStart() override;
    void OnFrame() override;

    Ref<Transform> mCameraTransform;
};
