#pragma once

#include "base/Log.h"
#include "core/Singleton.h"
#include "data/TableHandler.h"

/// The tables that sort and extend the bag.
class BagInfo final : public Singleton<BagInfo> {
public:
    void OnLoadConfig(std::string_view, ByteView) { Unbuilt("BagInfo::OnLoadConfig"); }
    void LoadDepotData(std::string_view, ByteView) { Unbuilt("BagInfo::LoadDepotData"); }
};
