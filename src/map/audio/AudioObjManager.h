#pragma once

#include "assets/SoleComponent.h"
#include "base/Log.h"

/// The pool of sound sources, and the mixer.
class AudioObjManager final : public SoleComponent<AudioObjManager> {
private:
    void OnStart() override { Unbuilt("AudioObjManager"); }
};
