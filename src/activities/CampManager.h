#pragma once

#include "app/ManagerBasic.h"
#include "base/Log.h"
#include "data/TableHandler.h"

/// The camps and the relations between them.
class CampManager final : public Manager<CampManager> {
public:
    void OnLoadConfig(std::string_view, ByteView) { Unbuilt("CampManager::OnLoadConfig"); }
};
