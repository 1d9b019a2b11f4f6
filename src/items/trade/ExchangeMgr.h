#pragma once

#include "activities/pets/PetItem.h"
#include "base/List.h"
#include "base/Log.h"
#include "core/managers/ManagerBasic.h"
#include "data/TableHandler.h"
#include "items/Item.h"
#include "proto/TradeEnums.h"

/// A good on the player market.
struct REFLECTED CommodityItem final : Object {
    eCommodityStatus CommodityStatus = eCommodityStatus::Public;
    eCommodityType CommodityType = eCommodityType::PropItem;
    /// The good of a pet listing, or of an item listing.
    Ref<::PetItem> PetItem;
    Ref<Item> PropItem;
    int32_t CommodityId = 0;
    /// The currency of the price, as the market's records carry it.
    uint8_t eCurrencyType = 0;
    int32_t Currency = 0;
};

/// The own stall.
struct REFLECTED StallData final : Object {
    List<Ref<CommodityItem>> mCommodites;
};

/// The player market.
class ExchangeMgr final : public Manager<ExchangeMgr> {
public:
    /// None until the server has told it.
    Ref<StallData> CurStallData;

    void LoadCategoryDes(std::string_view, ByteView) { Unbuilt("ExchangeMgr::LoadCategoryDes"); }
    void LoadCommodityData(std::string_view, ByteView) { Unbuilt("ExchangeMgr::LoadCommodityData"); }
    void LoadCommodityBaseInfo(std::string_view, ByteView) { Unbuilt("ExchangeMgr::LoadCommodityBaseInfo"); }
    /// Asks for the own stall, whose answer is "Key_ExchangeQuerySelfCommodities".
    void C2SQuerySelfCommodities() { Unbuilt("ExchangeMgr::C2SQuerySelfCommodities"); }
    bool IsValuableCommodity(const Ref<CommodityItem>& /*commodity*/) const {
        Unbuilt("ExchangeMgr::IsValuableCommodity");
        return false;
    }
    /// The item's index packed, the pet's kind or the wing rune's id.
    uint64_t ToServerCommodityType(const Ref<CommodityItem>& /*commodity*/) const {
        Unbuilt("ExchangeMgr::ToServerCommodityType");
        return 0;
    }
};
