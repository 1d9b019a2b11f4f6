#pragma once

#include "app/ManagerBasic.h"
#include "base/Log.h"
#include "data/TableHandler.h"

/// The item mall's tables.
class IBShopSettingDataMgr final : public Manager<IBShopSettingDataMgr> {
public:
    void OnLoadConfig(std::string_view, ByteView) { Unbuilt("IBShopSettingDataMgr::OnLoadConfig"); }
};
