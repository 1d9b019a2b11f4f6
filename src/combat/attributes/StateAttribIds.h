#pragma once

#include "base/Numbers.h"
#include "core/values/MagicAttribIds.h"
#include "proto/WorldEnums.h"

/// The attributes that each of the first 15 states has, in the order of their ids.
enum class StateAttrib : int32_t {
    Attack,
    ResistTime,
    ResistRate,
    AttackTime,
    AttackRate,
    ResistTimeRate,
    AttackTimeRate,
    Clear,
    Ignore,
    End
};

inline constexpr int32_t kIdsPerState = Underlying(StateAttrib::End) + 1;

constexpr MAGIC_ATTRIB StateAttribId(NPC_STATE state, StateAttrib kind) {
    return MAGIC_ATTRIB{Underlying(MAGIC_ATTRIB::magic_state_hurt) + kIdsPerState * Underlying(state) +
                        Underlying(kind)};
}
