#pragma once

#include "engine/render/renderers/ParticleSystem.h"

/// The saved state of one thing that a fade changes. A thing that has gone meanwhile is passed over.
class IOrgData : public Object {
public:
    virtual void RestoreData() = 0;
};

class OrgParticleData final : public IOrgData {
public:
    explicit OrgParticleData(const Ref<ParticleSystem>& particles)
        : OrgPs(particles), _maxParticles(particles->maxParticles), _startLifetime(particles->startLifetime) {}

    /// Lets the particles die out.
    void Hide();
    void RestoreData() override;

private:
    Ref<ParticleSystem> OrgPs;
    int32_t _maxParticles;
    Spread _startLifetime;
};

class OrgMatData final : public IOrgData {
public:
    explicit OrgMatData(const Ref<Material>& material);

    void RestoreData() override;

private:
    Ref<Material> OrgMat;
    int32_t _ZWrite;
    int32_t _SrcBlend;
    int32_t _DstBlend;
    int32_t _Queue;
};
