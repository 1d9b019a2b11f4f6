/*
 * Keeps the server's latest word on the mall's wares and tells listeners when it arrives. Requests
 * leave through IBShopManager, and their answers come back through the list broadcast that InitMgr
 * subscribes to. Each answer updates the ware records, the free-ware tips and the page's order, in
 * that sequence, before listeners are told. Sorting and tips look up catalogue rows in
 * IBShopSettingDataMgr by ware id, so the tables should be loaded before the first answer.
 */
#include "items/trade/IBShopServerDataMgr.h"

#include "base/Errors.h"
#include "core/Messenger.h"
#include "items/ItemEvents.h"
#include "items/trade/IBShopManager.h"
#include "items/trade/IBShopSettingDataMgr.h"
#include "proto/kprotocol.pb.h"
#include "world/player/Player.h"

namespace K = Kprotocol;

namespace {

using ListEvent = Messenger<const K::KPROTO_IBSHOP_S2C_SYNWARELIST*>;

constexpr int32_t kFreeWareRecommend = 4;
/// A personal limit of this refresh kind leaves the counting to the server's limit.
constexpr int32_t kServerCountedRefresh = 1;
constexpr int32_t kNoServerLimit = -1;

/// Watched for the free-ware tip: the whole price is discounted, and the player may see it.
bool IsShownFreeWare(const ShopWareSettingData& ware) {
    // Exact float equality works here because both sides start as whole numbers converted the same
    // way: a price of 300 with a discount of 300 matches, 299 does not. A ware without a discount
    // holds -1 and so matches no price of 0 or more.
    return ware.Recommend == kFreeWareRecommend && ware.DisCountValue == static_cast<float>(ware.OrgPrice) &&
           ware.CanShow();
}

}  // namespace

// ---- One ware

Ref<ShopWareSettingData> ShopWareServerData::SettingData() const {
    return IBShopSettingDataMgr::Instance().GetWareDataById(WareId);
}

bool ShopWareServerData::ShowFreeRed() const {
    // A ware that the catalogue lacks can't earn the tip, as its price, VIP level and limits are
    // unknown.
    const Ref<ShopWareSettingData> setting = SettingData();
    if (!setting || !IsShownFreeWare(*setting)) return false;
    if (Player::me()->curVipLevel() < setting->NeedVipLvl) return false;
    // With refresh kind 1 the personal count is not looked at: a ServerRefreshType of -1 is
    // enough, otherwise ServerLeftCount must be above 0. With any other kind only
    // PersonalLeftCount decides.
    if (setting->PersonalRefreshType == kServerCountedRefresh)
        return setting->ServerRefreshType == kNoServerLimit || ServerLeftCount > 0;
    return PersonalLeftCount > 0;
}

// ---- The manager

bool IBShopServerDataMgr::InitMgr() {
    ListEvent::AddListener(MessengerKeyDefine::Key_IBShop_SYNWARELIST,
                           {this, &IBShopServerDataMgr::OnGetWareItemsData});
    return true;
}

void IBShopServerDataMgr::UnInitMgr() {
    // The key, object and method must match those given in InitMgr, or the listener would stay
    // registered.
    ListEvent::RemoveListener(MessengerKeyDefine::Key_IBShop_SYNWARELIST,
                              {this, &IBShopServerDataMgr::OnGetWareItemsData});
}

void IBShopServerDataMgr::OnLogout() {
    // The tip dictionary refers to the same records as _mWareDataDict, so all three are cleared
    // together; otherwise the next role would see tips and pages of the last one.
    _mWareDataDict.Clear();
    _mPageDataDict.Clear();
    ShowRedWareDataDict.Clear();
}

Ref<ShopWareServerData> IBShopServerDataMgr::GetWareDataById(int32_t wareId) const {
    return _mWareDataDict.GetOr(wareId);
}

std::optional<List<int32_t>> IBShopServerDataMgr::GetWareDataList(int32_t zoneType, int32_t wareType) const {
    const Dictionary<int32_t, List<int32_t>>* zone = _mPageDataDict.Find(zoneType);
    const List<int32_t>* page = zone ? zone->Find(wareType) : nullptr;
    // A page that the server reported as empty gives an empty list, which callers can tell from a
    // page it never reported.
    if (!page) return std::nullopt;
    return *page;
}

void IBShopServerDataMgr::RequestWareItemsData(int32_t zoneType, int32_t wareType, int32_t pageCnt) {
    // pageCnt is the number of wares wanted, not a number of pages. It travels as a byte, and the
    // first id and page number are always 0 here.
    IBShopManager::ApplyWareList(zoneType, wareType, 0, 0, pageCnt);
}

void IBShopServerDataMgr::BuyWareItem(int32_t wareId, int32_t wareCount, int32_t currencyType) {
    // The check is needed besides the one in ApplyBuy, which would let a count of 0 through and
    // answer 65536 with a CastError instead.
    if (wareCount <= 0 || wareCount > UINT16_MAX) throw ArgumentError("Param Error");
    IBShopManager::ApplyBuy(wareId, wareCount, currencyType);
}

void IBShopServerDataMgr::RequestRedTip() {
    // This only sends requests. The tips change later, when OnGetWareItemsData handles each answer
    // and judges its wares anew.
    for (const auto& [id, ware] : IBShopSettingDataMgr::Instance().GetWareListData())
        if (IsShownFreeWare(*ware)) RequestWareItemsData(ware->ZoneType, ware->WareType, kRedTipWantCount);
}

void IBShopServerDataMgr::SortWareId(List<int32_t>& wareIds) {
    const IBShopSettingDataMgr& catalogue = IBShopSettingDataMgr::Instance();
    // Returns whether x goes before y. Say ware 9 has recommendation 4 and weight 3, ware 7 has 4
    // and 1, ware 5 has 0 and 9, and ware 3 is unknown: the order is 9, 7, 5, 3. The closing id
    // comparison leaves no ties between different wares, so the result doesn't depend on the order
    // the server sent.
    wareIds.Sort([&](int32_t x, int32_t y) {
        const Ref<ShopWareSettingData> left = catalogue.GetWareDataById(x);
        const Ref<ShopWareSettingData> right = catalogue.GetWareDataById(y);
        if (!left || !right) {
            // Known wares first; among the unknown, by id.
            if (left || right) return static_cast<bool>(left);
            return x < y;
        }
        if (left->Recommend != right->Recommend) return left->Recommend > right->Recommend;
        if (left->WeightValue != right->WeightValue) return left->WeightValue > right->WeightValue;
        return x < y;
    });
}

bool IBShopServerDataMgr::CheckWareDataDropped(const List<int32_t>* stored, const List<int32_t>& received) {
    // Equal counts are settled first, so that the loop can index both lists with one counter.
    // Order matters too: 5, 7 against 7, 5 counts as a change.
    if (!stored || stored->Count() != received.Count()) return true;
    for (int32_t index = 0; index < received.Count(); ++index)
        if ((*stored)[index] != received[index]) return true;
    return false;
}

void IBShopServerDataMgr::OnGetWareItemsData(const K::KPROTO_IBSHOP_S2C_SYNWARELIST* syncWareList) {
    const K::KPROTO_IBSHOP_S2C_SYNWARELIST& list = *syncWareList;
    // Refers to the page's list inside _mPageDataDict, created empty when the page is new. The
    // loop below changes other dictionaries only, so the reference holds until the list is
    // replaced.
    List<int32_t>& stored = _mPageDataDict.GetOrAdd(list.zone_type()).GetOrAdd(list.ware_type());
    List<int32_t> received;
    // The announced count is held between 0 and the number of wares present: 20 announced with 12
    // present reads 12, and -1 reads none.
    const int32_t count = std::min(std::max(list.count(), 0), list.an_wares_size());
    for (int32_t index = 0; index < count; ++index) {
        const K::KIB_WARE_PROTOCOL& wire = At(list.an_wares(), index);
        Ref<ShopWareServerData>& ware = _mWareDataDict.GetOrAdd(wire.ware_id());
        // A known ware keeps its record and is updated in place, so whoever holds a reference to
        // it sees the new values.
        if (!ware) ware = New<ShopWareServerData>();
        ware->WareId = wire.ware_id();
        ware->ServerPrice = wire.cur_price();
        ware->PersonalLeftCount = wire.personal_left_count();
        ware->PersonalMaxCount = wire.personal_max_count();
        ware->ServerLeftCount = wire.left_count();
        ware->TimeOfSellClosed = wire.time_sale_close();
        received.Add(ware->WareId);
        // Must follow the assignments above, since the tip is judged from the counts just
        // received. Removing the ware otherwise takes back a tip that no longer holds.
        if (ware->ShowFreeRed())
            ShowRedWareDataDict.Set(ware->WareId, ware);
        else
            ShowRedWareDataDict.Remove(ware->WareId);
    }
    // The stored list was sorted by the same rule, so sorting before comparing keeps a mere
    // difference in sending order from counting as a change.
    SortWareId(received);
    // This broadcast is for a change in which wares the page has or in their order. An empty
    // answer for a new page equals the list just created and sends only the broadcast below.
    if (CheckWareDataDropped(&stored, received)) {
        stored = std::move(received);
        Messenger<>::Broadcast(MessengerKeyDefine::IBShopMsg_GetWareItemData);
    }
    // Goes out for every answer, because prices and remaining counts can change while the page's
    // ids stay the same.
    Messenger<>::Broadcast(MessengerKeyDefine::IBShopMsg_OnGetServerWareData);
}
