/*
 * Shows one of two shadows, or neither, by the tier in the player's settings, at start and
 * whenever the quality changes. The middle tier switches a plate that is made on first need and
 * then kept. The high tier appends one extra material to each chosen renderer, and each frame
 * hands those materials the object's position, the map's shadow direction and the plane to cast
 * on.
 */
#include "map/scenery/SceneObjShadow.h"

#include "core/MessengerKeyDefine.h"
#include "core/settings/PlayerSettings.h"
#include "engine/bundle/BuiltIn.h"
#include "engine/render/renderers/SkinnedRenderer.h"
#include "engine/scene/Instantiate.h"
#include "map/LevelManager.h"
#include "map/effects/PlayerShadow.h"
#include "map/effects/ShaderPropertyIds.h"

void SceneObjShadow::OnCreate() {
    mSubscriptions.Add<>(MessengerKeyDefine::Key_GameQuilityChange, {this, &SceneObjShadow::RefreshShadow});
}

void SceneObjShadow::OnDispose() {
    mSubscriptions.RemoveAll();
    // Takes the shadow materials off the renderers first, since they are destroyed next.
    ShowHighShadow(false);
    for (const Ref<Material>& material : mShadowMaterials) DestroyNow(material);
    DestroyLater(mShadowPlate);
}

void SceneObjShadow::RefreshShadow() {
    const int32_t tier = PlayerSettings::Instance().cullingMaskLayer;
    ShowHighShadow(tier == PlayerSettings::HighLayer);
    ShowMiddleShadow(tier == PlayerSettings::MiddleLayer);
}

void SceneObjShadow::ShowMiddleShadow(bool show) {
    if (show && !mShadowPlate) {
        const Ref<SceneObject> original = BuiltIn::Load<SceneObject>(ShadowName);
        if (!original) return;
        mShadowPlate = Instantiate(original, Owner());
        mShadowPlate->GetTransform()->SetLocalPosition({});
        mShadowPlate->GetTransform()->SetLocalRotation({});
    }
    if (mShadowPlate) mShadowPlate->SetActive(show);
}

void SceneObjShadow::ShowHighShadow(bool show) {
    // Keeps a repeated call from appending the materials twice. The flag records the request even
    // when the shader is missing.
    if (std::exchange(mIsHighShadowShow, show) == show) return;
    if (!show)
        RemoveShadowMaterials();
    else if (PrepareHighShadow())
        AddShadowMaterials();
}

bool SceneObjShadow::PrepareHighShadow() {
    // A found shader also means that the lists are built: the renderers are gathered once, so
    // those added to the object later cast no shape.
    if (mShadowShader) return true;
    mShadowShader = Shader::Find(PlayerShadow::kShaderName);
    if (!mShadowShader) return false;

    mObjRenders = Owner()->GetComponentsInChildren<Renderer>(IsIncludeInactive ? Hidden::Include : Hidden::Skip);
    mObjRenders.RemoveAll([this](const Ref<Renderer>& renderer) {
        // The plate of the middle tier hangs under the same object, and must not cast a shape
        // itself.
        const bool isPlate = mShadowPlate && renderer->Owner()->IsWithin(mShadowPlate);
        return isPlate || (!IsApplyToAllRenderers && !renderer.As<SkinnedRenderer>());
    });
    mShadowMaterials.Clear();
    while (mShadowMaterials.Count() < mObjRenders.Count()) mShadowMaterials.Add(New<Material>(mShadowShader));
    return true;
}

void SceneObjShadow::AddShadowMaterials() {
    for (int32_t index = 0; index < mObjRenders.Count(); ++index) {
        const Ref<Renderer> renderer = mObjRenders[index];
        if (!renderer) continue;
        renderer->materials = List<Ref<Material>>::From(renderer->DrawnMaterials());
        const Ref<Material> first = renderer->SharedMaterial();
        // The texture comes from the renderer's own first material, which is why the renderers
        // cannot share one shadow material.
        if (first && first->HasProperty(ShaderPropertyIds::_MainTexId))
            mShadowMaterials[index]->SetTexture(ShaderPropertyIds::_ShadowTexId, first->MainTexture());
        renderer->materials.Add(mShadowMaterials[index]);
    }
}

void SceneObjShadow::RemoveShadowMaterials() {
    const auto isShadow = [this](const Ref<Material>& material) {
        return material && material->shader == mShadowShader;
    };
    for (const Ref<Renderer>& renderer : mObjRenders) {
        const int32_t slot = renderer ? renderer->materials.FindIndex(isShadow) : -1;
        if (slot >= 0) renderer->materials.RemoveAt(slot);
    }
}

void SceneObjShadow::OnFrame() {
    if (!mIsHighShadowShow) return;
    const Vector3 position = GetTransform()->Position();
    const Ref<MapSettingInfo> map = LevelManager::Instance().loadMapInfo;
    for (const Ref<Material>& material : mShadowMaterials) {
        material->SetVector("_WorldPos", {position, 0});
        if (map) material->SetVector("_ShadowProjDir", {map->shadowDirection, 0});
        // Up is the normal, and the last part is the height: an object at height 3 with the
        // default offset of 0.1 casts onto 3.1.
        material->SetVector("_ShadowPlane", {kUp, position.y + HighShadowPlaneYOffset});
    }
}
