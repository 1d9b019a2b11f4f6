#pragma once

#include "engine/scene/Transform.h"

/// Keeps particles that ignore the scale above them at their designed size, whatever the screen.
class ResetUIParticleSize final : public Component {
public:
    /// Resized once, when it is created.
    List<Ref<Transform>> particleSystems;

    /// For all such particles on and beneath `ts`, relative to their present size.
    static void resetUIParticleSize(const Ref<Transform>& ts, float scale);

private:
    void OnCreate() override;
};

/// The other way round: scales widgets, once, to match particles that were left as they are.
class ResetUIScaleToParticles final : public Component {
public:
    List<Ref<Transform>> Widgets;

private:
    void OnCreate() override;
};
