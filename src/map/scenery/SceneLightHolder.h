#pragma once

#include "engine/render/lighting/Light.h"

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
