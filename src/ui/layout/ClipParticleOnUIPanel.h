#pragma once

#include "base/Log.h"
#include "engine/scene/Component.h"

/// Clips the effects beneath it to their panel.
class ClipParticleOnUIPanel final : public Component {
public:
    void ReClip() { Unbuilt("ClipParticleOnUIPanel::ReClip"); }

private:
    void OnStart() override { ReClip(); }
};
