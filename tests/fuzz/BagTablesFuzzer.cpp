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

void Load(uint8_t choice, ByteView table) {
    const Ref<BagInfo> bag = New<BagInfo>();
    const Ref<DepotMgr> depot = New<DepotMgr>();
    QuicklyUseItemMgr& quickUse = QuicklyUseItemMgr::Instance();
    switch (choice % 10) {
        case 0: bag->OnLoadConfig("BagSort", table); break;
        case 1: bag->OnLoadConfig("BagSelectKind", table); break;
        case 2: bag->LoadDepotData("bagextend", table); break;
        case 3: depot->LoadDepotTipsData("BagAndDepot", table); break;
        case 4: quickUse.LoadQuickUseItemData("quickuseitemontips", table); break;
        case 5: BuyEnergyInfo(AsText(table)).GetDiamondCost(0); break;
        default: ItemSetting::OnLoadConfig(kShowTables[choice % 10 - 6], table);
    }
}

void Look() {
    const BagInfo& bag = BagInfo::Instance();
    for (int32_t id = -1; id < kMostIds; ++id) {
        (void)bag.GetFilterItemIndex(id);
        (void)bag.GetResetData(id);
        (void)ItemSetting::GetOtherItemShowData(id);
        (void)ItemSetting::GetWrapItemShowData(id);
        (void)ItemSetting::GetWuhunItemShowData(id);
        (void)ItemSetting::GetTransformItemTipsData({id, id, id, id});
        ItemIndex offered;
        (void)QuicklyUseItemMgr::Instance().GetFirstMaterials({id, id, id, id});
        (void)QuicklyUseItemMgr::Instance().CanDisplayOnUI({id, id, id, id}, offered);
    }
}

void Feed(ByteView input) {
    if (input.empty()) return;
    try {
        Load(input[0], input.subspan(1));
    } catch (const Error&) {
        // A bad cell ends its table; what was read before stays.
    }
    Look();
}

const Fuzzer kFuzzer("BagTables", Feed);

}  // namespace
