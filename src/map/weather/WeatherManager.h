#pragma once

#include "app/ManagerBasic.h"
#include "base/Log.h"

/// The weather of the loaded scene.
class WeatherManager final : public Manager<WeatherManager> {
public:
    bool InitMgr() override {
        Unbuilt("WeatherManager::InitMgr");
        return true;
    }

    void Play(std::string_view /*atmosphereName*/) { Unbuilt("WeatherManager::Play"); }
    void Stop() { Unbuilt("WeatherManager::Stop"); }
};
