#pragma once

#include "app/ManagerBasic.h"
#include "base/Log.h"
#include "data/TableHandler.h"

/// The table of entity controllers.
class NpcCtrlManager final : public Manager<NpcCtrlManager> {
public:
    void OnLoadConfig(std::string_view, ByteView) { Unbuilt("NpcCtrlManager::OnLoadConfig"); }
};
