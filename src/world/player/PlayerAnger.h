#pragma once

#include "base/Log.h"
#include "base/Ref.h"

/// The own player's anger transformation.
class PlayerAnger final : public Object {
public:
    void ApplyPower() { Unbuilt("PlayerAnger::ApplyPower"); }
    void ClearPower() { Unbuilt("PlayerAnger::ClearPower"); }
};
