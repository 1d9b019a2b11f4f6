#pragma once

#include "app/ManagerBasic.h"
#include "base/Log.h"

/// The family's bounties.
class FamilyBountyManager final : public Manager<FamilyBountyManager> {
public:
    bool InitMgr() override {
        Unbuilt("FamilyBountyManager::InitMgr");
        return true;
    }
};
