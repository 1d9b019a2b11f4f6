#pragma once

#include "app/ManagerBasic.h"
#include "base/Log.h"
#include "data/TableHandler.h"

/// Which systems the player has unlocked.
class OpenSystemManager final : public Manager<OpenSystemManager> {
public:
    void OnLoadConfig(std::string_view, ByteView) { Unbuilt("OpenSystemManager::OnLoadConfig"); }
    void LoadTargetRewardData(std::string_view, ByteView) { Unbuilt("OpenSystemManager::LoadTargetRewardData"); }
};
