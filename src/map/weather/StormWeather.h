#pragma once

#include "base/Symbol.h"
#include "map/weather/IWeatherBase.h"

class Light;

/// What snow and wind share: a light, a fog and a sky that go from their calm values ("Src") to those of the storm
/// ("Dst") and back, in about a hundred steps.
class StormWeather : public IWeatherBase {
public:
    Ref<Light> light;
    float lightSrcIntensity = 1;
    float lightDstIntensity = 1;
    Color skySrcColor = Color::White();
    Color skyDstColor{0.5f, 0.5f, 0.5f, 1};
    Color fogSrcColor = Color::White();
    Color fogDstColor{0.5f, 0.5f, 0.5f, 1};
    float fogSrcStart = 115;
    float fogDstStart = 0;
    float fogSrcEnd = 1092;
    float fogDstEnd = 300;
    /// Steps a second.
    float frameRate = 30;

    /// The progress of the running transition, from 0 to 1; 0 when none runs.
    float Progress() const { return temp; }
    /// The storm's strength that is shown, from 0, calm, to 1.
    float Strength() const { return mStrength; }

    /// Sets one property of a renderer's first material slot; does nothing for an absent renderer.
    static void SetFloat(const Ref<MeshRenderer>& renderer, Symbol id, float value);

protected:
    enum class Towards { Storm, Calm };

    /// Repeats `step` in place of the running transition, going on from the look that has been reached.
    void Begin(Towards goal, Callback<> step);
    /// The storm's strength for the present step of a transition.
    float StrengthOfStep(Towards goal) const;
    /// Whether that was the last step.
    bool EndStep();
    /// Light, fog and sky, between calm, at 0, and the full storm.
    void ShowAir(float strength);

    float temp = 0;

private:
    float mStrength = 0;
};
