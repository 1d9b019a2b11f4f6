#pragma once

#include "base/Log.h"
#include "base/Ref.h"
#include "proto/WorldEnums.h"

class Npc;

/// Stuns, freezes, knock-backs and the like.
class SpecialState {
public:
    static void OnReceiveState(const Ref<Npc>&, NPC_STATE, int32_t /*time*/, int32_t /*param*/, int32_t /*x*/,
                               int32_t /*y*/, uint32_t /*launcherId*/) {
        Unbuilt("SpecialState::OnReceiveState");
    }
};
