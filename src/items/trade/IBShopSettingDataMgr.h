#pragma once

#include "base/Log.h"
#include "core/managers/ManagerBasic.h"
#include "data/TableHandler.h"

/// The item mall's tables.
class IBShopSettingDataMgr final : public Manager<IBShopSettingDataMgr> {
public:
    void OnLoadConfig(std::string_view, ByteView) { Unbuilt("IBShopSettingDataMgr::OnLoadConfig"); }
};
