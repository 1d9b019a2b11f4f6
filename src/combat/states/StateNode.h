#pragma once

#include "base/List.h"
#include "core/values/MagicAttrib.h"

/// An effect that shows a state on an entity. Times count logic ticks.
struct REFLECTED StateGraphicsNode : Object {
    int32_t stateGraphics = 0;
    int32_t statePriority = 0;
    bool isPassive = false;  // never runs out
    int32_t leftTime = 0;
    int32_t totalTime = 0;
    int32_t stateType = 0;
    int32_t superPoseCnt = 0;
};

/// A skill's state on an entity, with the attributes that it applied.
struct REFLECTED StateNode final : StateGraphicsNode {
    int32_t skillId = 0;
    int32_t skillLevel = 0;
    int32_t launcher = 0;
    int32_t stateOverSkillId = 0;
    float trueTime = 0;
    List<MagicAttrib> stateMagic;
};
