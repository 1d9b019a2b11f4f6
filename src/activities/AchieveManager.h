#pragma once

#include "app/ManagerBasic.h"
#include "base/Log.h"

/// The player's achievements.
class AchieveManager final : public Manager<AchieveManager> {
public:
    bool InitMgr() override {
        Unbuilt("AchieveManager::InitMgr");
        return true;
    }
};
