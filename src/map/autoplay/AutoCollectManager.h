#pragma once

#include "app/ManagerBasic.h"
#include "base/Log.h"

/// Gathers automatically.
class AutoCollectManager final : public Manager<AutoCollectManager> {
public:
    bool InitMgr() override {
        Unbuilt("AutoCollectManager::InitMgr");
        return true;
    }
};
