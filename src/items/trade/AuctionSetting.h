#pragma once

#include "base/Log.h"
#include "core/Singleton.h"
#include "data/TableHandler.h"

/// The auction tables.
class AuctionSetting final : public Singleton<AuctionSetting> {
public:
    void OnLoadConfig(std::string_view, ByteView) { Unbuilt("AuctionSetting::OnLoadConfig"); }
};
