#pragma once

#include "app/ManagerBasic.h"
#include "base/Log.h"

/// Announces systems as they unlock.
class OpenSysTipsManager final : public Manager<OpenSysTipsManager> {
public:
    bool InitMgr() override {
        Unbuilt("OpenSysTipsManager::InitMgr");
        return true;
    }
};
