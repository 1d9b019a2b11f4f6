/*
 * Appends a stencil material, chosen by StencilType, to the renderer's drawn materials at start.
 * On later activations it looks for that shader by name, and appends the same material again if it
 * is gone.
 */
#include "map/scenery/ObstructlStencil.h"

#include "assets/ShaderManager.h"

std::string_view ObstructlStencil::ShaderName() const {
    return StencilType == eStencilType::Obstruct ? ObstructlStencilShaderName : ModelStencilShaderName;
}

void ObstructlStencil::OnActivate() {
    // Something else may have reset the renderer's materials meanwhile.
    const auto isStencil = [this](const Ref<Material>& material) {
        return material && material->shader && material->shader->Name() == ShaderName();
    };
    // A stencil material exists only once mRenderer has been found, so testing it first also
    // guards the renderer.
    if (mStencilMaterial && !mRenderer->materials.Any(isStencil)) AddStencilMat();
}

void ObstructlStencil::AddStencilMat() {
    if (!mRenderer) mRenderer = GetComponent<Renderer>();
    if (!mRenderer) return;
    if (!mStencilMaterial) mStencilMaterial = New<Material>(ShaderManager::Instance().Find(ShaderName()));
    mRenderer->materials = List<Ref<Material>>::From(mRenderer->DrawnMaterials());
    mRenderer->materials.Add(mStencilMaterial);
    UpdateColor();
}

void ObstructlStencil::UpdateColor() {
    if (StencilType == eStencilType::Obstruct && mStencilMaterial)
        mStencilMaterial->SetColor("_StencilColor", StencilColor);
}
