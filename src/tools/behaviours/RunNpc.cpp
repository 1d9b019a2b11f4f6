/*
 * Moves an object by keyboard and keeps a camera on it, all in the fixed step. The order there
 * matters: Orbit limits the camera's height by the distance that Zoom has just set, and
 * PlaceCamera follows the position that Walk has just changed. The object needs an Animator and a
 * Rigidbody.
 */
#include "tools/behaviours/RunNpc.h"

#include "base/Log.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

void RunNpc::OnStart() {
    if (!mMainCamera) {
        const Ref<SceneObject> camera = SceneObject::Create("MainCamera");
        camera->SetTag(std::string(Camera::kMainTag));
        mMainCamera = camera->AddComponent<Camera>();
    }
    m_Animator = GetComponent<Animator>();
    m_Rigidbody = GetComponent<Rigidbody>();
    m_Rigidbody->constraints = kConstraints;
    mMainCamera->fieldOfView = static_cast<float>(mCameraView);
}

void RunNpc::OnFixedStep() {
    Zoom();
    Walk();
    Orbit();
    PlaceCamera();
}

void RunNpc::Zoom() {
    mCameraDis = Clamp(mCameraDis + Input::Axis("Mouse ScrollWheel") * kScrollFactor, kNearest, kFarthest);
}

void RunNpc::Walk() {
    const float h = Input::Axis("Horizontal");
    const float v = Input::Axis("Vertical");
    if (mMainCamera) {
        const Ref<Transform>& camera = mMainCamera->GetTransform();
        // Flattened and brought back to unit length, so that a camera looking down does not slow
        // the walk.
        m_CamForward = Normalized(camera->Forward() * Vector3(1, 0, 1));
        m_Move = v * m_CamForward + h * camera->Right();
    } else {
        m_Move = v * kForward + h * kRight;
    }
    const bool isMoving = m_Move != Vector3();
    // A zero move has no direction to look in, so a standing object keeps its heading.
    if (isMoving) GetTransform()->SetLocalRotation(LookRotation(m_Move));
    m_Animator->SetFloat("speed", isMoving ? 1.0f : 0.0f);
    GetTransform()->SetLocalPosition(GetTransform()->LocalPosition() + m_Move * kStep);
}

void RunNpc::Orbit() {
    const Vector2 mouse = Input::MousePosition();
    if (Input::WasMousePressed()) {
        _activeInput = true;
        _mousePos = Vector3(mouse, 0);
    }
    if (!Input::IsMouseHeld() || !_activeInput) return;
    // Measured from the press, not from the last step, so that a held drag keeps turning.
    const Vector2 drag = mouse - Vector2(_mousePos);
    if (glm::length(drag) > kDragThreshold) {
        // Only the drag's direction counts: a sideways drag turns 0.1 radians a step, whether it
        // is 30 or 300 pixels long.
        const Vector2 direction = glm::normalize(drag);
        mCameraHeight -= direction.y * kHeightStep;
        hRad -= direction.x * kTurnStep;
    }
    Log::Info("camera distance {0}", mCameraDis);
    // At distance 7 the height is held between 1 and 12.
    mCameraHeight = Clamp(mCameraHeight, kLowest, mCameraDis + kHeightAboveDistance);
}

void RunNpc::PlaceCamera() {
    if (!Camera::Main()) return;
    // At angle 0, distance 7 and height 5 the offset is (0, 5, -7).
    mCameraPos = {std::sin(hRad) * mCameraDis, mCameraHeight, -std::cos(hRad) * mCameraDis};
    const Vector3 position = GetTransform()->Position();
    mMainCamera->GetTransform()->SetPosition(position + mCameraPos);
    mMainCamera->GetTransform()->LookAt(position + mLookAtPos);
}
