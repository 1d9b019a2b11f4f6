#pragma once

#include "app/ManagerBasic.h"
#include "base/Log.h"

/// Turns input into the own player's commands.
class PlayerController final : public Manager<PlayerController> {
public:
    bool InitMgr() override {
        Unbuilt("PlayerController::InitMgr");
        return true;
    }
};
