#pragma once

#include "app/ManagerBasic.h"
#include "base/Log.h"
#include "data/TableHandler.h"

/// The table of special states.
class SpecialStateMgr final : public Manager<SpecialStateMgr> {
public:
    void OnLoadConfig(std::string_view, ByteView) { Unbuilt("SpecialStateMgr::OnLoadConfig"); }
};
