#pragma once

#include "app/ManagerBasic.h"
#include "base/Log.h"
#include "data/TableHandler.h"
#include "proto/WorldEnums.h"

class Npc;

/// What one special state does to an entity.
class SpecialState final : public Object {
public:
    static void OnEndState(const Ref<Npc>&, NPC_STATE) { Unbuilt("SpecialState::OnEndState"); }
    int32_t GetSpecialId() const {
        Unbuilt("SpecialState::GetSpecialId");
        return 0;
    }
};

/// The table of special states.
class SpecialStateMgr final : public Manager<SpecialStateMgr> {
public:
    void OnLoadConfig(std::string_view, ByteView) { Unbuilt("SpecialStateMgr::OnLoadConfig"); }

    Ref<SpecialState> GetState(NPC_STATE) {
        Unbuilt("SpecialStateMgr::GetState");
        return nullptr;
    }
};
