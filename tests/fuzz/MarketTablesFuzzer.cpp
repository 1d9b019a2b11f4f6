#include <stdexcept>

#include "fuzz/Fuzzer.h"
#include "items/trade/ExchangeMgr.h"

namespace {

/// The input is read as each of the market's tables, in the order in which they load, and the market windows'
/// questions are then asked of what was read.
void Feed(ByteView input) {
    const Ref<ExchangeMgr> market = New<ExchangeMgr>();
    const std::pair<std::string_view, void (ExchangeMgr::*)(std::string_view, ByteView)> kLoaders[] = {
        {"exchangecategorydes", &ExchangeMgr::LoadCategoryDes},
        {"commodities", &ExchangeMgr::LoadCommodityData},
        {"exchangebasedefine", &ExchangeMgr::LoadCommodityBaseInfo},
    };
    for (const auto& [table, load] : kLoaders) {
        try {
            (*market.*load)(table, input);
        } catch (const Error&) {
            // The next table is still worth reading.
        }
    }
    // A sub-category is asked for under a main category that lists it, or under its own id when that is a main one.
    for (const int32_t mainId : market->GetBuyCustomMainTypeList()) {
        for (const int32_t subId : market->GetBuyCustomSubTypeList(mainId).value_or(List<int32_t>())) {
            const int32_t asked = market->GetBuyMainTypeId(eExchangeBuyType::Custom, subId);
            if (asked != subId && !market->GetBuyCustomSubTypeList(asked).value_or(List<int32_t>()).Contains(subId))
                throw std::logic_error("A sub-category belongs to no main category");
        }
    }
    for (const Ref<ExchangeCommodityData>& goods : market->AllExchangeCommodityData()) {
        static_cast<void>(market->GetCategoryInfo(goods));
        if (goods->mType != eCommodityType::PropItem) continue;
        // Every template that the catalogue keeps can be named to the server and found again by that name.
        const uint64_t type = market->ToServerCommodityType(goods);
        if (goods->mItemIndex.nGenre > 0 && !market->GetCommodityData(type))
            throw std::logic_error("A listed template is not found by its server type");
    }
}

const Fuzzer kFuzzer("MarketTables", Feed);

}  // namespace
