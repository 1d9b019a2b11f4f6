/*
 * Keeps the client's picture of the family warehouse in step with the server. Requests are wrapped
 * under their sub-id by Send and handed to DovNetAgent without touching the held pieces;
 * DispatchProto later routes the reply to its handler, which applies it. On success a handler
 * changes FamilyWareHouseItems first and broadcasts after, so listeners read the new state, while
 * several failures show a tip instead. The catalogue and the history take another path:
 * ApplyDonateRecord fills them from script tables and then broadcasts the same event as a list
 * reply.
 */
#include "social/family/warehouse/FamilyWareHouseMgr.h"

#include <unordered_map>

#include "base/Errors.h"
#include "base/Log.h"
#include "core/Messenger.h"
#include "items/Item.h"
#include "items/tables/ItemTemplates.h"
#include "lua/LuaScriptMgr.h"
#include "net/DovNetAgent.h"
#include "net/Messages.h"
#include "net/ProtoFactory.h"
#include "net/records/FamilyRecords.h"
#include "proto/SocialEnums.h"
#include "proto/kfamilywarehouseproto.pb.h"
#include "proto/kprotocol.pb.h"
#include "social/SocialEvents.h"
#include "social/family/warehouse/FamilyWareHouseProtoDispatcher.h"
#include "ui/UIManager.h"
#include "world/player/Player.h"

namespace K = Kprotocol;
namespace Event = MessengerKeyDefine;
using enum FamilyWarehouseProtoId;

namespace {

/// The list request carries one zero byte where a message would stand.
constexpr uint8_t kNoMessage[] = {0};

template <class Reply>
ProtoFactory::Lease<Reply> ReadReply(ByteView body) {
    return ProtoFactory::Read<Reply>(body);
}

/// Appends the pieces that the client has templates for, as far as the warehouse holds them; tells once that a reply
/// was cut.
void AppendPieces(List<Ref<Item>>& items, const auto& entries, bool& isCut) {
    for (const K::WareHouseData& entry : entries) {
        if (!entry.has_vinfo()) throw FormatError("A warehouse piece comes without its item.");
        // The count covers what the list already held, so donations appended after a list reply
        // share its limit of 16,383. With 16,382 pieces held, one more fits and the second is cut.
        // Entries skipped for want of a template do not count.
        if (items.Count() >= FamilyWareHouseMgr::kMostPieces) {
            if (!std::exchange(isCut, true))
                Log::Warning("The family warehouse holds {0} pieces, and more were left out",
                             FamilyWareHouseMgr::kMostPieces);
            return;
        }
        const Ref<Item> item = Item::CreateItem(entry.vinfo());
        if (!item) continue;
        // The commodity id replaces the item's own id, as the same 32 bits: -1 becomes 4294967295.
        // RemoveItem and RemoveFirstOfEach cast in the same way and ExChangeItem casts back, so
        // these casts must stay matched.
        item->id = static_cast<uint32_t>(entry.commodityid());
        items.Add(item);
    }
}

/// Removes, for each id listed, the first piece of that id that is left: the same as removing them one at a time, in
/// one walk of the list.
void RemoveFirstOfEach(List<Ref<Item>>& items, const auto& ids) {
    // Counts how often each id is listed. Ids 7, 7, 9 give two for 7 and one for 9, so a list of
    // 7, 9, 7, 7 keeps just its last 7.
    std::unordered_map<uint32_t, int32_t> wanted;
    for (const int32_t id : ids) ++wanted[static_cast<uint32_t>(id)];
    items.RemoveAll([&](const Ref<Item>& item) {
        const auto found = wanted.find(item->id);
        // The count drops on a refusal too; from then on it is below zero and keeps the later
        // pieces. The predicate changes its own state, so it relies on one call per item, front to
        // back.
        return found != wanted.end() && found->second-- > 0;
    });
}

/// A script number cut to an integer; one beyond the integers' range is no count or cost.
int32_t Integer(const LuaTable& table, int32_t index) {
    // One past the largest int32_t, and exact as a double. The cast cuts toward zero, so the open
    // bounds lie one beyond the type's own: 2147483647.9 gives 2147483647, -2147483648.5 gives
    // -2147483648, and 2147483648 throws.
    constexpr double kBeyond = 2147483648.0;
    const double number = table.Get<double>(index);
    // The range is tested and then negated so that NaN, which fails both comparisons, throws as
    // well. This must come before the cast, which is undefined for a value that does not fit.
    if (!(number > -kBeyond - 1 && number < kBeyond)) throw FormatError(Format("{0} is out of range", number));
    return static_cast<int32_t>(number);
}

}  // namespace

// ---- Requests

void FamilyWareHouseMgr::Send(uint8_t protoId, ByteView data) {
    FamilyWarehouse::FamilyWarehouseProtoHeader request;
    request.proto_id = protoId;
    // The bytes are copied into the request, so a caller may pass a temporary such as the result
    // of SerializeMessage.
    request.data.assign(data.begin(), data.end());
    DovNetAgent::Instance()->Send(request);
}

void FamilyWareHouseMgr::SendRequest() { Send(static_cast<uint8_t>(FamilyWareHouse), kNoMessage); }

void FamilyWareHouseMgr::SendWareHouseDonateRequest(const List<uint32_t>& list) {
    FamilyWareHouseClient::FamilyWareHouseDonateRequest request;
    for (const uint32_t id : list) request.add_itemindexid(id);
    Send(static_cast<uint8_t>(FamilyWareHouseDonate), SerializeMessage(request));
}

void FamilyWareHouseMgr::SendWareHouseExChangeRequest(int32_t commodityId) {
    FamilyWareHouseClient::FamilyWareHouseExChangeRequest request;
    request.set_commodityid(commodityId);
    Send(static_cast<uint8_t>(FamilyWareHouseExChange), SerializeMessage(request));
}

void FamilyWareHouseMgr::SendFamilyClearWareHouseRequest(const List<int32_t>& list) {
    FamilyWareHouseClient::FamilyClearWareHouseRequest request;
    for (const int32_t id : list) request.add_commodityid(id);
    Send(static_cast<uint8_t>(FamilyClearWareHouse), SerializeMessage(request));
}

void FamilyWareHouseMgr::ExChangeItem(const Ref<Item>& item) {
    // A piece that costs exactly the score goes through: 50 against 50 is sent, 49 against 50 is
    // not. Without the scripts' rule the cost counts as 0.
    if (GetCurScore() < GetItemScore(item)) return UIManager::PushScreenTip("積分不足");
    SendWareHouseExChangeRequest(static_cast<int32_t>(item->id));
}

// ---- Rules of the scripts

int32_t FamilyWareHouseMgr::GetItemScore(const Ref<Item>& item) const {
    // The rule is looked up on each call instead of being kept. It takes level, quality and detail
    // type in that order, and item->info must be set.
    const auto rule = LuaScriptMgr::GetLuaMemberInPath<LuaFunction>("family_score.CalculatorScore");
    if (!rule) return 0;
    const BASICPROP_BASEDATA& info = *item->info;
    return rule->Call<int32_t>(info.nLevel, static_cast<int32_t>(info.mPropQuality), info.nDetailType);
}

bool FamilyWareHouseMgr::CanDonate(const Ref<Item>& item) const {
    const auto rule = LuaScriptMgr::GetLuaMemberInPath<LuaFunction>("family_score.CanDonate");
    return rule && rule->Call<bool>(item->info->nDetailType);
}

int32_t FamilyWareHouseMgr::GetTask(int32_t n) const { return Player::me()->GetTaskValue(TASKGROUP, n); }

// Drops the first piece with that id; when no piece has it, the list stays as it is.
void FamilyWareHouseMgr::RemoveItem(int32_t commodityId) {
    const int32_t at = FamilyWareHouseItems.FindIndex(
        [&](const Ref<Item>& item) { return item->id == static_cast<uint32_t>(commodityId); });
    if (at >= 0) FamilyWareHouseItems.RemoveAt(at);
}

void FamilyWareHouseMgr::ApplyDonateRecord(const Ref<LuaTable>& tbRecords, const Ref<LuaTable>& tbs) {
    // Both collections are rebuilt from nothing, so each call must bring the full history and
    // catalogue. Script tables count from 1, hence the loops from 1 up to and including the
    // length.
    Records.Clear();
    for (int32_t index = 1; index <= tbRecords->Length(); ++index) Records.Add(tbRecords->Get<std::string>(index));
    PermanentitemsDatas.Clear();
    for (int32_t index = 1; index <= tbs->Length(); ++index) {
        const Ref<LuaTable> row = tbs->Get<LuaTable>(index);
        // A row holds a nested table of the four numbers that make the ItemIndex, then the cost,
        // the exchange limit and the task number.
        const Ref<LuaTable> gdpl = row->Get<LuaTable>(1);
        const Ref<PermanentitemsData> entry = New<PermanentitemsData>();
        entry->itemIndex =
            ItemIndex::CreateNew(Integer(*gdpl, 1), Integer(*gdpl, 2), Integer(*gdpl, 3), Integer(*gdpl, 4));
        entry->nCost = Integer(*row, 2);
        entry->nExChangUpLimit = Integer(*row, 3);
        entry->taskId = Integer(*row, 4);
        // This is the row's position, not a count of entries: if rows 2 and 5 share a template,
        // the entry that remains carries 5.
        entry->ExChangeId = index;
        // One entry for each template: a later row of the same template takes its place.
        PermanentitemsDatas.Set(entry->itemIndex, entry);
    }
    Messenger<>::Broadcast(Event::FamilyMsg_ApplyDonateRecord);
}

// ---- Replies

void FamilyWareHouseMgr::HandleWareHouseResponse(ByteView body) {
    // AppendPieces adds to what is there, so the old pieces must go before a list reply is
    // applied. Resetting mIsCut lets the next cut be logged again.
    FamilyWareHouseItems.Clear();
    mIsCut = false;
    const auto reply = ReadReply<K::FamilyWareHouseResponse>(body);
    if (reply->error() != K::FamilyWareHouseResponse::Success) return;
    AppendPieces(FamilyWareHouseItems, reply->data(), mIsCut);
    Messenger<>::Broadcast(Event::FamilyMsg_ApplyDonateRecord);
}

void FamilyWareHouseMgr::HandleWareHouseDonateResponse(ByteView body) {
    const auto reply = ReadReply<K::FamilyWareHouseDonateResponse>(body);
    switch (reply->error()) {
        case K::FamilyWareHouseDonateResponse::Success:
            AppendPieces(FamilyWareHouseItems, reply->data(), mIsCut);
            return Messenger<>::Broadcast(Event::FamilyMsg_ApplyFamilyDonate);
        case K::FamilyWareHouseDonateResponse::NotHaveItem:
        case K::FamilyWareHouseDonateResponse::NumNoEnough:
        case K::FamilyWareHouseDonateResponse::InValid: return UIManager::PushScreenTip("捐獻失敗");
        default: return;
    }
}

void FamilyWareHouseMgr::HandleWareHouseExChangeResponse(ByteView body) {
    const auto reply = ReadReply<K::FamilyWareHouseExChangeResponse>(body);
    switch (reply->error()) {
        case K::FamilyWareHouseExChangeResponse::Success:
            RemoveItem(reply->commodityid());
            return Messenger<>::Broadcast(Event::FamilyMsg_ApplyFamilyExChange);
        case K::FamilyWareHouseExChangeResponse::NotHaveItem: return UIManager::PushScreenTip("兌換失敗，沒有該道具");
        case K::FamilyWareHouseExChangeResponse::NotFreeBagNum:
            return UIManager::PushScreenTip("兌換失敗，背包空間不足");
        case K::FamilyWareHouseExChangeResponse::InValid: return UIManager::PushScreenTip("兌換失敗，積分不足");
        default: return;
    }
}

void FamilyWareHouseMgr::HandleClearWareHouseResponse(ByteView body) {
    const auto reply = ReadReply<K::FamilyClearWareHouseResponse>(body);
    switch (reply->error()) {
        case K::FamilyClearWareHouseResponse::Success:
            RemoveFirstOfEach(FamilyWareHouseItems, reply->commodityid());
            return Messenger<>::Broadcast(Event::FamilyMsg_ApplyFamilyClear);
        case K::FamilyClearWareHouseResponse::InValid:
        case K::FamilyClearWareHouseResponse::NotHaveItem: return UIManager::PushScreenTip("清理失敗");
        default: return;
    }
}

void FamilyWareHouseProtoDispatcher::DispatchProto(ByteView body) {
    // A body without its sub-id carries nothing to apply.
    if (body.empty()) return;
    FamilyWareHouseMgr& manager = FamilyWareHouseMgr::Instance();
    switch (TakeSubId<FamilyWarehouseProtoId>(body)) {
        case FamilyWareHouse: return manager.HandleWareHouseResponse(body);
        case FamilyWareHouseDonate: return manager.HandleWareHouseDonateResponse(body);
        case FamilyWareHouseExChange: return manager.HandleWareHouseExChangeResponse(body);
        case FamilyClearWareHouse: return manager.HandleClearWareHouseResponse(body);
        default: return;
    }
}
