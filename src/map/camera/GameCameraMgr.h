#pragma once

#include <optional>

#include "base/Math.h"
#include "core/Messenger.h"
#include "core/managers/ManagerBasic.h"

class Camera;
class CameraShake;
class FreeLookCam;
class ImageEffect;
class LuaFunction;
class ProtectCameraFromWallClip;
class SceneObject;
class Transform;

/// The camera that follows the player. Whatever needs a part of the rig that is missing does nothing, or gives 0.
class REFLECTED GameCameraMgr final : public Manager<GameCameraMgr> {
public:
    GameCameraMgr();
    ~GameCameraMgr() override;

    bool InitMgr() override;
    void UnInitMgr() override;
    void LogicUpdate() override;
    void OnLoginEnd() override;
    void OnLogout() override;

    Ref<Transform> Target() const;
    Vector3 TargetOffset() const;
    void AttachTarget(const Ref<Transform>& target);
    /// Also takes the rig back to the origin.
    void DettachTarget();
    void SetAttachTargetOffset(Vector3 offset);
    /// Switches the whole rig on or off, for a scene that brings its own camera.
    void SetValid(bool valid);

    void AjustCameraConfigByMap();
    /// As `SetAllConfig`, and fixes the tilt when the player has locked the camera.
    void AjustCameraConfig(Vector3 pos, Vector3 rot, float distance, int32_t fov, float cullDistance);
    void SetAllConfig(Vector3 pos, Vector3 rot, float distance, int32_t fov, float cullDistance);
    void LockConfig(float lockAngle, float lockDistance);
    void UnlockConfig(float lockAngle, float lockDistance);

    /// Sets the far clip, within the limit that the scripts give for the map's type.
    void SetMaxCullDistance(float distance);
    void SetMaxCullDistance(const Ref<Camera>& camera, float distance);
    /// Gives a camera the layers and the far clip of a quality tier; 0 stands for the player's.
    void SetCameraCullDistance(const Ref<Camera>& camera, int32_t quality = 0);
    /// No camera means the main one.
    void AddCameraCullingMaskLayer(int32_t id, const Ref<Camera>& locCamera);
    void DeleteCameraCullingMaskLayer(int32_t id, const Ref<Camera>& locCamera);
    float GetMaxCullDistance() const { return mCurCullDistance; }
    float GetCurCullDistance() const;

    void SetDirectPosition(Vector3 pos);
    void SetDirectRotate(Vector3 rotate);
    void SetFov(float fov);
    void SetTiltAngle(float angle);
    void SetTiltAngleMax(float angle);
    void SetTiltAngleMin(float angle);
    void SetLookAngle(float angle);
    void SetCamMoveSpeed(float speed);
    void SetCamRotSpeed(float speed);
    float GetLookAngle() const;
    float GetTitltAngle() const;
    void SetLookDistance(float distance);
    float GetLookDistance() const;
    void SetMoveTime(float seconds);
    /// Undoes the slowing of the close-up view.
    void RestoreCamSpeed();

    void TurnLookAngleOff(float offset);
    void TurnTiltAngleOff(float offset);
    void TurnLookDistanceOff(float offset);
    /// In a random direction.
    void Shake(int32_t shakeCount, float range, float duration);
    /// `axis1` turns and `axis2` zooms.
    void OnPlayerInput(const std::optional<Vector2>& axis0, Vector2 axis1, float axis2);
    void QuilityChange();

private:
    Ref<Camera> WorldCamera() const;
    void UpdateCloseUp();
    void ApplyLockMode(int32_t mode);
    void SetClosestDistance(float distance);

    Ref<SceneObject> mCamera;
    Ref<FreeLookCam> mFreeLookCam;
    Ref<ProtectCameraFromWallClip> mProtectCameraFromWallClip;
    Ref<CameraShake> mCameraShake;
    bool mIsReady = false;
    int32_t mCameraMode = -1;
    bool mIsInLspView = false;
    float mCurCullDistance = 250;
    float mRestoreTiltAngleMax = 0;
    float mRestoreTiltAngleMin = 0;
    float mRestoreMoveSpeed = 0;
    float mRestoreRotSpeed = 0;
    Ref<LuaFunction> mCameraMaxCullLimitFunc;
    Ref<ImageEffect> bloomOptimized;
    Subscriptions mSubscriptions;
};
