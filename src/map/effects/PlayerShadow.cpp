/*
 * Gathers the materials with the shadow shader once, at creation, and gives them the object's
 * place and the light's direction in each frame. Models or materials added later are not picked
 * up.
 */
#include "map/effects/PlayerShadow.h"

#include "engine/render/renderers/SkinnedRenderer.h"

namespace {

constexpr Vector4 kFadeParams{1, 0.9f, 0.8f, 0.7f};

}  // namespace

void PlayerShadow::OnCreate() {
    for (const Ref<SkinnedRenderer>& renderer : Owner()->GetComponentsInChildren<SkinnedRenderer>()) {
        for (int32_t slot = 0; slot < renderer->materials.Count(); ++slot) {
            const Ref<Material> material = renderer->materials[slot];
            // A copy, since each model stands in a place of its own.
            if (material && material->shader && material->shader->Name() == kShaderName)
                mMatList.Add(renderer->OwnMaterial(slot));
        }
    }
}

void PlayerShadow::UpdateShader() {
    // The light is looked up once, in OnStart; without one the materials keep the values they
    // have.
    if (!mLight) return;
    for (const Ref<Material>& material : mMatList) {
        material->SetVector("_WorldPos", {GetTransform()->Position(), 0});
        material->SetVector("_ShadowProjDir", {mLight->GetTransform()->Forward(), 0});
        material->SetVector("_ShadowPlane", {kUp, 0});
        material->SetVector("_ShadowFadeParams", kFadeParams);
    }
}
