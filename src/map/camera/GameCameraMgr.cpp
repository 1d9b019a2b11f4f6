/*
 * Steers the follow camera by passing settings to two parts of its rig: FreeLookCam for angles,
 * target and speeds, ProtectCameraFromWallClip for distance. InitMgr finds these parts and records
 * the rig's own limits and speeds, which unlocking and logging out later bring back. After login,
 * LogicUpdate polls the player's state and lock setting, and so drives the close-up window and the
 * locked tilt. Player input arrives by event and goes through the Turn methods. Far clips for any
 * camera pass through SetMaxCullDistance, where the scripts can lower them.
 */
#include "map/camera/GameCameraMgr.h"

#include "core/Messenger.h"
#include "core/MessengerKeyDefine.h"
#include "core/defines/GameEvents.h"
#include "core/defines/TagsLayers.h"
#include "core/settings/PlayerSettings.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderHooks.h"
#include "engine/scene/Random.h"
#include "lua/LuaScriptMgr.h"
#include "map/LevelManager.h"
#include "map/MapEvents.h"
#include "map/MapManager.h"
#include "map/camera/CameraShake.h"
#include "map/camera/FreeLookCam.h"
#include "map/camera/ProtectCameraFromWallClip.h"
#include "ui/UIManager.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace {

constexpr Vector3 kShoulderHeight{0, 1.4f, 0};
constexpr float kClosestOnFoot = 1;
constexpr float kClosestMountedOrLocked = 3;
constexpr float kCloseUpDistance = 2;
constexpr float kUsualMoveTime = 0.1f;
constexpr const char* kCloseUpWindow = "UILspView";

// For a map that the list does not have.
constexpr float kDefaultDistance = 5;
constexpr int32_t kDefaultFov = 60;
constexpr float kDefaultCullDistance = 1000;

// Can be null when the list lacks the current map, so callers test it or fall back to the defaults
// above.
Ref<MapSettingInfo> CurrentMap() {
    return MapManager::Instance().GetMapSettingInfo(LevelManager::Instance().currentMapId);
}

bool IsLocked() { return PlayerSettings::Instance().cameraLockMode > 0; }

void ShowLayer(const Ref<Camera>& camera, int32_t layer, bool show) {
    if (!camera) return;
    camera->cullingMask = show ? camera->cullingMask | MaskOfLayer(layer) : camera->cullingMask & ~MaskOfLayer(layer);
}

Vector3 PointInUnitSphere() {
    // Points from the cube are drawn again until one lies in the ball, which favours no direction;
    // about 52% pass, so two rounds are usual. The point is not normalized, so its length also
    // varies the strength of a shake.
    for (;;) {
        const Vector3 point{Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)};
        if (SquaredLength(point) <= 1) return point;
    }
}

}  // namespace

// Defined here because the header only forward-declares the types behind its Ref members.
GameCameraMgr::GameCameraMgr() = default;
GameCameraMgr::~GameCameraMgr() = default;

bool GameCameraMgr::InitMgr() {
    mCamera = SceneObject::FindWithTag(Camera::kMainTag);
    if (mCamera) {
        mFreeLookCam = mCamera->GetComponentInParent<FreeLookCam>();
        mProtectCameraFromWallClip = mCamera->GetComponentInParent<ProtectCameraFromWallClip>();
        mCameraShake = mCamera->AddComponent<CameraShake>();
        bloomOptimized = mCamera->GetComponent<ImageEffect>();
    }
    // Read before anything below can change them: LockConfig overwrites both tilt limits, and
    // these copies are the way back.
    if (mFreeLookCam) {
        mRestoreTiltAngleMax = mFreeLookCam->GetTiltAngleMax();
        mRestoreTiltAngleMin = mFreeLookCam->GetTiltAngleMin();
        mRestoreMoveSpeed = mFreeLookCam->GetCamMoveSpeed();
        mRestoreRotSpeed = mFreeLookCam->GetCamRotSpeed();
    }
    QuilityChange();
    GameEvents::AddPlayerJoinStickEvent({this, &GameCameraMgr::OnPlayerInput});
    mSubscriptions.Add(MessengerKeyDefine::Key_GameQuilityChange, {this, &GameCameraMgr::QuilityChange});
    return true;
}

void GameCameraMgr::UnInitMgr() {
    // Names the same object and method as the call in InitMgr, so that the two match.
    GameEvents::RemovePlayerJoinStickEvent({this, &GameCameraMgr::OnPlayerInput});
    mSubscriptions.RemoveAll();
    mCameraMaxCullLimitFunc = nullptr;
}

void GameCameraMgr::OnLoginEnd() {
    mIsReady = true;
    // Differs from every mode of 0 or more, so the next LogicUpdate with a map applies the
    // player's mode even if it is the same as before the logout.
    mCameraMode = -1;
}

void GameCameraMgr::OnLogout() {
    // The limits may still be those of a locked camera, with both at one angle, so they are put
    // back for the next login.
    SetTiltAngleMax(mRestoreTiltAngleMax);
    SetTiltAngleMin(mRestoreTiltAngleMin);
    SetCamMoveSpeed(mRestoreMoveSpeed);
    SetCamRotSpeed(mRestoreRotSpeed);
    DettachTarget();
    SetAttachTargetOffset({});
    mIsReady = mIsInLspView = false;
    SetClosestDistance(kClosestOnFoot);
}

void GameCameraMgr::LogicUpdate() {
    if (!mIsReady || LevelManager::Instance().currentMapId == 0) return;
    if (const Ref<Npc> own = Player::me()->npc) {
        // On foot and unlocked, the closest distance of 1 lets the player zoom in past the
        // close-up limit of 2. When mounted or locked, the closest distance of 3 stops the zoom
        // before it.
        const bool keepsAway = own->IsRideHorse() || IsLocked();
        if (!keepsAway) UpdateCloseUp();
        SetClosestDistance(keepsAway ? kClosestMountedOrLocked : kClosestOnFoot);
    }
    // The setting is compared on each update, so a change made anywhere is picked up here and
    // applied once.
    if (const int32_t mode = PlayerSettings::Instance().cameraLockMode; mode != mCameraMode) ApplyLockMode(mode);
}

void GameCameraMgr::UpdateCloseUp() {
    // A distance of 0 is what GetLookDistance gives without its part of the rig, and must not
    // count as a close-up.
    const bool isClose = GetLookDistance() > 0 && GetLookDistance() < kCloseUpDistance;
    // Stores the new state and compares the old one, so the window is touched only on a crossing:
    // going from 2.5 to 1.5 opens it, and from 1.5 to 1.2 does nothing.
    if (std::exchange(mIsInLspView, isClose) == isClose) return;
    if (isClose)
        UIManager::Instance().OpenUI(kCloseUpWindow);
    else
        UIManager::Instance().CloseUI(kCloseUpWindow);
}

void GameCameraMgr::ApplyLockMode(int32_t mode) {
    if (const Ref<MapSettingInfo> map = CurrentMap()) {
        if (IsLocked())
            LockConfig(map->fixCameraRot.x, map->fixCameraDistance);
        else
            UnlockConfig(map->cameraRot.x, map->cameraDistance);
    }
    // Recorded even when the map has no settings; otherwise LogicUpdate would come back here and
    // broadcast on every update.
    mCameraMode = mode;
    Messenger<int32_t>::Broadcast(MessengerKeyDefine::Key_CameraModeChange, mode);
}

Ref<Transform> GameCameraMgr::Target() const { return mFreeLookCam ? mFreeLookCam->target : nullptr; }

Vector3 GameCameraMgr::TargetOffset() const { return mFreeLookCam ? mFreeLookCam->targetOffset : Vector3(); }

void GameCameraMgr::AttachTarget(const Ref<Transform>& target) {
    if (mFreeLookCam) mFreeLookCam->target = target;
}

void GameCameraMgr::DettachTarget() {
    AttachTarget(nullptr);
    if (mFreeLookCam) mFreeLookCam->GetTransform()->SetPosition({});
}

void GameCameraMgr::SetAttachTargetOffset(Vector3 offset) {
    if (mFreeLookCam) mFreeLookCam->targetOffset = offset;
}

void GameCameraMgr::SetValid(bool valid) {
    if (mFreeLookCam) mFreeLookCam->Owner()->SetActive(valid);
    if (mProtectCameraFromWallClip) mProtectCameraFromWallClip->Owner()->SetActive(valid);
}

void GameCameraMgr::AjustCameraConfigByMap() {
    const Ref<MapSettingInfo> map = CurrentMap();
    // The defaults go through the same call, so a locked camera is held here too, at a tilt of 0
    // and a distance of 5.
    if (!map) return AjustCameraConfig(kShoulderHeight, {}, kDefaultDistance, kDefaultFov, kDefaultCullDistance);
    AjustCameraConfig(kShoulderHeight, IsLocked() ? map->fixCameraRot : map->cameraRot,
                      IsLocked() ? map->fixCameraDistance : map->cameraDistance, map->cameraFov,
                      map->cameraCullDistance);
}

void GameCameraMgr::AjustCameraConfig(Vector3 pos, Vector3 rot, float distance, int32_t fov, float cullDistance) {
    // Narrows the tilt limits to the one angle that SetAllConfig then sets. When unlocked, the
    // limits stay as they are, and FreeLookCam pulls a tilt outside them back in on its next
    // frame.
    if (IsLocked()) LockConfig(rot.x, distance);
    SetAllConfig(pos, rot, distance, fov, cullDistance);
}

void GameCameraMgr::SetAllConfig(Vector3 pos, Vector3 rot, float distance, int32_t fov, float cullDistance) {
    // Has to be stored before the last line, which reads it back through GetCurCullDistance,
    // scaled by the player's quality: 1000 at a quality of 0.5 asks for a far clip of 500.
    mCurCullDistance = cullDistance;
    SetDirectPosition(pos);
    SetLookDistance(distance);
    SetFov(static_cast<float>(fov));
    SetDirectRotate(rot);
    SetMaxCullDistance(GetCurCullDistance());
}

void GameCameraMgr::LockConfig(float lockAngle, float lockDistance) {
    // With both limits equal, FreeLookCam's clamp undoes any tilt input on its next frame, while
    // the look angle stays free to turn.
    SetTiltAngleMax(lockAngle);
    SetTiltAngleMin(lockAngle);
    SetLookDistance(lockDistance);
}

void GameCameraMgr::UnlockConfig(float lockAngle, float lockDistance) {
    // The limits open up before the next clamp, so the new tilt is held to the rig's own range and
    // not to the locked angle.
    SetTiltAngleMax(mRestoreTiltAngleMax);
    SetTiltAngleMin(mRestoreTiltAngleMin);
    SetTiltAngle(lockAngle);
    SetLookDistance(lockDistance);
}

Ref<Camera> GameCameraMgr::WorldCamera() const { return mCamera ? mCamera->GetComponent<Camera>() : nullptr; }

void GameCameraMgr::SetMaxCullDistance(float distance) { SetMaxCullDistance(WorldCamera(), distance); }

void GameCameraMgr::SetMaxCullDistance(const Ref<Camera>& camera, float distance) {
    if (!camera) return;
    // Looked up on first use and kept until UnInitMgr; while the lookup gives nothing, each call
    // tries again.
    if (!mCameraMaxCullLimitFunc)
        mCameraMaxCullLimitFunc = LuaScriptMgr::GetLuaMemberInPath<LuaFunction>("MapCameraInfoSet.GetMapCamMaxCullDis");
    const Ref<MapSettingInfo> map = CurrentMap();
    const int32_t limit = mCameraMaxCullLimitFunc && map ? mCameraMaxCullLimitFunc->Call<int32_t>(map->mapType) : 0;
    // A limit below 1 means none: a distance of 1000 becomes 300 under a limit of 300, but stays
    // 1000 under 0.
    camera->farClip = limit >= 1 ? std::min(distance, static_cast<float>(limit)) : distance;
}

void GameCameraMgr::SetCameraCullDistance(const Ref<Camera>& camera, int32_t quality) {
    using Settings = PlayerSettings;
    const int32_t tier = quality != 0 ? quality : Settings::Instance().cullingMaskLayer;
    // The low layer shows on the low tier alone, the middle layer on the upper two, and the high
    // layer on the top one. Each layer is set both ways, so moving between tiers leaves no old
    // layer on.
    ShowLayer(camera, Settings::LowLayer, Settings::ByTier(tier, true, false, false));
    ShowLayer(camera, Settings::MiddleLayer, Settings::ByTier(tier, false, true, true));
    ShowLayer(camera, Settings::HighLayer, Settings::ByTier(tier, false, false, true));
    const float share = Settings::ByTier(tier, Settings::LowDistance, Settings::MiddleDistance, Settings::HighDistance);
    const Ref<MapSettingInfo> map = CurrentMap();
    // The tier gives a share of the map's distance, so a share of 0.5 on a map of 1000 asks for
    // 500. The manager's own mCurCullDistance is left alone.
    SetMaxCullDistance(camera, share * (map ? map->cameraCullDistance : kDefaultCullDistance));
}

void GameCameraMgr::AddCameraCullingMaskLayer(int32_t id, const Ref<Camera>& locCamera) {
    ShowLayer(locCamera ? locCamera : WorldCamera(), id, true);
}

void GameCameraMgr::DeleteCameraCullingMaskLayer(int32_t id, const Ref<Camera>& locCamera) {
    ShowLayer(locCamera ? locCamera : WorldCamera(), id, false);
}

float GameCameraMgr::GetCurCullDistance() const { return mCurCullDistance * PlayerSettings::Instance().cameraQuality; }

void GameCameraMgr::SetDirectPosition(Vector3 pos) {
    if (mFreeLookCam) mFreeLookCam->SetCamPivotOffset(pos);
}

void GameCameraMgr::SetDirectRotate(Vector3 rotate) {
    if (mFreeLookCam) mFreeLookCam->SetCamRotate(rotate);
}

void GameCameraMgr::SetFov(float fov) {
    if (mFreeLookCam) mFreeLookCam->SetFov(fov);
}

void GameCameraMgr::SetTiltAngle(float angle) {
    if (mFreeLookCam) mFreeLookCam->SetTiltAngle(angle);
}

void GameCameraMgr::SetTiltAngleMax(float angle) {
    if (mFreeLookCam) mFreeLookCam->SetTiltAngleMax(angle);
}

void GameCameraMgr::SetTiltAngleMin(float angle) {
    if (mFreeLookCam) mFreeLookCam->SetTiltAngleMin(angle);
}

void GameCameraMgr::SetLookAngle(float angle) {
    if (mFreeLookCam) mFreeLookCam->SetLookAngle(angle);
}

void GameCameraMgr::SetCamMoveSpeed(float speed) {
    if (mFreeLookCam) mFreeLookCam->SetCamMoveSpeed(speed);
}

void GameCameraMgr::SetCamRotSpeed(float speed) {
    if (mFreeLookCam) mFreeLookCam->SetCamRotSpeed(speed);
}

void GameCameraMgr::SetLookDistance(float distance) {
    if (mProtectCameraFromWallClip) mProtectCameraFromWallClip->SetLookDistance(distance);
}

void GameCameraMgr::SetMoveTime(float seconds) {
    if (mProtectCameraFromWallClip) mProtectCameraFromWallClip->SetMoveTime(seconds);
}

void GameCameraMgr::SetClosestDistance(float distance) {
    if (mProtectCameraFromWallClip) mProtectCameraFromWallClip->closestDistance = distance;
}

float GameCameraMgr::GetLookAngle() const { return mFreeLookCam ? mFreeLookCam->GetLookAngle() : 0; }

float GameCameraMgr::GetTitltAngle() const { return mFreeLookCam ? mFreeLookCam->GetTiltAngle() : 0; }

float GameCameraMgr::GetLookDistance() const {
    return mProtectCameraFromWallClip ? mProtectCameraFromWallClip->GetLookDistance() : 0;
}

void GameCameraMgr::RestoreCamSpeed() {
    // This is the time for coming nearer; the time for going back out is not touched.
    SetMoveTime(kUsualMoveTime);
    SetCamRotSpeed(mRestoreRotSpeed);
}

void GameCameraMgr::TurnLookAngleOff(float offset) {
    // A zero offset must not reset the speeds, because OnPlayerInput hands on every axis,
    // including those that did not move.
    if (offset != 0 && mIsInLspView) RestoreCamSpeed();
    if (mFreeLookCam) mFreeLookCam->TurnLookAngleOff(offset);
}

void GameCameraMgr::TurnTiltAngleOff(float offset) {
    if (offset != 0 && mIsInLspView) RestoreCamSpeed();
    if (mFreeLookCam) mFreeLookCam->TurnTiltAngleOff(offset);
}

void GameCameraMgr::TurnLookDistanceOff(float offset) {
    // A positive offset moves the camera away, so zooming out restores the speeds and zooming
    // further in does not.
    if (offset > 0 && mIsInLspView) RestoreCamSpeed();
    if (mProtectCameraFromWallClip) mProtectCameraFromWallClip->TurnLookDistanceOff(offset);
}

void GameCameraMgr::OnPlayerInput(const std::optional<Vector2>&, Vector2 axis1, float axis2) {
    // Without a target there is nothing to look at, so the input is dropped and the angles do not
    // drift meanwhile.
    if (!Target()) return;
    TurnLookAngleOff(axis1.x);
    TurnTiltAngleOff(axis1.y);
    TurnLookDistanceOff(axis2);
}

void GameCameraMgr::Shake(int32_t shakeCount, float range, float duration) {
    // The range serves as both the offset in units and the rotation in radians; CameraShake caps
    // the rotation, so a larger range mostly moves the camera further.
    if (mCameraShake) mCameraShake->Shake(PointInUnitSphere(), shakeCount, range, range, duration);
}

void GameCameraMgr::QuilityChange() {
    // Runs at start and on every quality change, and leaves the effect off whatever the quality
    // is.
    if (bloomOptimized) bloomOptimized->SetEnabled(false);
}
