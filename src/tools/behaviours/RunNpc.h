#pragma once

#include "base/Math.h"
#include "engine/scene/Component.h"

class Animator;
class Camera;
class Rigidbody;

/// Walks its object with the keyboard and orbits a follow camera with the mouse, in test scenes.
class RunNpc final : public Component {
public:
    /// Position frozen along x and z and every rotation frozen, so that the body may only fall.
    static constexpr int32_t kConstraints = 122;
    static constexpr float kStep = 0.2f;
    static constexpr float kScrollFactor = -3;
    static constexpr float kNearest = 2.5f;
    static constexpr float kFarthest = 12;
    /// Pixels that the mouse must move from its press before the camera turns.
    static constexpr float kDragThreshold = 20;
    static constexpr float kHeightStep = 0.5f;
    static constexpr float kTurnStep = 0.1f;
    static constexpr float kLowest = 1;
    /// How far above the camera's distance it may rise.
    static constexpr float kHeightAboveDistance = 5;

    Ref<Rigidbody> m_Rigidbody;
    Ref<Animator> m_Animator;
    Vector3 m_Move;
    Vector3 m_CamForward;
    int32_t mCameraView = 60;
    float mCameraDis = 7;
    /// Radians about the object.
    float hRad = 0;
    float mCameraHeight = 5;
    Ref<Camera> mMainCamera;
    Vector3 mCameraPos;
    /// The point that the camera looks at, from the object.
    Vector3 mLookAtPos;
    bool _activeInput = false;
    Vector3 _mousePos;

private:
    void OnStart() override;
    void OnFixedStep() override;

    void Zoom();
    void Walk();
    void Orbit();
    void PlaceCamera();
};
