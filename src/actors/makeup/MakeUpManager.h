#pragma once

#include "app/ManagerBasic.h"
#include "base/Log.h"

/// Composes the faces of made-up avatars.
class MakeUpManager final : public Manager<MakeUpManager> {
public:
    bool InitMgr() override {
        Unbuilt("MakeUpManager::InitMgr");
        return true;
    }
};
