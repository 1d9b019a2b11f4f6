/*
 * Keeps no state; its start only calls Unbuilt and then reports success.
 */
#pragma once

#include "base/Log.h"
#include "core/managers/ManagerBasic.h"

/// The player's achievements.
class AchieveManager final : public Manager<AchieveManager> {
public:
    bool InitMgr() override {
        Unbuilt("AchieveManager::InitMgr");
        return true;
    }
};
