#pragma once

#include "lua/LuaValues.h"

/// The scripts' menu of what can be done with another player: the global "InteractBtnManager".
class IInteractBtnManager final : public LuaInterface {
public:
    void PushInteractInfo(const Ref<LuaTable>& info) const { Call(__func__, info); }
};
