#pragma once

#include <optional>

#include "base/Dictionary.h"
#include "base/List.h"
#include "base/Marks.h"
#include "core/managers/ManagerBasic.h"

class ShopWareSettingData;

namespace Kprotocol {
class KPROTO_IBSHOP_S2C_SYNWARELIST;
}

/// What the server last said of one ware.
class REFLECTED ShopWareServerData final : public Object {
public:
    int32_t WareId = 0;
    /// The price asked now.
    int32_t ServerPrice = 0;
    int32_t PersonalLeftCount = 0;
    int32_t PersonalMaxCount = 0;
    int32_t ServerLeftCount = 0;
    /// When the ware leaves sale, as the server counts time.
    int64_t TimeOfSellClosed = 0;

    /// The ware's catalogue row; empty when the catalogue lacks it.
    Ref<ShopWareSettingData> SettingData() const;
    /// A whole-price discount that the player may take now, which the mall's button marks.
    bool ShowFreeRed() const;
};

/// The live state of the item mall's wares, the order of each page's wares, and the wares that earn the free-ware
/// tip, kept from the server's list replies.
class REFLECTED IBShopServerDataMgr final : public Manager<IBShopServerDataMgr> {
public:
    /// Requests for a tip's page ask for this many wares.
    static constexpr uint8_t kRedTipWantCount = 128;

    /// The wares that earn the free-ware tip now.
    Dictionary<int32_t, Ref<ShopWareServerData>> ShowRedWareDataDict;

    bool InitMgr() override;
    void UnInitMgr() override;
    /// What the server said belongs to the role that leaves.
    void OnLogout() override;

    /// Empty when the server has not reported the ware.
    Ref<ShopWareServerData> GetWareDataById(int32_t wareId) const;
    /// The page's ware ids in the mall's order; none when the server has not reported that page.
    std::optional<List<int32_t>> GetWareDataList(int32_t zoneType, int32_t wareType) const;
    void RequestWareItemsData(int32_t zoneType, int32_t wareType, int32_t pageCnt);
    /// Throws `ArgumentError` "Param Error", sending nothing, for a count below 1 or above what a request carries.
    void BuyWareItem(int32_t wareId, int32_t wareCount, int32_t currencyType);
    /// Asks for the page of every wholly discounted ware that the player may see, so that its tip can be known.
    void RequestRedTip();

    /// Higher recommendation, then higher weight, then lower id; a ware that the catalogue lacks goes after every ware
    /// that it has, by id.
    static void SortWareId(List<int32_t>& wareIds);

private:
    void OnGetWareItemsData(const Kprotocol::KPROTO_IBSHOP_S2C_SYNWARELIST* syncWareList);
    static bool CheckWareDataDropped(const List<int32_t>* stored, const List<int32_t>& received);

    Dictionary<int32_t, Ref<ShopWareServerData>> _mWareDataDict;
    Dictionary<int32_t, Dictionary<int32_t, List<int32_t>>> _mPageDataDict;
};
