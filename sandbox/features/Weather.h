#pragma once

#include <string>

namespace sandbox {

class GameServer;

/// Has each map show its own weather under that atmosphere: the sample's have "Overcast" and "Mist". Empty is fair.
void SetWeather(GameServer& game, std::string atmosphere);

}  // namespace sandbox
