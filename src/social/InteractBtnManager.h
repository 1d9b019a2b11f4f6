#pragma once

#include "lua/LuaValues.h"

class Npc;

/// The scripts' menu of what can be done with another player: the global "InteractBtnManager".
class IInteractBtnManager final : public LuaInterface {
public:
    void OpenNpcInteractUI(const Ref<Npc>& npc, int32_t interactCallUI) const;
    void PushInteractInfo(const Ref<LuaTable>& info) const { Call(__func__, info); }
};
