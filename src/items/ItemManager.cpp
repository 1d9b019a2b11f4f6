/*
 * Answers questions about the player's items from two sources: its own map from id to item, and
 * the rooms of PlayerItem, which know where an item lies. Searches within a room filter that
 * room's list, searches by id use the map, and counting in the bag walks the map and asks
 * PlayerItem for the position. Add and Remove touch only the map, while Clear empties both.
 */
#include "items/ItemManager.h"

#include <bit>

#include "base/Numbers.h"
#include "items/Item.h"
#include "items/PlayerItem.h"

namespace {

// The predicate gets the item itself, so the room's list must hold no empty references.
template <class Predicate>
List<Ref<Item>> ItemsWhere(ITEM_ROOM room, Predicate matches) {
    List<Ref<Item>> items = PlayerItem::GetAllItems(room);
    items.RemoveAll([&](const Ref<Item>& item) { return !matches(*item); });
    return items;
}

Ref<Item> FirstOf(const List<Ref<Item>>& items) { return items.IsEmpty() ? nullptr : items.First(); }

}  // namespace

Ref<Item> ItemManager::Add(const Kprotocol::KVIEWITEMINFO& info) {
    const Ref<Item> item = Item::CreateItem(info);
    if (item) m_Items.Set(item->id, item);
    return item;
}

void ItemManager::Clear() {
    PlayerItem::Clear();
    // Each reference is moved out, which leaves empty ones in the map until it is cleared below.
    for (auto& [id, item] : m_Items) Item::ReturnItem(std::move(item));
    m_Items.Clear();
}

std::vector<Ref<Item>> ItemManager::GetItemsByID(std::span<const uint32_t> ids) const {
    // A step of the walk costs a few times less than a look-up, which waits for memory twice.
    constexpr size_t kStepsForALookUp = 4;
    std::vector<Ref<Item>> items(ids.size());
    if (ids.empty()) return items;
    // With 1000 items, 100 ids are looked up one by one (400 < 1000), while 300 ids make the walk
    // worthwhile.
    if (ids.size() * kStepsForALookUp < static_cast<size_t>(m_Items.Count())) {
        for (size_t k = 0; k < ids.size(); ++k) items[k] = GetItemByID(ids[k]);
        return items;
    }
    // Where each id first comes in `ids`, in a table of its own that stays in the caches.
    constexpr uint32_t kFree = UINT32_MAX;
    // Five ids give bit_width(9) = 4, so 16 slots. One id gives 1 bit, which keeps the shift below
    // 32; no ids at all would make the subtraction wrap, hence the early return above.
    const int bits = std::bit_width(2 * ids.size() - 1);  // at least twice as many slots as ids
    const size_t mask = (size_t{1} << bits) - 1;
    std::vector<uint32_t> firsts(mask + 1, kFree);
    // Finds the slot that holds the id, or the free slot where it would go. Since at least half
    // the slots stay free, the probing ends.
    const auto slotOf = [&](uint32_t id) {
        size_t slot = (id * 0x9E3779B1u) >> (32 - bits);  // the product's high bits, which every bit of the id moves
        while (firsts[slot] != kFree && ids[firsts[slot]] != id) slot = (slot + 1) & mask;
        return slot;
    };
    bool repeats = false;
    for (size_t k = 0; k < ids.size(); ++k) {
        uint32_t& first = firsts[slotOf(ids[k])];
        repeats = repeats || first != kFree;
        if (first == kFree) first = static_cast<uint32_t>(k);
    }
    // Only the first place of each id is filled here; an item that was not asked for lands on a
    // free slot and is passed over.
    for (const auto& [id, item] : m_Items)
        if (const uint32_t first = firsts[slotOf(id)]; first != kFree) items[first] = item;
    // Later places of a repeated id copy the item from its first place. Every id was entered
    // above, so the slot found is never free.
    if (repeats)
        for (size_t k = 0; k < ids.size(); ++k) items[k] = items[firsts[slotOf(ids[k])]];
    return items;
}

Ref<Item> ItemManager::GetItemByIndexInAllRoom(const ItemIndex& index) const {
    for (const auto& [id, item] : m_Items)
        if (item->index == index) return item;
    return nullptr;
}

Ref<Item> ItemManager::GetItemByIndex(const ItemIndex& index, ITEM_ROOM room) const {
    return FirstOf(PlayerItem::GetAllItemsByGDPL(room, index));
}

Ref<Item> ItemManager::GetItemByIndexAndCheckBind(const ItemIndex& index, bool bind, ITEM_ROOM room) const {
    return FirstOf(ItemsWhere(room, [&](const Item& item) { return item.index == index && item.bind == bind; }));
}

void ItemManager::ForeachItemByIndex(const Callback<Ref<Item>>& action, const ItemIndex& index, ITEM_ROOM room) const {
    for (const Ref<Item>& item : PlayerItem::GetAllItemsByGDPL(room, index)) action(item);
}

List<Ref<Item>> ItemManager::GetItemsByItemClass(std::string_view itemClass, ITEM_ROOM room) const {
    return ItemsWhere(room, [&](const Item& item) { return item.info->szClass == itemClass; });
}

List<Ref<Item>> ItemManager::GetItemsByGenre(ITEM_GENRE genre, ITEM_ROOM room) const {
    return ItemsWhere(room, [&](const Item& item) { return item.index.nGenre == Underlying(genre); });
}

Ref<Item> ItemManager::GetItemByPos(ITEM_ROOM room, int32_t x, int32_t y) const {
    return PlayerItem::GetItemByPos({room, x, y});
}

Dictionary<ItemIndex, int32_t> ItemManager::GetPropsCount(ITEM_ROOM room) const {
    Dictionary<ItemIndex, int32_t> counts;
    for (const Ref<Item>& item : PlayerItem::GetAllItems(room)) counts.GetOrAdd(item->index) += item->count;
    return counts;
}

int32_t ItemManager::CountInBag(const ItemIndex& index, std::optional<bool> bind) const {
    int32_t total = 0;
    // Without a wanted binding, the item's own is compared with itself and so matches. The
    // position is asked for last, only for items that already fit.
    for (const auto& [id, item] : m_Items)
        if (item->index == index && item->bind == bind.value_or(item->bind) &&
            PlayerItem::GetItemPos(id).room == ITEM_ROOM::MAINBAG)
            total += item->count;
    return total;
}

// Bound and unbound items count together.
bool ItemManager::HasEnoughNum(const CommonMaterialData& data) {
    return Instance().GetItemNumInBag(data.itemIndex) >= data.materialNum;
}

bool ItemManager::WearsAny(std::initializer_list<KE_EQUIP_POSITION> positions, bool canBeAdvanceFilter) const {
    return std::ranges::any_of(positions, [&](KE_EQUIP_POSITION position) {
        // In the equipment room the column is the equipment position and the row is 0.
        const Ref<Item> item = GetItemByPos(ITEM_ROOM::EQUIP, Underlying(position), 0);
        return item && (!canBeAdvanceFilter || item->CanBeAdvanced());
    });
}

bool ItemManager::IsEquippedEquipment(bool canBeAdvanceFilter) const {
    using enum KE_EQUIP_POSITION;
    return WearsAny({HEAD, BODY, BELT, WEAPON, FOOT, CUFF, AMULET, RING, NECKLACE, PENDANT, RANGEWEAPON},
                    canBeAdvanceFilter);
}

bool ItemManager::IsEquippedRideEquipment(bool canBeAdvanceFilter) const {
    using enum KE_EQUIP_POSITION;
    return WearsAny({HORSE, MASK, MANTLE, CHOP}, canBeAdvanceFilter);
}

bool ItemManager::IsEquippedDragonBall(bool canBeAdvanceFilter) const {
    return WearsAny({KE_EQUIP_POSITION::SIGNET}, canBeAdvanceFilter);
}
