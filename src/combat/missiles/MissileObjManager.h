#pragma once

#include "assets/SoleComponent.h"
#include "base/Log.h"

/// The pool of the missiles' scene objects.
class MissileObjManager final : public SoleComponent<MissileObjManager> {
private:
    void OnStart() override { Unbuilt("MissileObjManager"); }
};
