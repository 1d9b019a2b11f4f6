#pragma once

#include "engine/scene/Component.h"
#include "map/weather/Atmosphere.h"

class Light;

/// Gives its scene an atmosphere, which the server asks for by the name of this object.
class WeatherAearTrigger final : public Component {
public:
    AtmosphereLook atmosphere;
    Ref<Light> mlight;
    /// Off, this is the atmosphere in which the scene begins, and to which it returns when the weather stops.
    bool IsPlayWeather = false;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDispose() override;
};
