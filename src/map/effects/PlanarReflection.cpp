/*
 * Before another camera draws, renders the scene through a mirrored copy of that camera into a
 * texture that the surface's material reads. OnStart and each quality change prepare the camera
 * and texture and choose the layers; until then nothing is rendered.
 */
#include "map/effects/PlanarReflection.h"

#include "core/MessengerKeyDefine.h"
#include "core/defines/ClientHooks.h"
#include "map/effects/ShaderPropertyIds.h"

namespace {

constexpr int32_t kTextureSide = 512;

}  // namespace

void PlanarReflection::OnCreate() {
    mSubscriptions.Add<>(MessengerKeyDefine::Key_GameQuilityChange, {this, &PlanarReflection::OnQualityChange});
    // Saved before a quality change can set the mask to 0. Without a camera here the default of
    // -1, all layers, stays.
    if (reflectionCamera) reflectionCameraCullMask = reflectionCamera->cullingMask;
}

void PlanarReflection::OnDispose() {
    mSubscriptions.RemoveAll();
    if (reflectionRT) RenderTexture::ReleaseTemporary(reflectionRT);
}

void PlanarReflection::OnQualityChange() {
    InitReflectionData();
    // With a mask of 0 the pass still runs but has no layers to draw.
    reflectionCamera->cullingMask = UseReflectionMaterial() ? reflectionCameraCullMask : 0;
}

void PlanarReflection::InitReflectionData() {
    if (!reflectionCamera) {
        reflectionCamera = SceneObject::Create("Reflection Camera", Owner())->AddComponent<Camera>();
        if (const Ref<Camera> current = Camera::Current()) reflectionCamera->CopyFrom(current);
        // Switched off, it draws only when Render is called.
        reflectionCamera->SetEnabled(false);
    }
    // Later quality changes end here and keep the first texture.
    if (reflectionRT) return;
    reflectionRT = RenderTexture::TakeTemporary(kTextureSide, kTextureSide);
    reflectionCamera->target = reflectionRT;
    reflectionMaterial->SetTexture(ShaderPropertyIds::_ReflectionTexId, reflectionRT);
}

bool PlanarReflection::UseReflectionMaterial() const {
    return isUseReflection && PlayerSettings::Instance().cullingMaskLayer >= useReflectionQuality;
}

void PlanarReflection::OnBeforeDrawn(Camera& camera) {
    // Without the second check, the reflection camera's own Render could start another one from
    // here.
    if (!reflectionRT || reflectionCamera.Get() == &camera) return;
    UpdateCamearaParams(&camera, reflectionCamera);
    // A camera whose matrix mirrors culls the other side of each triangle by itself.
    reflectionCamera->SetWorldToCamera(camera.WorldToCamera() *
                                       CaculateReflectMatrix(GetTransform()->Up(), GetTransform()->Position()));
    reflectionCamera->Render();
}

void PlanarReflection::UpdateCamearaParams(const Ref<Camera>& srcCamera, const Ref<Camera>& destCamera) const {
    if (!srcCamera || !destCamera) return;
    // Alters the source camera itself, before the copy below, so both see equally far.
    if (Hooks().startUp() && srcCamera == Hooks().mainCamera()) srcCamera->farClip = farClipPlane;
    const auto lens = [](Camera& camera) {
        return std::tie(camera.clearMode, camera.backgroundColor, camera.farClip, camera.nearClip, camera.orthographic,
                        camera.fieldOfView, camera.orthographicSize);
    };
    // Mask and target are not copied, as they belong to the reflection alone.
    lens(*destCamera) = lens(*srcCamera);
    // Or else it would take its aspect from its square target.
    destCamera->SetProjection(srcCamera->Projection());
}

// The normal must have length 1. For an upward plane at height 3, a point at height 5 gets -5 + 2
// * 3 = 1, as far below the plane as it was above.
Matrix4 PlanarReflection::CaculateReflectMatrix(Vector3 normal, Vector3 positionOnPlane) {
    Matrix4 mirror(glm::mat3(1) - 2.0f * glm::outerProduct(normal, normal));
    mirror[3] = Vector4(2 * glm::dot(normal, positionOnPlane) * normal, 1);
    return mirror;
}
