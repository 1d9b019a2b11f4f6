#pragma once

#include "engine/scene/Component.h"

/// The ear. Of several, the one activated last counts; with none, spatial sounds are heard from the origin.
class AudioListener final : public Component {
public:
    static Ref<AudioListener> Current();

private:
    void OnActivate() override;
    void OnDeactivate() override;
};
