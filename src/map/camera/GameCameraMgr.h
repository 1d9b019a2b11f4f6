#pragma once

#include "app/ManagerBasic.h"
#include "base/Log.h"

class Transform;

/// The camera that follows the player.
class GameCameraMgr final : public Manager<GameCameraMgr> {
public:
    bool InitMgr() override {
        Unbuilt("GameCameraMgr::InitMgr");
        return true;
    }

    void AttachTarget(const Ref<Transform>& /*target*/) { Unbuilt("GameCameraMgr::AttachTarget"); }
};
