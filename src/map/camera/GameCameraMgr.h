#pragma once

#include "app/ManagerBasic.h"
#include "base/Log.h"

/// The camera that follows the player.
class GameCameraMgr final : public Manager<GameCameraMgr> {
public:
    bool InitMgr() override {
        Unbuilt("GameCameraMgr::InitMgr");
        return true;
    }
};
