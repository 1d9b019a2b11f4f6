/*
 * Brings the server's item records into the registry (`ItemManager`) and the rooms (`PlayerItem`),
 * and sends the player's requests the other way. A handler that announces a change does so after
 * making it, so that listeners find the new state. A requested switch moves the cells only when
 * the server's record of it comes in.
 */
#include "items/ItemProtocol.h"

#include "base/Numbers.h"
#include "core/Messenger.h"
#include "core/values/ItemIndex.h"
#include "items/Item.h"
#include "items/ItemEvents.h"
#include "items/ItemManager.h"
#include "items/PlayerItem.h"
#include "net/DovNetAgent.h"
#include "net/ProtocolFuns.h"
#include "net/records/ItemRecords.h"
#include "proto/kprotocol.pb.h"
#include "world/player/Player.h"

namespace {

namespace Keys = MessengerKeyDefine;

constexpr Symbol kUseItemResult = "Key_OnUseItemResult";

// Keeps the low eight bits, so 257 becomes 1.
uint8_t LowByte(auto value) { return static_cast<uint8_t>(value); }

}  // namespace

void ItemProtocol::OnSyncItem(const Kprotocol::KITEM_SYNC& sync) {
    // Read before `Add` enters the new description; afterwards nothing would tell an update from
    // an arrival.
    const Ref<Item> old = ItemManager::Instance().GetItemByID(sync.item_info().id());
    const Ref<Item> item = ItemManager::Instance().Add(sync.item_info());
    if (!item) return;
    // `PlayerItem::Add` unplaces the item's own id without touching attributes, so what the old
    // description gave comes off here; otherwise a worn item would count twice.
    if (PlayerItem::IsWorn(item->id)) PlayerItem::ModifyAttrib(old, false);

    const Kprotocol::KITEM_EXTINFO& place = sync.ext_info();
    item->byWay = KE_ADD_ITEM_WAY{LowByte(place.way())};
    PlayerItem::Add(item, ItemPos(static_cast<ITEM_ROOM>(place.room()), place.x(), place.y()), !old);
    item->ResumeCooldown();
    Messenger<Ref<Item>>::Broadcast(old ? Keys::Key_SyncItem : Keys::Key_AddItem, item);
}

void ItemProtocol::OnSyncItemCount(const Kprotocol::KITEM_COUNT_SYNC& sync) {
    const Ref<Item> item = ItemManager::Instance().GetItemByID(sync.id());
    if (!item) return;
    item->byWay = KE_ADD_ITEM_WAY{LowByte(sync.way())};
    // Replaces the count rather than adding to it, and keeps 16 bits.
    item->count = static_cast<uint16_t>(sync.count());
    Messenger<Ref<Item>>::Broadcast(Keys::Key_SyncItemCount, item);
}

void ItemProtocol::OnRemoveItem(const Kprotocol::KITEM_REMOVE_SYNC& sync) {
    Ref<Item> item = ItemManager::Instance().GetItemByID(sync.id());
    // Item and room are looked up first, because `Remove` drops both the registry's entry and the
    // place. For an unknown id the room means nothing, but `Remove` then refuses and nothing is
    // announced.
    const ITEM_ROOM room = PlayerItem::GetItemPos(sync.id()).room;
    if (!PlayerItem::Remove(sync.id())) return;
    Messenger<ITEM_ROOM, Ref<Item>>::Broadcast(Keys::Key_RemoveItem, room, item);
    // Comes after the broadcast, which still hands the item to the listeners.
    Item::ReturnItem(std::move(item));
}

void ItemProtocol::OnItemSwitch(const Kprotocol::KITEM_S2C_SWITCH_SYNC& sync) {
    if (sync.success() == 0) return;
    const ItemPos from(static_cast<ITEM_ROOM>(sync.pick_room()), LowByte(sync.pick_x()), LowByte(sync.pick_y()));
    const ItemPos to(static_cast<ITEM_ROOM>(sync.drop_room()), LowByte(sync.drop_x()), LowByte(sync.drop_y()));
    PlayerItem::ItemSwitch(from, to);
    Messenger<ItemPos, ItemPos>::Broadcast(Keys::Key_SwitchItem, from, to);
}

void ItemProtocol::OnUseItemResult(const Kprotocol::KPLAYER_USEITEM_RESULT& answer) {
    // Whoever waits for the answer must hear it, even when a listener of the cool-down fails.
    std::exception_ptr failure;
    try {
        // A result other than 0 starts the type's full cool-down, since a time of 0 asks for the
        // whole length. `SetCDTypeTime` broadcasts too, and that is where a listener may throw.
        if (answer.result() != 0) PlayerItem::SetCDTypeTime(answer.cd_type(), 0);
    } catch (const std::exception&) {
        failure = std::current_exception();
    }
    Messenger<>::Broadcast(kUseItemResult);
    if (failure) std::rethrow_exception(failure);
}

void ItemProtocol::OnSyncItemState(const Kprotocol::ITEM_STATE_SYNC& sync) {
    // Only this state is handled, and its data is the rune level.
    if (static_cast<ITEM_STATE>(sync.child()) != ITEM_STATE::IS_SUITEQUALITY) return;
    if (const Ref<Item> item = ItemManager::Instance().GetItemByID(sync.id()))
        item->SetRuneLevel(static_cast<eRuneLevel>(sync.data()));
}

void ItemProtocol::OnItemChangeDurability(const Kprotocol::S2C_ITEM_DURABILITY_CHANGE& change) {
    PlayerItem::s2cChangeDurability(change, Player::me()->npc);
}

void ItemProtocol::OnGemMsg(const Kprotocol::QuickUpgradePriceResponseGemProtocol& answer) {
    constexpr int32_t kQuickUpgradePrice = 2;
    if (answer.type() != kQuickUpgradePrice) return;
    // Listeners find the price in the key's level.
    const ItemIndex gem = ItemIndex::CreateNew(answer.genre(), answer.detail(), answer.particular(), answer.price());
    Messenger<ItemIndex>::Broadcast(Keys::Key_GemQuickUpgradePrice, gem);
}

void ItemProtocol::UseItem(const ItemPos& pos, uint32_t target, uint8_t useCnt) {
    ProtocolFuns::UseItem(pos, target, useCnt);
}

void ItemProtocol::ItemSwitch(const ItemPos& from, const ItemPos& to) {
    ::ItemSwitch request;
    // Source first, then target, each as room, column and row cut to one byte.
    request.move = {LowByte(from.room), LowByte(from.x), LowByte(from.y),
                    LowByte(to.room),   LowByte(to.x),   LowByte(to.y)};
    DovNetAgent::Instance()->Send(request);
}

void ItemProtocol::SellItemToNpc(uint32_t id, uint16_t count) {
    PLAYER_SELL_ITEM_SYNC request;
    request.dwId = id;
    request.wCount = count;
    DovNetAgent::Instance()->Send(request);
}
