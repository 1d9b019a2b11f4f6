/*
 * Registers its atmosphere under the object's name while it lives, either to be played or to be
 * restored.
 */
#include "map/weather/WeatherAearTrigger.h"

#include "map/weather/WeatherManager.h"

void WeatherAearTrigger::OnCreate() {
    if (IsPlayWeather)
        WeatherManager::Instance().RegisterAtmosphere(Name(), New<Atmosphere>(atmosphere), mlight);
    else
        WeatherManager::Instance().RegisterRestoreAtmosphere(Name(), New<Atmosphere>(atmosphere), mlight);
}

void WeatherAearTrigger::OnStart() {
    // `OnCreate` has registered the atmosphere by now, so `Stop` has something to go back to.
    if (!IsPlayWeather) WeatherManager::Instance().Stop();
}

void WeatherAearTrigger::OnDispose() {
    if (IsPlayWeather)
        WeatherManager::Instance().UnRegisterAtmosphere(Name());
    else
        WeatherManager::Instance().UnRegisterRestoreAtmosphere(Name());
}
