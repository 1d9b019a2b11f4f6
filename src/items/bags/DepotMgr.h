#pragma once

#include "base/Log.h"
#include "core/Singleton.h"
#include "data/TableHandler.h"

/// The tables of the depot.
class DepotMgr final : public Singleton<DepotMgr> {
public:
    void LoadDepotTipsData(std::string_view, ByteView) { Unbuilt("DepotMgr::LoadDepotTipsData"); }
};
