#pragma once

#include "base/Log.h"
#include "core/managers/ManagerBasic.h"

/// The family's bounties.
class FamilyBountyManager final : public Manager<FamilyBountyManager> {
public:
    bool InitMgr() override {
        Unbuilt("FamilyBountyManager::InitMgr");
        return true;
    }
};
