/*
 * Takes the main camera once at start, then each frame gives its object that camera's yaw, offset.
 */
#include "map/scenery/LightFollow.h"

#include "engine/render/Camera.h"

void LightFollow::OnStart() {
    if (const Ref<Camera> camera = Camera::Main()) mCameraTransform = camera->GetTransform();
}

void LightFollow::OnFrame() {
    if (mCameraTransform) GetTransform()->SetEulerAngles({offset.x, mCameraTransform->EulerAngles().y + offset.y, 0});
}
