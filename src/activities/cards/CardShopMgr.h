#pragma once

#include "base/List.h"
#include "base/Marks.h"
#include "core/managers/ManagerBasic.h"
#include "core/values/CostData.h"

class Item;
class LuaTable;

namespace Card {

/// One good of the card shop.
class REFLECTED CardShopItemData final : public Object {
public:
    /// Its slot in the shop.
    int32_t GoodIndex = 0;
    int32_t GoodId = 0;
    /// For display; none when the template cannot be made.
    Ref<Item> CurItem;
    eCurrencyType WayOneCurType{};
    int32_t WayOneNum = 0;
    eCurrencyType WayTwoCurType{};
    int32_t WayTwoNum = 0;
    bool IsRare = false;
    bool IsSelled = false;
    int32_t CardId = 0;
};

/// The goods of the card shop as the server last sent them, the price of a manual refresh and the time of the next
/// automatic one. The shop window's scripts hand the server's replies over and make the requests.
class REFLECTED CardShopMgr final : public Manager<CardShopMgr> {
public:
    /// -1 for none.
    eCurrencyType RefreshCurType = static_cast<eCurrencyType>(-1);
    /// -1 when the server marks the refresh as unavailable.
    int32_t RefreshCurNum = 0;
    int32_t RefreshCount = 0;
    /// Server time in seconds; 0 when the shop names no refresh time.
    int32_t NextRefreshTime = 0;

    const List<Ref<CardShopItemData>>& ShopItemList() const { return mShopItemDatas; }

    /// Replaces everything from the server's reply, and has the window redraw it all.
    void SetData(const Ref<LuaTable>& reply);
    /// The outcome of buying the good in slot `goodIndex`: 1 bought, -1 or -2 the first or second way to pay fell
    /// short.
    void GoodSellPro(int32_t goodIndex, int32_t goodId, int32_t state);

    void OnLogout() override;

private:
    static Ref<CardShopItemData> ReadGood(const LuaTable& entry);
    void ReadRefreshPrice(const Ref<LuaTable>& price);
    /// `times` are times of day written HHMM.
    static int32_t NextRefreshAfter(int64_t now, const LuaTable& times);

    List<Ref<CardShopItemData>> mShopItemDatas;
};

}  // namespace Card
