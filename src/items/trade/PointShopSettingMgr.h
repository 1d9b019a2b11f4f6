#pragma once

#include "base/Log.h"
#include "core/Singleton.h"
#include "data/TableHandler.h"

/// The point shop's tables.
class PointShopSettingMgr final : public Singleton<PointShopSettingMgr> {
public:
    void OnLoadConfig(std::string_view, ByteView) { Unbuilt("PointShopSettingMgr::OnLoadConfig"); }
};
