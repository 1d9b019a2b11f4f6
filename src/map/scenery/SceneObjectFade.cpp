/*
 * Drives a state machine from view events and the late frame. Entering swaps in the fading copies,
 * shows the detail and raises the fade value to 1, where its own materials return. Leaving waits
 * until the fade in is over and the camera is far enough, then swaps the copies in again and
 * lowers the value to 0, where the detail is hidden. The copies are shared between components
 * through one dictionary that counts users, so each component gives back its uses on disposal.
 */
#include "map/scenery/SceneObjectFade.h"

#include "assets/ShaderManager.h"
#include "core/defines/ClientHooks.h"
#include "engine/scene/Time.h"
#include "map/effects/MaterialPropertyTool.h"
#include "map/effects/ShaderPropertyIds.h"
#include "map/scenery/AutoLoadObjectByPosition.h"

namespace {

constexpr std::string_view kFadeSuffix = "Fade";

struct FadeCopy {
    Ref<Material> material;
    int32_t users = 0;
};

auto& _replaceShaderDic() { return Immortal<Dictionary<std::string, Ref<Shader>>, SceneObjectFade>(); }
/// By the instance id of the source material.
auto& _replaceMaterialDic() { return Immortal<Dictionary<int32_t, FadeCopy>>(); }

// A full fade takes half a second: at 0.02 seconds a frame the step is 0.04, which makes 25 steps.
float FadeStep() { return Time::Delta() * AutoLoadObjectByPosition::ObjectLoadData::_fadeFactor; }

}  // namespace

void SceneObjectFade::OnCreate() {
    const ClientHooks& client = Hooks();
    const Ref<Camera> camera = client.startUp() ? client.mainCamera() : Camera::Main();
    if (camera) mCameraTrans = camera->GetTransform();
}

void SceneObjectFade::OnStart() {
    const Ref<Renderer> own = GetComponent<Renderer>();
    // Without a renderer of its own it is never in view.
    if (!own || !own->IsVisible()) SetRendererState(false);
}

void SceneObjectFade::OnDispose() {
    // The detail may outlive this component, and must not be left with copies that are gone.
    RestoreMats();
    ReleaseMats();
}

void SceneObjectFade::OnEnterView() {
    switch (mFadeState) {
        case eFadeState::None:
            CacheMats();
            ReplaceMats();
            SetRendererState(true);
            SetFadeState(eFadeState::FadeIn);
            // The first step is taken at once, so that the copies do not wait for the late frame
            // to get their fade value.
            return FadeIn();
        case eFadeState::FadeOut:
        // The copies are still in place in both states, so the fade goes on from its present
        // value.
        case eFadeState::WaitToCheck: return SetFadeState(eFadeState::FadeIn);
        // The detail is already fully shown in its own materials, so nothing needs to fade.
        case eFadeState::CheckFadeOut: return SetFadeState(eFadeState::Idle);
        default: return;
    }
}

void SceneObjectFade::OnLeaveView() {
    SetFadeState(mFadeState == eFadeState::FadeIn ? eFadeState::WaitToCheck : eFadeState::CheckFadeOut);
}

void SceneObjectFade::OnLateFrame() {
    switch (mFadeState) {
        case eFadeState::FadeIn:
        case eFadeState::WaitToCheck: return FadeIn();
        case eFadeState::FadeOut: return FadeOut();
        case eFadeState::CheckFadeOut: return CheckFadeOut();
        default: return;
    }
}

void SceneObjectFade::SetRendererState(bool visible) {
    for (const Ref<MeshRenderer>& renderer : FadeRenderers)
        if (renderer) renderer->Owner()->SetActive(visible);
}

void SceneObjectFade::FadeIn() {
    mFadeValue = std::min(mFadeValue + FadeStep(), 1.0f);
    UpdateFadeValue();
    if (mFadeValue < 1) return;
    RestoreMats();
    SetFadeState(mFadeState == eFadeState::FadeIn ? eFadeState::Idle : eFadeState::CheckFadeOut);
}

void SceneObjectFade::FadeOut() {
    mFadeValue = std::max(mFadeValue - FadeStep(), 0.0f);
    if (mFadeValue > 0) return UpdateFadeValue();
    // The hidden renderers keep the copies, and the value stays at 0 for the next fade in.
    SetRendererState(false);
    SetFadeState(eFadeState::None);
}

void SceneObjectFade::CheckFadeOut() {
    if (IgnoreAnim()) return;
    ReplaceMats();
    SetFadeState(eFadeState::FadeOut);
}

// Height is ignored: with the default limit, a camera 60 away on x and 80 on z gives 3600 + 6400 =
// 10000, which is just far enough. Without a camera the detail never fades out.
bool SceneObjectFade::IgnoreAnim() const {
    return !mCameraTrans ||
           SquaredLength(Flattened(mCameraTrans->Position() - GetTransform()->Position())) < IgnoreFadeAnimSqrDistance;
}

void SceneObjectFade::UpdateFadeValue() const {
    const int32_t slot = EnableSubMeshFade ? Renderer::kAllSlots : 0;
    for (const Ref<MeshRenderer>& renderer : FadeRenderers)
        if (renderer) MaterialPropertyTool::SetFloat(renderer, ShaderPropertyIds::_FadeId, mFadeValue, slot);
}

void SceneObjectFade::CacheMats() {
    // Built once, while the renderers still hold their own materials; after a fade out they hold
    // the copies, which must not be taken as sources.
    if (!mReplacedMats.IsEmpty()) return;
    Materials sources;
    for (const Ref<MeshRenderer>& renderer : FadeRenderers) {
        // Without submeshes an empty renderer still takes a slot, as slots and renderers share
        // their index. With them, slots run on through the materials: renderers with 2 and 3
        // materials fill slots 0 to 1 and 2 to 4. The setters walk the same way, so the list and
        // the flag must not change afterwards.
        if (!EnableSubMeshFade)
            sources.Add(renderer ? renderer->SharedMaterial() : nullptr);
        else if (renderer)
            sources.AddRange(renderer->materials);
    }
    for (const Ref<Material>& source : sources) {
        const Ref<Shader> fadeShader = source ? GetReplaceShader(source->shader) : nullptr;
        mFadeRendererSharedMats.Add(fadeShader ? source : nullptr);
        mReplacedMats.Add(fadeShader ? GetReplaceMaterial(source, fadeShader) : nullptr);
    }
}

void SceneObjectFade::ReleaseMats() {
    // An id is listed once for each use, so a copy used in two slots here is counted down twice.
    for (const int32_t id : std::exchange(mCopiedIds, {})) {
        FadeCopy& copy = _replaceMaterialDic()[id];
        if (--copy.users > 0) continue;
        DestroyNow(copy.material);
        _replaceMaterialDic().Remove(id);
    }
}

void SceneObjectFade::SetMaterials(const Materials& slots) {
    EnableSubMeshFade ? SetSubMeshMaterials(slots) : SetSingleMeshMaterial(slots);
}

void SceneObjectFade::SetSubMeshMaterials(const Materials& slots) {
    int32_t slot = 0;
    for (const Ref<MeshRenderer>& renderer : FadeRenderers) {
        if (!renderer) continue;
        for (Ref<Material>& material : renderer->materials) {
            if (slots.HasIndex(slot) && slots[slot]) material = slots[slot];
            ++slot;
        }
    }
}

void SceneObjectFade::SetSingleMeshMaterial(const Materials& slots) {
    for (int32_t slot = 0; slot < slots.Count(); ++slot)
        if (slots[slot] && FadeRenderers[slot]) FadeRenderers[slot]->SetSharedMaterial(slots[slot]);
}

Ref<Shader> SceneObjectFade::GetReplaceShader(const Ref<Shader>& shader) {
    if (!shader || shader->Name().ends_with(kFadeSuffix)) return nullptr;
    if (const Ref<Shader> cached = _replaceShaderDic().GetOr(shader->Name())) return cached;
    const Ref<Shader> found = ShaderManager::Instance().Find(shader->Name() + std::string(kFadeSuffix));
    if (found) _replaceShaderDic().Set(shader->Name(), found);
    return found;
}

Ref<Material> SceneObjectFade::GetReplaceMaterial(const Ref<Material>& source, const Ref<Shader>& fadeShader) {
    FadeCopy& copy = _replaceMaterialDic().GetOrAdd(mCopiedIds.Add(source->InstanceId()));
    if (copy.users++ == 0) {
        copy.material = New<Material>(fadeShader);
        // Copied for the first user only; later changes to the source do not reach a copy in use.
        copy.material->CopyPropertiesFrom(source);
        copy.material->SetQueue(-1);
    }
    return copy.material;
}
