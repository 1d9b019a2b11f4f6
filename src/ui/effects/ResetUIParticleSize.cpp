/*
 * Compares the scale of the interface's root with the one that particles are designed for, and
 * corrects sizes by the ratio. Particle systems are multiplied by it; ResetUIScaleToParticles
 * divides widgets by it instead. Both need the UIManager's root to exist and to have its scale
 * already.
 */
#include "ui/effects/ResetUIParticleSize.h"

#include "engine/render/renderers/ParticleSystem.h"
#include "ui/UIManager.h"

namespace {

/// How much larger the interface's root is than the one for which particles are made.
float RootGrowth() {
    constexpr float kDesignedRootScale = 0.0025f;
    // A root scale of 0.005 gives 2.
    return UIManager::Instance().Root->LocalScale().x / kDesignedRootScale;
}

void Grow(Transform& transform, float factor) { transform.SetLocalScale(transform.LocalScale() * factor); }

}  // namespace

// Calls add up: a factor of 2 applied twice makes the particles four times as large.
void ResetUIParticleSize::resetUIParticleSize(const Ref<Transform>& ts, float scale) {
    if (!ts) return;
    const float factor = RootGrowth() * scale;
    for (const Ref<ParticleSystem>& system : ts->Owner()->GetComponentsInChildren<ParticleSystem>(Hidden::Include)) {
        // Systems in other scaling modes are left as they are, since only Local ignores the scale
        // of the parents.
        if (system->scaling != ParticleSystem::Scaling::Local) continue;
        if (system->shape.kind == ParticleShape::Kind::Mesh && system->shape.mesh)
            Grow(*system->GetTransform(), factor);
        system->startSize = system->startSize.Scaled(factor);
    }
}

void ResetUIParticleSize::OnCreate() {
    // Empty entries are passed over by the called method.
    for (const Ref<Transform>& effect : particleSystems) resetUIParticleSize(effect, 1);
}

void ResetUIScaleToParticles::OnCreate() {
    for (const Ref<Transform>& widget : Widgets)
        if (widget) Grow(*widget, 1 / RootGrowth());
}
