/*
 * Sends auction requests and mirrors the server's replies in memory. Goods are stored in dataMap_
 * by guid, while guidMap_ holds just the guids, by zone and kind, in the order the server listed
 * them, so a lookup by position goes through both maps. Replies enter at OnAuction, which picks a
 * handler by sub-id; a list reply refills one zone and kind and sets its tip bit before listeners
 * are told. Requests change no stored good, so a window has to wait for the broadcast that follows
 * the reply.
 */
#include "items/trade/AuctionManager.h"

#include "base/Log.h"
#include "core/GameUtils.h"
#include "core/Messenger.h"
#include "items/ItemEvents.h"
#include "net/DovNetAgent.h"
#include "net/Messages.h"
#include "net/ProtoFactory.h"
#include "proto/kprotocol.pb.h"

namespace {

namespace Event = MessengerKeyDefine;
using Command = KAUCTION_C2S_PROTOCOL;

// Used as a mask, not a count: it keeps the low five bits of the shift, which therefore stays
// within 0 to 31 for whatever kind is given. Kind 3 shifts by 2 and gives 4; kind 0 shifts by -1 &
// 31 = 31.
constexpr int32_t kTipBits = 31;

// Guards the index into RedTip_, so valid zones are 0 to 9.
bool IsZone(int32_t zoneType) { return zoneType >= 0 && zoneType < AuctionManager::kZoneCount; }

/// The kind's bit; kind 33 shares kind 1's, and kind 0 takes the top one.
int32_t TipBit(int32_t kindType) { return static_cast<int32_t>(1u << ((kindType - 1) & kTipBits)); }

// Ties a message type to the member that takes it. OnAuction is static, so the member is called on
// the singleton.
template <class Message, class Handler>
void Handle(ByteView body, Handler handler) {
    const auto message = ProtoFactory::Read<Message>(body);
    (AuctionManager::Instance().*handler)(*message);
}

}  // namespace

// Compares instead of subtracting, so distant times can't overflow the result. Show times 200 and
// 100 give -1, which puts the later one first.
int32_t AuctionGoodDataComparer::Compare(const Ref<AuctionGoodData>& x, const Ref<AuctionGoodData>& y) const {
    if (x->nShowTime != y->nShowTime) return x->nShowTime > y->nShowTime ? -1 : 1;
    if (x->nSellTime != y->nSellTime) return x->nSellTime > y->nSellTime ? -1 : 1;
    // Ids run upwards, unlike the two times: 7 against 9 gives 0 - 1 = -1. The result is 0 just
    // when both times and the id are equal.
    return (x->nGoodId > y->nGoodId) - (x->nGoodId < y->nGoodId);
}

// Built on the first call and shared by all later callers.
const Ref<AuctionGoodDataComparer>& AuctionGoodData::comparer() {
    static const Ref<AuctionGoodDataComparer> shared = New<AuctionGoodDataComparer>();
    return shared;
}

void AuctionManager::RequireGoodList(int32_t zoneType, int32_t goodType, int32_t wantCount) {
    AUCTION_PROTO_C2S_GETGOODLIST request;
    request.nZoneType = static_cast<uint8_t>(zoneType);
    request.nGoodType = static_cast<uint8_t>(goodType);
    request.wantCount = static_cast<uint8_t>(wantCount);
    DovNetAgent::Instance()->Send(request);
    // A zone without tips raises the tip event at once, without waiting for the reply. The zone
    // check has to come before the array is indexed.
    if (IsZone(zoneType) && RedTip_[zoneType] == 0) Messenger<>::Broadcast(Event::Key_AuctionGroupRedTip);
}

// The stored price stays as it is until OnCompetePriceResult brings the server's answer.
void AuctionManager::CompetePrice(const std::string& guid, int32_t addPrice) {
    if (guid.empty()) return;
    AUCTION_PROTO_C2S_COMPETEPRICE request;
    request.szGuid = guid;
    request.nPrice = addPrice;
    DovNetAgent::Instance()->Send(request);
}

void AuctionManager::OneTimePrice(const std::string& guid) {
    if (guid.empty()) return;
    AUCTION_PROTO_C2S_ONETIMEPRICE request;
    request.szGuid = guid;
    DovNetAgent::Instance()->Send(request);
}

void AuctionManager::OnAuction(ByteView body) {
    using Kprotocol::KAUCTION_PROTO_S2C_NEW;
    using Kprotocol::KAUCTION_PROTO_S2C_RESULT;
    using Kprotocol::KAUCTION_PROTO_S2C_SYNGOODLIST;
    // The sub-id leads the body and decides which message type the rest is parsed as. Ids without
    // a case are ignored.
    switch (TakeSubId<Command>(body)) {
        case Command::emKAUCTION_ApplyGoodList:
            return Handle<KAUCTION_PROTO_S2C_SYNGOODLIST>(body, &AuctionManager::OnAuctionGoodList);
        case Command::emKAUCTION_ApplyCompetePrice:
            return Handle<KAUCTION_PROTO_S2C_RESULT>(body, &AuctionManager::OnCompetePriceResult);
        case Command::emKAUCTION_ApplyOneTimePrice:
            return Handle<KAUCTION_PROTO_S2C_RESULT>(body, &AuctionManager::OnOneTimePriceResult);
        case Command::emKAUCTION_HaveNewGood:
            return Handle<KAUCTION_PROTO_S2C_NEW>(body, &AuctionManager::OnNewGoodNotify);
        default: break;
    }
}

void AuctionManager::OnAuctionGoodList(const Kprotocol::KAUCTION_PROTO_S2C_SYNGOODLIST& msg) {
    Log::Info("there are {0} goods", msg.anitem_size());
    const auto zoneType = static_cast<int32_t>(msg.zone_type());
    const auto kindType = static_cast<int32_t>(msg.good_type());
    // Creates the entry even when the reply holds no goods, so that GetGoodList can tell an empty
    // list from one never received.
    List<std::string>& guids = guidMap_.GetOrAdd(zoneType).GetOrAdd(kindType);
    // The old goods must go before the new ones are stored: the loop below fills the same list,
    // and clearing later would drop the new entries. The list is emptied in place, so the
    // reference stays usable.
    ClearData(zoneType, kindType);
    for (const Kprotocol::KAUCTION_ITEM_PROTOCOL& entry : msg.anitem()) {
        const Ref<AuctionGoodData> good = New<AuctionGoodData>();
        good->nGoodId = entry.good_id();
        good->szGuid = entry.guid();
        good->nBeneficPrice = entry.benefic_price();
        good->nShowTime = entry.show_time();
        good->nSellTime = entry.sell_time();
        good->nCompetePrice = entry.compete_price();
        good->szCompetePlayer = entry.compete_player();
        good->byFlag = static_cast<uint8_t>(entry.flag());
        good->zoneType = zoneType;
        good->kindType = kindType;
        guids.Add(good->szGuid);
        dataMap_.Set(good->szGuid, good);
    }
    // An empty reply takes the tip away again.
    SetTipData(zoneType, kindType, msg.anitem_size() > 0);
    // Sent last, so that listeners who read the lists and tips find the new state.
    Messenger<int32_t, int32_t>::Broadcast(Event::Key_AuctionGoodList, zoneType, kindType);
}

void AuctionManager::OnCompetePriceResult(const Kprotocol::KAUCTION_PROTO_S2C_RESULT& msg) {
    const Ref<AuctionGoodData> good = dataMap_.GetOr(msg.guid());
    // A result for a good that is no longer held is dropped without an event.
    if (!good) return;
    good->nCompetePrice = msg.price();
    good->nBeneficPrice = msg.benefic_price();
    good->byFlag = static_cast<uint8_t>(msg.flag());
    Messenger<std::string>::Broadcast(Event::Key_AuctionCompeteResult, msg.guid());
}

void AuctionManager::OnOneTimePriceResult(const Kprotocol::KAUCTION_PROTO_S2C_RESULT& msg) {
    // This check is needed because ClearData looks the guid up and uses the good without testing
    // it.
    if (!dataMap_.Find(msg.guid())) return;
    ClearData(msg.guid());
    Messenger<std::string>::Broadcast(Event::Key_AuctionOneTimeResult, msg.guid());
}

void AuctionManager::ClearData(int32_t zoneType, int32_t kindType) {
    List<std::string>* guids = guidMap_.GetOrAdd(zoneType).Find(kindType);
    if (!guids) return;
    // The guids are the way to the goods of this list, so the goods are removed before the list is
    // emptied.
    for (const std::string& guid : *guids) dataMap_.Remove(guid);
    guids->Clear();
}

// The guid must be in dataMap_. The zone and kind stored on the good lead straight to its list,
// with no search through the others.
void AuctionManager::ClearData(const std::string& guid) {
    const Ref<AuctionGoodData> good = dataMap_[guid];
    if (auto* zone = guidMap_.Find(good->zoneType))
        if (List<std::string>* guids = zone->Find(good->kindType)) guids->Remove(guid);
}

void AuctionManager::SetTipData(int32_t zoneType, int32_t kindType, bool isRed) {
    if (!IsZone(zoneType)) {
        Log::Error("zoneType is out of range");
        return;
    }
    // Touches one bit and leaves the other kinds alone: with kinds 1 and 3 set the mask is 5, and
    // clearing kind 3 leaves 5 & ~4 = 1.
    if (isRed)
        RedTip_[zoneType] |= TipBit(kindType);
    else
        RedTip_[zoneType] &= ~TipBit(kindType);
}

// Looks up without adding entries, so asking for a zone or kind never makes it count as listed.
const List<std::string>* AuctionManager::ListOf(int32_t zoneType, int32_t kindType) const {
    const auto* zone = guidMap_.Find(zoneType);
    return zone ? zone->Find(kindType) : nullptr;
}

std::optional<List<Ref<AuctionGoodData>>> AuctionManager::GetGoodList(int32_t zoneType, int32_t goodType) const {
    const List<std::string>* guids = ListOf(zoneType, goodType);
    if (!guids) return std::nullopt;
    const int64_t now = GameUtils::GetTime();
    List<Ref<AuctionGoodData>> goods;
    // Ended goods are skipped but stay stored. At time 100 a good that sells until 101 is
    // returned, and one that sells until 100 is not.
    for (const std::string& guid : *guids)
        if (const Ref<AuctionGoodData> good = dataMap_.GetOr(guid); good && good->nSellTime > now) goods.Add(good);
    return goods;
}

Ref<AuctionGoodData> AuctionManager::GetItem(const std::string& guid) const {
    return guid.empty() ? nullptr : dataMap_.GetOr(guid);
}

// The index counts places in the stored list, ended goods included. Once a good has ended, it need
// not match a place in the result of GetGoodList.
Ref<AuctionGoodData> AuctionManager::GetItem(int32_t zoneType, int32_t kindType, int32_t index) const {
    const List<std::string>* guids = ListOf(zoneType, kindType);
    if (!guids || index < 0 || index >= guids->Count()) return nullptr;
    const Ref<AuctionGoodData> good = dataMap_.GetOr((*guids)[index]);
    return good && good->nSellTime >= GameUtils::GetTime() ? good : nullptr;
}

bool AuctionManager::GetButtonTip(int32_t zoneType, int32_t kindType) const {
    if (!IsZone(zoneType)) {
        Log::Error("zoneType is out of range");
        return false;
    }
    return (RedTip_[zoneType] & TipBit(kindType)) != 0;
}

// True when at least one kind of the zone has its bit set.
bool AuctionManager::GetGroupTip(int32_t zoneType) const {
    if (!IsZone(zoneType)) {
        Log::Error("zoneType is out of range");
        return false;
    }
    // The mask is tested for any bit, so that a tip on kind 32, the sign bit, counts too.
    return RedTip_[zoneType] != 0;
}

bool AuctionManager::GetAuctionSystemTip() const {
    for (const int32_t mask : RedTip_)
        if (mask != 0) return true;
    return false;
}

// Lists, goods and tips go together, since the guids in the lists are of use only with the goods
// they name.
void AuctionManager::OnLogout() {
    Manager<AuctionManager>::OnLogout();
    guidMap_.Clear();
    dataMap_.Clear();
    RedTip_.fill(0);
}
