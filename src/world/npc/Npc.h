#pragma once

#include "base/Log.h"
#include "base/Math.h"
#include "base/Object.h"

/// The logic model of an entity in the world.
class Npc final : public Object {
public:
    Vector3 GetPosition() const {
        Unbuilt("Npc::GetPosition");
        return {};
    }
};
