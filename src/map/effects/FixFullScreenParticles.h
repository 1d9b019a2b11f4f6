#pragma once

#include "engine/render/renderers/ParticleSystem.h"

/// Fits particles that were laid out for the design's screen to the real one, once.
class FixFullScreenParticles final : public Component {
public:
    enum class eFixType : int32_t { TransformScale, TransformPositionX, TransformPositionY, ShapeScale };

    struct FixParticleData {
        eFixType FixType = eFixType::TransformScale;
        Ref<ParticleSystem> Particle;
    };

    List<FixParticleData> FixArray;

    void FixParticle(const FixParticleData& particleData) const;

private:
    void OnCreate() override;

    float mUIFullWidth = 0;
    float mUIFullHeight = 0;
};
