#pragma once

#include "app/ManagerBasic.h"
#include "base/Log.h"
#include "data/TableHandler.h"

/// The effects that show an entity's states.
class StateEffectManager final : public Manager<StateEffectManager> {
public:
    void OnLoadConfig(std::string_view, ByteView) { Unbuilt("StateEffectManager::OnLoadConfig"); }
};
