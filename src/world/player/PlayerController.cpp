/*
 * Turns stick messages into movement of the own player relative to the camera, between InitMgr,
 * which subscribes, and UnInitMgr, which must remove the same handler.
 */
#include "world/player/PlayerController.h"

#include "core/defines/GameEvents.h"
#include "engine/render/Camera.h"
#include "map/LevelManager.h"
#include "tasks/cutscene/CutSceneMgr.h"
#include "world/player/Player.h"

bool PlayerController::InitMgr() {
    GameEvents::AddPlayerJoinStickEvent({this, &PlayerController::OnJoyStickMsg});
    return true;
}

void PlayerController::UnInitMgr() { GameEvents::RemovePlayerJoinStickEvent({this, &PlayerController::OnJoyStickMsg}); }

void PlayerController::OnJoyStickMsg(const std::optional<Vector2>& axis0, Vector2 /*axis1*/, float /*axis2*/) {
    if (!axis0 || LevelManager::Instance().isLoadingMap() || CutSceneMgr::Instance().IsPlaying()) return;
    if (!mCam && Camera::Main()) mCam = Camera::Main()->GetTransform();

    // Height is removed so that a tilted camera does not slow or bend the move.
    m_CamForward = mCam ? Normalized(mCam->Forward() * Vector3(1, 0, 1)) : kForward;
    m_Move = axis0->y * m_CamForward + axis0->x * (mCam ? mCam->Right() : kRight);
    if (SquaredLength(m_Move) > 0) {
        m_Stop = false;
        Player::me()->ClientMove(Normalized(m_Move));
    } else if (!std::exchange(m_Stop, true)) {
        // Sent once per release, as `m_Stop` stays set until the stick moves again.
        Player::me()->ClientStand(false);
    }
}
