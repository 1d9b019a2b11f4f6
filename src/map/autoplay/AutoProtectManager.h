#pragma once

#include "base/Log.h"
#include "core/managers/ManagerBasic.h"

/// Protects a target automatically.
class AutoProtectManager final : public Manager<AutoProtectManager> {
public:
    bool InitMgr() override {
        Unbuilt("AutoProtectManager::InitMgr");
        return true;
    }
};
