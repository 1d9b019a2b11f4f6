/*
 * Swaps the materials of the renderers beneath it for copies with a clipping shader, and gives
 * each renderer the panel's area in world units. Requests only raise mReClip; the work is done at
 * start or in a late frame, once the panel clips. The copies live in a cache shared by all
 * components and are counted by use, both there and in each component. On disposal a component
 * first puts the source materials back, then returns its uses, and a copy with none left is
 * destroyed.
 */
#include "ui/effects/ClipParticleOnUIPanel.h"

#include "assets/ShaderManager.h"
#include "base/Log.h"
#include "engine/render/Renderer.h"
#include "ui/ScreenInfo.h"
#include "widgets/Panel.h"

namespace {

constexpr std::string_view kClipSuffix = "Clip";
// Its name ends in the suffix too, so a later pass takes a material with it as already clipping.
constexpr std::string_view kFallbackShader = "Ombra/Particles Additive Area Clip";

// Keeps the source beside its copy, so that RestoreMaterials can hand it back.
struct MaterialRefCount {
    Ref<Material> source;
    Ref<Material> ReplacedMat;
    int32_t RefCount = 0;
};

struct ClipCaches {
    Dictionary<std::string, Ref<Shader>> _replaceShaderDic;
    /// By the instance id of the source.
    Dictionary<int32_t, MaterialRefCount> _replaceMaterialDic;
    // Tells the last component to go, which checks that the cache is empty.
    int32_t liveComponents = 0;
};

ClipCaches& Caches() { return Immortal<ClipCaches>(); }

/// Empty for a shader that clips already.
Ref<Shader> ClipShaderFor(const std::string& name) {
    if (const Ref<Shader> known = Caches()._replaceShaderDic.GetOr(name)) return known;
    // This makes a repeated pass harmless: copies from an earlier one are neither copied nor
    // counted again.
    if (name.ends_with(kClipSuffix)) return nullptr;
    Ref<Shader> shader = ShaderManager::Instance().Find(Format("{0}{1}", name, kClipSuffix));
    if (!shader) {
        Log::Warning("can't find clip shader for shader:{0}", name);
        shader = Shader::Find(kFallbackShader);
    }
    // The fallback is stored as well, so other materials with the same shader do not repeat the
    // search and the warning.
    Caches()._replaceShaderDic.Set(name, shader);
    return shader;
}

Ref<Material> CopyWithShader(const Ref<Material>& source, const Ref<Shader>& shader) {
    const Ref<Material> copy = New<Material>(shader);
    // A variant named after the source shader takes over all properties. The fallback may be a
    // different kind of shader, so it gets the main texture only.
    if (shader->Name().starts_with(source->shader->Name()))
        copy->CopyPropertiesFrom(source);
    else if (source->MainTexture())
        copy->SetMainTexture(source->MainTexture());
    return copy;
}

}  // namespace

void ClipParticleOnUIPanel::OnCreate() {
    ++Caches().liveComponents;
    // ReClip only raises the flag, so several events before a late frame cost one pass.
    mSubscriptions.Add<>(kSafeAreaAnchorEvent, {this, &ClipParticleOnUIPanel::ReClip});
}

void ClipParticleOnUIPanel::OnStart() {
    mPanel = Owner()->GetComponentInParent<Panel>();
    ClipIfDue();
}

void ClipParticleOnUIPanel::ClipIfDue() {
    // The flag stays up while the panel does not clip, so the work is done when it begins to.
    if (!mReClip || !mPanel || !mPanel->IsClipping()) return;
    mReClip = false;
    // Must come before ClipArea, which reads the region.
    mPanel->FitClipRegion();
    PropertyBlock block;
    block.SetVector("_Area", ClipArea());
    mClipped.RemoveAll([](const Ref<Renderer>& renderer) { return !renderer; });
    for (const Ref<Renderer>& renderer : Owner()->GetComponentsInChildren<Renderer>(Hidden::Include)) {
        if (!renderer->Enabled()) continue;
        for (Ref<Material>& material : renderer->materials) material = Replacement(material);
        // The area goes to the renderer and not into the material, because components under
        // different panels share the copy.
        renderer->SetPropertyBlock(block);
        // A repeated pass meets the same renderers again.
        if (!mClipped.Contains(renderer)) mClipped.Add(renderer);
    }
}

Vector4 ClipParticleOnUIPanel::ClipArea() const {
    const Vector4 region = mPanel->FinalClipRegion();
    const Vector2 centre(region.x, region.y);
    // The region holds a centre and a full size. With (0, 10, 200, 100), a scale of 0.01 and the
    // panel at the origin, the result is (-1, -0.4, 1, 0.6).
    const Vector2 half = Vector2(region.z, region.w) / 2.0f;
    const Vector2 origin(mPanel->GetTransform()->Position());
    const float scale = mPanel->GetTransform()->WorldScale().x;
    return {origin + (centre - half) * scale, origin + (centre + half) * scale};
}

Ref<Material> ClipParticleOnUIPanel::Replacement(const Ref<Material>& source) {
    const Ref<Shader> shader = source && source->shader ? ClipShaderFor(source->shader->Name()) : nullptr;
    if (!shader) return source;
    MaterialRefCount& shared = Caches()._replaceMaterialDic.GetOrAdd(source->InstanceId());
    // A new entry has no uses yet, so the copy is made here, and the count starts from 0 before
    // the line below.
    if (shared.RefCount == 0) shared = {source, CopyWithShader(source, shader)};
    ++shared.RefCount;
    // The component's own count must rise with the shared one, since OnDispose gives back exactly
    // this number.
    ++mMatRefCount.GetOrAdd(source->InstanceId());
    return shared.ReplacedMat;
}

// A pooled effect outlives this component, and must not be left with a destroyed copy.
void ClipParticleOnUIPanel::RestoreMaterials() {
    for (const Ref<Renderer>& renderer : mClipped) {
        if (!renderer) continue;
        for (const int32_t sourceId : mMatRefCount.Keys()) {
            const MaterialRefCount& shared = Caches()._replaceMaterialDic[sourceId];
            for (Ref<Material>& material : renderer->materials)
                if (material == shared.ReplacedMat) material = shared.source;
        }
    }
}

void ClipParticleOnUIPanel::OnDispose() {
    mSubscriptions.RemoveAll();
    // Must run before the counts drop, because it looks up the copies that the loop below may
    // destroy and remove.
    RestoreMaterials();
    mClipped.Clear();
    auto& copies = Caches()._replaceMaterialDic;
    for (const auto& [sourceId, uses] : mMatRefCount) {
        // If two components use a copy 2 and 1 times, the first to go leaves 1 and the copy stays.
        copies[sourceId].RefCount -= uses;
        if (copies[sourceId].RefCount > 0) continue;
        DestroyNow(copies[sourceId].ReplacedMat);
        copies.Remove(sourceId);
    }
    mMatRefCount.Clear();
    if (--Caches().liveComponents == 0 && !copies.IsEmpty())
        Log::Error("cached clip material is not cleard all when all ClipParticleOnUIPanel are destroyed");
}
