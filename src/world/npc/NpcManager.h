#pragma once

#include "app/ManagerBasic.h"
#include "base/Log.h"
#include "data/TableHandler.h"

/// The registry of entities.
class NpcManager final : public Manager<NpcManager> {
public:
    void OnLoadConfig(std::string_view, ByteView) { Unbuilt("NpcManager::OnLoadConfig"); }

    void RemoveAll(bool /*removeMainPlayer*/) { Unbuilt("NpcManager::RemoveAll"); }
};
