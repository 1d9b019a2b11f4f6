#pragma once

#include "app/ManagerBasic.h"
#include "base/Log.h"
#include "data/TableHandler.h"

/// The server's scene objects and drops.
class ObjManager final : public Manager<ObjManager> {
public:
    void OnLoadConfig(std::string_view, ByteView) { Unbuilt("ObjManager::OnLoadConfig"); }

    void RemoveAll() { Unbuilt("ObjManager::RemoveAll"); }
};
