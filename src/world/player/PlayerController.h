#pragma once

#include <optional>

#include "base/Math.h"
#include "core/managers/ManagerBasic.h"

class Transform;

/// Moves the own player by the stick, as seen from the camera.
class PlayerController final : public Manager<PlayerController> {
public:
    bool InitMgr() override;
    void UnInitMgr() override;

    /// `axis0` is the stick: x to the right, y ahead. The other two are the camera's.
    void OnJoyStickMsg(const std::optional<Vector2>& axis0, Vector2 axis1, float axis2);

private:
    Ref<Transform> mCam;
    Vector3 m_CamForward{};
    Vector3 m_Move{};
    /// The player has been told to stand since the stick was let go.
    bool m_Stop = false;
};
