#pragma once

#include "lua/LuaValues.h"
#include "world/npc/Npc.h"

/// The scripts' menu of what can be done with another player: the global "InteractBtnManager".
class IInteractBtnManager final : public LuaInterface {
public:
    void OpenNpcInteractUI(const Ref<Npc>& npc, int32_t interactCallUI) const { Call(__func__, npc, interactCallUI); }
    void PushInteractInfo(const Ref<LuaTable>& info) const { Call(__func__, info); }
};
