/*
 * Keeps the own player's items in two views that must agree: each room's grid tells which id lies
 * in a cell, and `allItems` tells where an id lies. Whatever moves an item writes both, and
 * attributes go on or come off the entity as an item enters or leaves the equipment. Cool-downs
 * are a separate list that `FixedUpdate` runs down. The methods that ask the server for something
 * change neither view.
 */
#include "items/PlayerItem.h"

#include "base/Immortal.h"
#include "base/Numbers.h"
#include "core/GameUtils.h"
#include "core/Messenger.h"
#include "core/defines/ClientHooks.h"
#include "engine/scene/Time.h"
#include "items/Item.h"
#include "items/ItemEvents.h"
#include "items/ItemManager.h"
#include "items/tables/ItemSetting.h"
#include "net/DovNetAgent.h"
#include "net/ProtocolFuns.h"
#include "net/records/ItemRecords.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace {

struct Rooms {
    std::array<ItemRoom, Underlying(ITEM_ROOM::NUM)> rooms;

    Rooms() {
        using Size = ItemDefine;
        Open(ITEM_ROOM::EQUIP, Size::ROOM_EQUIP_WIDTH, Size::ROOM_EQUIP_HEIGHT);
        Open(ITEM_ROOM::MAINBAG, Size::ROOM_MAINBAG_WIDTH, Size::ROOM_MAINBAG_HEIGHT + Size::ROOM_MAINBAG_HEIGHT_EXT);
        Open(ITEM_ROOM::REPOSITORY, Size::ROOM_REPOSITORY_WIDTH,
             Size::ROOM_REPOSITORY_HEIGHT + Size::ROOM_REPOSITORY_HEIGHT_EXT);
    }
    void Open(ITEM_ROOM room, int32_t width, int32_t height) {
        // The three -1 put the whole room in use. A room that is never opened keeps size 0, so it
        // reads as empty and takes nothing.
        rooms[Underlying(room)].Init(width, height, -1, -1, -1);
    }
};

uint32_t IdAt(const ItemPos& pos) {
    const Ref<ItemRoom> room = PlayerItem::GetRoom(pos.room);
    return room ? room->GetCell(pos.x, pos.y) : 0;
}

Ref<Item> ItemOf(uint32_t id) { return id != 0 ? ItemManager::Instance().GetItemByID(id) : nullptr; }

}  // namespace

Ref<ItemRoom> PlayerItem::GetRoom(ITEM_ROOM type) {
    auto& rooms = Immortal<Rooms>().rooms;
    const auto index = static_cast<size_t>(type);
    return index < rooms.size() ? &rooms[index] : nullptr;
}

bool PlayerItem::TryGetItemPos(uint32_t id, ItemPos& pos) {
    // Written even when the answer is false; `pos` then holds the default place.
    pos = GetItemPos(id);
    return allItems().ContainsKey(id);
}

bool PlayerItem::IsWorn(uint32_t id) {
    const ItemPos* pos = allItems().Find(id);
    return pos && pos->room == ITEM_ROOM::EQUIP;
}

Ref<Item> PlayerItem::GetItemByPos(const ItemPos& pos) { return ItemOf(IdAt(pos)); }

List<Ref<Item>> PlayerItem::GetAllItems(ITEM_ROOM room) {
    List<Ref<Item>> items;
    if (const Ref<ItemRoom> cells = GetRoom(room))
        for (const uint32_t id : cells->Ids())
            if (const Ref<Item> item = ItemOf(id)) items.Add(item);
    return items;
}

List<Ref<Item>> PlayerItem::GetAllItemsByGDPL(ITEM_ROOM room, const ItemIndex& index) {
    List<Ref<Item>> items = GetAllItems(room);
    items.RemoveAll([&](const Ref<Item>& item) { return item->index != index; });
    return items;
}

List<Ref<Item>> PlayerItem::GetAllItemsByGDP(ITEM_ROOM room, int32_t genre, int32_t detail, int32_t particular) {
    List<Ref<Item>> items = GetAllItems(room);
    items.RemoveAll([&](const Ref<Item>& item) {
        // Fills in the item's own level, so that only the other three numbers can differ.
        return item->index != ItemIndex{genre, detail, particular, item->index.nLevel};
    });
    return items;
}

void PlayerItem::Place(uint32_t id, const ItemPos& pos) {
    const Ref<ItemRoom> room = GetRoom(pos.room);
    if (!room || id == 0) return;
    // `DropItem` leaves an occupied or hidden cell alone, yet the place is recorded all the same.
    // That is why `ApplyUseItem` also compares the cell with the id.
    room->DropItem(id, pos.x, pos.y);
    allItems().Set(id, pos);
}

void PlayerItem::Unplace(uint32_t id) {
    // `Place` and `ItemSwitch` record only rooms that `GetRoom` knows, so its result is used here
    // without a test.
    if (const ItemPos* pos = allItems().Find(id)) GetRoom(pos->room)->Forget(id);
    allItems().Remove(id);
}

void PlayerItem::TakeOut(uint32_t id) {
    // Has to come before `Unplace`, which deletes the place that `IsWorn` reads.
    if (IsWorn(id)) ModifyAttrib(ItemOf(id), false);
    Unplace(id);
}

bool PlayerItem::Add(const Ref<Item>& item, const ItemPos& pos, bool arrived) {
    // The item's own id goes first: for an update in the same cell the next line then finds the
    // cell empty, instead of taking the item's attributes off a second time.
    Unplace(item->id);
    TakeOut(IdAt(pos));
    Place(item->id, pos);
    if (IsWorn(item->id)) ModifyAttrib(item, true);
    // A new description of a kept item is no new arrival: only an id never seen before is weighed.
    if (arrived && pos.room == ITEM_ROOM::MAINBAG && Hooks().hasLoginEnded()) DecomposeEquip(item);
    return true;
}

bool PlayerItem::Remove(uint32_t id) {
    if (!ItemManager::Instance().GetItemByID(id)) return false;
    // Must come before the registry forgets the item, since `TakeOut` looks it up there to take
    // its attributes off.
    TakeOut(id);
    ItemManager::Instance().Remove(id);
    return true;
}

bool PlayerItem::ItemSwitch(const ItemPos& from, const ItemPos& to) {
    if (!GetRoom(from.room) || !GetRoom(to.room)) return false;
    const uint32_t picked = IdAt(from);
    const uint32_t displaced = IdAt(to);
    GetRoom(from.room)->SetCell(displaced, from.x, from.y);
    GetRoom(to.room)->SetCell(picked, to.x, to.y);
    if (picked != 0) allItems().Set(picked, to);
    if (displaced != 0) allItems().Set(displaced, from);

    const auto change = [](uint32_t leaving, uint32_t arriving) {
        ModifyAttrib(ItemOf(leaving), false);
        ModifyAttrib(ItemOf(arriving), true);
    };
    // When 7 from the bag is dropped on worn 9, only the second line applies: 9 comes off, then 7
    // goes on. Within the equipment both lines run and cancel out.
    if (from.room == ITEM_ROOM::EQUIP) change(picked, displaced);
    if (to.room == ITEM_ROOM::EQUIP) change(displaced, picked);
    return true;
}

void PlayerItem::ItemSwitches(std::span<const std::pair<ItemPos, ItemPos>> switches) {
    if (switches.empty()) return;
    const ITEM_ROOM type = switches.front().first.room;
    // The equipment goes one by one, because `ItemSwitch` also moves attributes; so do switches
    // that touch a second room or a cell out of bounds.
    const Ref<ItemRoom> room = type == ITEM_ROOM::EQUIP ? nullptr : GetRoom(type);
    const auto inRoom = [&](const ItemPos& pos) {
        return pos.room == type && pos.x >= 0 && pos.x < room->width() && pos.y >= 0 && pos.y < room->height();
    };
    if (!room ||
        !std::ranges::all_of(switches, [&](const auto& pair) { return inRoom(pair.first) && inRoom(pair.second); })) {
        for (const auto& [from, to] : switches) ItemSwitch(from, to);
        return;
    }
    // Each cell that a switch touches: the cell whose item it ends with, and the cell that its own item ends in.
    const int32_t width = room->maxWidth();
    const int32_t height = room->maxHeight();
    const auto cellOf = [&](const ItemPos& pos) { return pos.x * height + pos.y; };
    struct Cell {
        int32_t from = -1;  // -1 for a cell that no switch touches
        int32_t to = -1;
        uint32_t id = 0;  // before the switches
    };
    std::vector<Cell> cells(static_cast<size_t>(width * height));
    for (const auto& [from, to] : switches) {
        for (const ItemPos& pos : {from, to})
            if (Cell& cell = cells[cellOf(pos)]; cell.from < 0) cell.from = cellOf(pos);
        // Swaps the sources, not the items. After A-B and B-C, A draws from B, B from C and C from
        // A, just as two single switches would leave them.
        std::swap(cells[cellOf(from)].from, cells[cellOf(to)].from);
    }
    int32_t moved = 0;
    for (int32_t cell = 0; cell < width * height; ++cell) {
        if (cells[cell].from < 0) continue;
        cells[cell].id = room->GetCell(cell / height, cell % height);
        // `to` is the inverse of `from`: if A draws from B, then B's item ends in A. All ids are
        // read in this loop, before the next one overwrites any cell.
        cells[cells[cell].from].to = cell;
        moved += cells[cell].id != 0;
    }
    for (int32_t cell = 0; cell < width * height; ++cell)
        if (cells[cell].from >= 0) room->SetCell(cells[cells[cell].from].id, cell / height, cell % height);

    // The places lie together, and a look-up for each moved item would find each far from the last, so they are
    // walked once. That serves where each moved item's place is the cell it left, as the server's records leave it;
    // an id written into a cell by other means is placed again by its cell, in reading order, as one by one would.
    int32_t replaced = 0;
    for (auto& [id, pos] : allItems()) {
        if (pos.room != type || pos.x < 0 || pos.x >= width || pos.y < 0 || pos.y >= height) continue;
        const Cell& cell = cells[cellOf(pos)];
        if (cell.from < 0 || cell.id != id || id == 0) continue;
        // Undoes `cellOf`: with a height of 5, column 2 and row 3 make 13, and 13 / 5 and 13 % 5
        // give 2 and 3 back.
        pos = {type, cell.to / height, cell.to % height};
        ++replaced;
    }
    if (replaced == moved) return;
    for (int32_t cell = 0; cell < width * height; ++cell)
        if (const uint32_t id = cells[cell].from >= 0 ? cells[cells[cell].from].id : 0; id != 0)
            allItems().Set(id, {type, cell / height, cell % height});
}

void PlayerItem::Clear() {
    // Attributes come off while the places still tell what is worn. The timers below go without
    // the broadcast that otherwise announces their end.
    for (const auto& [id, pos] : allItems())
        if (pos.room == ITEM_ROOM::EQUIP) ModifyAttrib(ItemOf(id), false);
    for (ItemRoom& room : Immortal<Rooms>().rooms) room.Clear();
    allItems().Clear();
    cdTypeTimes().Clear();
}

bool PlayerItem::ApplyUseItem(uint32_t id) {
    ItemPos pos;
    if (!TryGetItemPos(id, pos) || IdAt(pos) != id) return false;
    ProtocolFuns::UseItem(pos, Player::me()->npc->id, 1);
    return true;
}

void PlayerItem::PickUpObjs(const List<int32_t>& ids) {
    if (ids.IsEmpty()) return;
    KITEM_PICKUP_SYNC request;
    request.objectIds = ids;
    DovNetAgent::Instance()->Send(request);
}

PlayerItem::CDTypeInfo* PlayerItem::FindTimer(int32_t cdType) {
    return cdTypeTimes().Find([cdType](const CDTypeInfo& timer) { return timer.cdType == cdType; });
}

void PlayerItem::SetCDTypeTime(int32_t cdType, float cd) {
    const int32_t ticks = ItemSetting::GetCDTime(cdType);
    // A type without a length starts nothing, whatever `cd` says.
    if (ticks <= 0) return;
    CDTypeInfo* timer = FindTimer(cdType);
    if (!timer) timer = &cdTypeTimes().Add({cdType, 0});
    // A running timer is set anew rather than doubled, and a negative `cd` counts as 0.
    timer->cdTime = cd > 0 ? cd : GameUtils::ServerToEngineTime(ticks);
    Messenger<int32_t>::Broadcast(MessengerKeyDefine::Key_CDTypeTimeBegin, cdType);
}

float PlayerItem::GetCDTypeTime(int32_t cdType) {
    const CDTypeInfo* timer = FindTimer(cdType);
    return timer ? timer->cdTime : 0;
}

void PlayerItem::FixedUpdate() {
    // Announced only after the walk, since a listener may use an item and so start a timer.
    List<int32_t> ended;
    // Walks backwards, since taking an entry out shifts only those already visited. An ended timer
    // is gone before its broadcast, so a listener that asks for its time gets 0.
    for (int32_t index = cdTypeTimes().Count() - 1; index >= 0; --index)
        if ((cdTypeTimes()[index].cdTime -= Time::kFixedStep) <= 0) ended.Add(cdTypeTimes().TakeAt(index).cdType);
    for (const int32_t cdType : ended) Messenger<int32_t>::Broadcast(MessengerKeyDefine::Key_CDTypeTimeOver, cdType);
}
