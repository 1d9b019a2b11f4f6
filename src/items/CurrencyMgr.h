#pragma once

#include "base/Log.h"
#include "core/Singleton.h"
#include "data/TableHandler.h"
#include "items/CostData.h"

/// The currency table.
class CurrencyMgr final : public Singleton<CurrencyMgr> {
public:
    void OnLoadConfig(std::string_view, ByteView) { Unbuilt("CurrencyMgr::OnLoadConfig"); }

    std::string GetCurrencyName(eCurrencyType) const {
        Unbuilt("CurrencyMgr::GetCurrencyName");
        return "";
    }
    std::string GetCurrencySpriteName(eCurrencyType) const {
        Unbuilt("CurrencyMgr::GetCurrencySpriteName");
        return "";
    }
    std::string GetCurrencyLabelName(eCurrencyType) const {
        Unbuilt("CurrencyMgr::GetCurrencyLabelName");
        return "";
    }
    ItemIndex GetCurrencyItemIndex(eCurrencyType) const {
        Unbuilt("CurrencyMgr::GetCurrencyItemIndex");
        return {};
    }
    int32_t GetCurrencyGroupTaskId(eCurrencyType) const {
        Unbuilt("CurrencyMgr::GetCurrencyGroupTaskId");
        return 0;
    }
    eCurrencyType GetCurrencyType(int32_t /*groupTaskId*/) const {
        Unbuilt("CurrencyMgr::GetCurrencyType");
        return eCurrencyType::EC_UnKnown;
    }
};
