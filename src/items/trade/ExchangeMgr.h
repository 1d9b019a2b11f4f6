#pragma once

#include "base/Log.h"
#include "core/managers/ManagerBasic.h"
#include "data/TableHandler.h"

/// The player market.
class ExchangeMgr final : public Manager<ExchangeMgr> {
public:
    void LoadCategoryDes(std::string_view, ByteView) { Unbuilt("ExchangeMgr::LoadCategoryDes"); }
    void LoadCommodityData(std::string_view, ByteView) { Unbuilt("ExchangeMgr::LoadCommodityData"); }
    void LoadCommodityBaseInfo(std::string_view, ByteView) { Unbuilt("ExchangeMgr::LoadCommodityBaseInfo"); }
};
