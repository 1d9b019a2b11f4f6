/*
 * Blinks the first child of its object on a timer that runs in fixed steps. `Init` takes the times
 * and arms it, `OnFixedStep` works out whether the child should be shown, and the child is
 * switched just when that answer changes. Before `Init`, or while there is no child, a step does
 * nothing.
 */
#include "actors/flicker/ModelFlickerw.h"

#include "engine/render/renderers/SkinnedRenderer.h"
#include "engine/scene/Time.h"

namespace {

/// Blend factors, as materials number them.
constexpr int32_t kSourceAlpha = 5;
constexpr int32_t kOneMinusSourceAlpha = 10;

}  // namespace

void ModelFlickerw::Init(const ModelFlickerwData& row, float shownAt) {
    data = row;
    if (shownAt > 0) lastShowTime = shownAt;
    bStatus = shownAt <= 0 || shownAt < Time::Now();
    bInit = true;
}

Ref<SceneObject> ModelFlickerw::GetChild() const {
    return Owner()->Children().IsEmpty() ? nullptr : Owner()->Children().First();
}

// Both times count from the last showing. With a `ShowTime` of 3 and an `Interval` of 10, a child
// shown at 0 is hidden at 3 and shown again at 10.
void ModelFlickerw::OnFixedStep() {
    if (!bInit || !GetChild()) return;
    const float elapsed = Time::Now() - lastShowTime;
    if (bShowStatus) {
        if (elapsed >= static_cast<float>(data.ShowTime)) bStatus = false;
    } else if (elapsed >= static_cast<float>(data.Interval)) {
        bStatus = true;
        lastShowTime = Time::Now();
    }
    // Compares with the state before this step, so that `SetActive` is not called again on each
    // one.
    if (std::exchange(bShowStatus, bStatus) != bStatus) bStatus ? FadeInModel() : FadeOutModel();
}

void ModelFlickerw::CacheOrgData() {
    lstOrgData.Clear();
    const Ref<SceneObject> child = GetChild();
    if (!child) return;
    for (const Ref<SkinnedRenderer>& renderer : child->GetComponentsInChildren<SkinnedRenderer>())
        for (const Ref<Material>& material : renderer->materials)
            if (material && material->HasProperty("_TotalAlpha")) lstOrgData.Add(New<OrgMatData>(material));
    for (const Ref<ParticleSystem>& particles : child->GetComponentsInChildren<ParticleSystem>())
        lstOrgData.Add(New<OrgParticleData>(particles));
}

void ModelFlickerw::FadeInModel() {
    if (const Ref<SceneObject> child = GetChild()) child->SetActive(true);
}

void ModelFlickerw::FadeOutModel() {
    if (const Ref<SceneObject> child = GetChild()) child->SetActive(false);
}

void ModelFlickerw::FadeCounter() {
    if (++FadeCount >= FadeMaxCount) FadeOutModel();
}

// An alpha of 0.25 gives a quarter of the material's colour and three quarters of what lies
// behind. Depth is not written, or the faded surface would cover things drawn behind it later.
void ModelFlickerw::SetMaterialFade(const Ref<Material>& material) {
    material->SetInt("_SrcBlend", kSourceAlpha);
    material->SetInt("_DstBlend", kOneMinusSourceAlpha);
    material->SetInt("_ZWrite", 0);
    material->SetQueue(DrawQueue::kTransparent);
}
