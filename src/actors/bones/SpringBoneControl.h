#pragma once

#include "base/Log.h"
#include "engine/scene/Component.h"

/// Lets some bone chains of a model swing.
class SpringBoneControl final : public Component {
public:
    bool is_On = false;

    void Init() { Unbuilt("SpringBoneControl::Init"); }
    void RemoveSpringBone() { Unbuilt("SpringBoneControl::RemoveSpringBone"); }
};
