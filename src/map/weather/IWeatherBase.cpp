/*
 * Helpers shared by the weathers: they find the camera, place copies of templates before it, and
 * set colours and fog.
 */
#include "map/weather/IWeatherBase.h"

#include "base/Log.h"
#include "core/defines/ClientHooks.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/scene/Instantiate.h"
#include "map/effects/MaterialPropertyTool.h"
#include "map/effects/ShaderPropertyIds.h"

Ref<Camera> IWeatherBase::GetMainCamera() {
    const ClientHooks& client = Hooks();
    return client.startUp() ? client.mainCamera() : Camera::Main();
}

bool IWeatherBase::CheckMeshRenderMat(const Ref<MeshRenderer>& renderer) {
    // A missing renderer returns false without a warning; a missing material is logged with the
    // renderer's name.
    if (!renderer) return false;
    if (renderer->SharedMaterial()) return true;
    Log::Warning("{0} miss material!", renderer->Name());
    return false;
}

// The copy becomes a child of the camera's object, so the placement is relative to it and moves
// with it. Destroying the copy is up to the caller.
Ref<SceneObject> IWeatherBase::InstantiateOnCamera(const Ref<SceneObject>& original, const Placement& placement) {
    const Ref<Camera> camera = GetMainCamera();
    if (!original || !camera) return nullptr;
    const Ref<SceneObject> copy = Instantiate(original, camera->Owner());
    copy->GetTransform()->SetLocal(placement.position, FromEuler(placement.angles), Vector3(placement.scale));
    return copy;
}

void IWeatherBase::Tint(const Ref<SceneObject>& object, Color color) {
    if (!object) return;
    for (const Ref<MeshRenderer>& renderer : object->GetComponentsInChildren<MeshRenderer>())
        MaterialPropertyTool::SetColor(renderer, ShaderPropertyIds::_ColorId, color);
}

// Leaves the switch settings.fog alone, so a fog that is off stays off.
void IWeatherBase::SetFog(Color color, float start, float end) {
    RenderSettings& settings = RenderSettings::Current();
    settings.fogColor = color;
    settings.fogStart = start;
    settings.fogEnd = end;
}
