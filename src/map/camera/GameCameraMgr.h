#pragma once

#include "app/ManagerBasic.h"
#include "base/Log.h"
#include "base/Math.h"

class Transform;

class Transform;

/// The camera that follows the player.
class GameCameraMgr final : public Manager<GameCameraMgr> {
public:
    bool InitMgr() override {
        Unbuilt("GameCameraMgr::InitMgr");
        return true;
    }

    void AttachTarget(const Ref<Transform>& /*target*/) { Unbuilt("GameCameraMgr::AttachTarget"); }

    Ref<Transform> Target() const {
        Unbuilt("GameCameraMgr::Target");
        return nullptr;
    }
    void SetAttachTargetOffset(Vector3) { Unbuilt("GameCameraMgr::SetAttachTargetOffset"); }
    void Shake(int32_t, float, float) { Unbuilt("GameCameraMgr::Shake"); }
};
