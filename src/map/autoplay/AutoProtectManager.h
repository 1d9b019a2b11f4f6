#pragma once

#include "app/ManagerBasic.h"
#include "base/Log.h"

/// Protects a target automatically.
class AutoProtectManager final : public Manager<AutoProtectManager> {
public:
    bool InitMgr() override {
        Unbuilt("AutoProtectManager::InitMgr");
        return true;
    }
};
