/*
 * Turns the server's script tables into the list of goods, the refresh price and the next refresh
 * time, and tells the window what to redraw. SetData rebuilds all of it and broadcasts -1, while
 * GoodSellPro looks up one good in that list, marks it as sold and broadcasts its position. When
 * the player could not pay, GoodSellPro shows a screen tip instead and changes nothing.
 */
#include "activities/cards/CardShopMgr.h"

#include <algorithm>

#include "activities/ActivityEvents.h"
#include "base/DateTime.h"
#include "base/Format.h"
#include "core/Messenger.h"
#include "core/ServerTime.h"
#include "core/Utils.h"
#include "data/StringsMgr.h"
#include "items/Item.h"
#include "items/UIHelperItems.h"
#include "items/tables/ItemTemplates.h"
#include "lua/LuaValues.h"
#include "ui/UIHelper.h"
#include "ui/UIManager.h"

namespace Card {

namespace {

constexpr int32_t kRefreshUnavailable = -2;
constexpr int32_t kBought = 1;
constexpr int32_t kFirstWayShort = -1;
constexpr int32_t kSecondWayShort = -2;
constexpr int32_t kRareMark = 1;
constexpr int32_t kSoldMark = 2;

/// Redraws everything, or with a position the one good there.
void Refreshed(int32_t position) {
    Messenger<int32_t>::Broadcast(MessengerKeyDefine::Key_CardShopDataRefresh, position);
}

void TellShort(eCurrencyType currency) {
    UIManager::PushScreenTip(StringsMgr::Get("EC_NotEnough", UIHelper::GetMoneyName(currency)));
}

}  // namespace

void CardShopMgr::SetData(const Ref<LuaTable>& reply) {
    // The list is emptied before the goods table is looked up, so a reply without "tbGoods" leaves
    // an empty shop rather than the previous goods.
    mShopItemDatas.Clear();
    if (const Ref<LuaTable> goods = reply->Get<LuaTable>("tbGoods"))
        for (const Any& key : goods->Keys()) mShopItemDatas.Add(ReadGood(*goods->Get<LuaTable>(key)));
    RefreshCount = reply->Get<int32_t>("nRt");
    ReadRefreshPrice(reply->Get<LuaTable>("tbCn"));
    NextRefreshTime = 0;
    if (const Ref<LuaTable> times = reply->Get<LuaTable>("tbNt"))
        NextRefreshTime = NextRefreshAfter(ServerTime::GetCurTime(), *times);
    // Comes last, so that a window reading the manager on this message finds the list, price and
    // time of the same reply.
    Refreshed(-1);
}

Ref<CardShopItemData> CardShopMgr::ReadGood(const LuaTable& entry) {
    const Ref<CardShopItemData> good = New<CardShopItemData>();
    good->GoodIndex = entry.Get<int32_t>(1);
    good->GoodId = entry.Get<int32_t>(2);
    if (const Ref<LuaTable> item = entry.Get<LuaTable>(3)) {
        const ItemIndex index = ItemIndex::CreateNew(item->Get<int32_t>(1), item->Get<int32_t>(2),
                                                     item->Get<int32_t>(3), item->Get<int32_t>(4));
        good->CurItem = Item::CreateItem(index);
        if (good->CurItem) good->CurItem->count = static_cast<uint16_t>(item->Get<int64_t>(5));
    }
    good->WayOneCurType = static_cast<eCurrencyType>(entry.Get<int32_t>(4));
    good->WayOneNum = entry.Get<int32_t>(5);
    good->CardId = entry.Get<int32_t>(6);
    // The template names the card it gives; the reply's own id serves goods whose template is not known here.
    if (good->CurItem) good->CardId = good->CurItem->GetExtParam(0);
    good->IsRare = entry.Get<int32_t>(7) == kRareMark;
    good->IsSelled = entry.Get<int32_t>(8) == kSoldMark;
    return good;
}

void CardShopMgr::ReadRefreshPrice(const Ref<LuaTable>& price) {
    if (!price) {
        RefreshCurType = static_cast<eCurrencyType>(-1);
        RefreshCurNum = 0;
        return;
    }
    const int32_t currency = price->Get<int32_t>(1);
    const int32_t amount = price->Get<int32_t>(2);
    // Anything below -1 becomes -1, the mark for no currency.
    RefreshCurType = static_cast<eCurrencyType>(std::max(currency, -1));
    // Only -2 means unavailable and is kept as -1; other negative amounts count as free. So -2
    // gives -1, -5 gives 0 and 30 stays 30.
    RefreshCurNum = amount == kRefreshUnavailable ? -1 : std::max(amount, 0);
}

int32_t CardShopMgr::NextRefreshAfter(int64_t now, const LuaTable& times) {
    // Seconds since local midnight: the time zone in hours is added before the day is cut off.
    // With zone 8 and `now` at 0 this is 28800, which is 08:00.
    const int64_t day = (Utils::TimeZone * kSecondsPerHour + now) % kSecondsPerDay;
    const int32_t count = times.Length();
    if (count < 1) return 0;
    int64_t earliest = kSecondsPerDay;
    for (int32_t k = 1; k <= count; ++k) {
        const int64_t entry = times.Get<int32_t>(k);
        // Splits HHMM by 100: 1230 gives 12 hours and 30 minutes, 45000 seconds into the day.
        const int64_t time = entry / 100 * kSecondsPerHour + entry % 100 * kSecondsPerMinute;
        earliest = std::min(earliest, time);
        // The first time still ahead today wins, even when a later entry is nearer.
        if (time >= day) return static_cast<int32_t>(now + (time - day));
    }
    // Every listed time has passed: the earliest of them tomorrow, midnight included.
    return static_cast<int32_t>(now + (kSecondsPerDay - day) + earliest);
}

void CardShopMgr::GoodSellPro(int32_t goodIndex, int32_t goodId, int32_t state) {
    for (int32_t position = 0; position < mShopItemDatas.Count(); ++position) {
        CardShopItemData& good = *mShopItemDatas[position];
        // Slot and good must both match, so an answer about a good that has since left its slot
        // changes nothing.
        if (good.GoodIndex != goodIndex || good.GoodId != goodId) continue;
        if (state == kBought) {
            good.IsSelled = true;
            // Sends the index in the list, which need not equal GoodIndex.
            Refreshed(position);
        } else if (state == kFirstWayShort) {
            TellShort(good.WayOneCurType);
        } else if (state == kSecondWayShort) {
            TellShort(good.WayTwoCurType);
        }
        return;
    }
}

void CardShopMgr::OnLogout() {
    ManagerBasic::OnLogout();
    mShopItemDatas.Clear();
}

}  // namespace Card
