// The input is one of the bag's, quick use's or the show data's tables, the first byte picking which; then every
// lookup of what it filled.

#include "fuzz/Fuzzer.h"
#include "items/bags/BagInfo.h"
#include "items/bags/BuyEnergyInfo.h"
#include "items/bags/DepotMgr.h"
#include "items/bags/QuicklyUseItemMgr.h"
#include "items/tables/ItemSetting.h"

namespace {

constexpr std::string_view kShowTables[] = {"itemshow", "warpitemshow", "wuhunitemshow", "transformitemtipsdata"};
constexpr int32_t kMostIds = 8;

/// Holders of their own for each input, since some tables add to what was read before.
struct Holders {
    Ref<BagInfo> bag = New<BagInfo>();
    Ref<DepotMgr> depot = New<DepotMgr>();
    Ref<QuicklyUseItemMgr> quickUse = New<QuicklyUseItemMgr>();
};

void Load(const Holders& holders, uint8_t choice, ByteView table) {
    switch (choice % 10) {
        case 0: holders.bag->OnLoadConfig("BagSort", table); break;
        case 1: holders.bag->OnLoadConfig("BagSelectKind", table); break;
        case 2: holders.bag->LoadDepotData("bagextend", table); break;
        case 3: holders.depot->LoadDepotTipsData("BagAndDepot", table); break;
        case 4: holders.quickUse->LoadQuickUseItemData("quickuseitemontips", table); break;
        case 5: {
            const BuyEnergyInfo prices(AsText(table));
            for (int32_t purchase = 0; purchase < prices.mBuyEnergyDiamond.Count(); ++purchase)
                (void)prices.GetDiamondCost(purchase);
            break;
        }
        default: ItemSetting::OnLoadConfig(kShowTables[choice % 10 - 6], table);
    }
}

void Look(const Holders& holders) {
    for (const auto& [count, cost] : holders.depot->DepotMgrTip) (void)holders.depot->GetResetData(count);
    for (int32_t id = -1; id < kMostIds; ++id) {
        const ItemIndex index{id, id, id, id};
        (void)holders.bag->GetFilterItemIndex(id);
        (void)holders.bag->GetResetData(id);
        (void)ItemSetting::GetOtherItemShowData(id);
        (void)ItemSetting::GetWrapItemShowData(id);
        (void)ItemSetting::GetWuhunItemShowData(id);
        (void)ItemSetting::GetTransformItemTipsData(index);
        ItemIndex offered;
        uint32_t itemId = 0;
        int32_t wait = 0;
        (void)holders.quickUse->GetFirstMaterials(index);
        (void)holders.quickUse->CanDisplayOnUI(index, offered);
        (void)holders.quickUse->CanDisplayOnUI(index, itemId, wait);
    }
}

void Feed(ByteView input) {
    if (input.empty()) return;
    const Holders holders;
    try {
        Load(holders, input[0], input.subspan(1));
    } catch (const Error&) {
        // A bad cell ends its table; what was read before stays.
    }
    Look(holders);
}

const Fuzzer kFuzzer("BagTables", Feed);

}  // namespace
