// Tidying a room: merging stacks, ordering the items and moving them into place, here and on the server.

#include <algorithm>

#include "items/Item.h"
#include "items/ItemManager.h"
#include "items/ItemRoom.h"
#include "items/PlayerItem.h"
#include "items/bags/BagInfo.h"
#include "net/DovNetAgent.h"
#include "net/records/ItemRecords.h"

namespace {

/// Where an item lies, as the requests name a cell.
Switch Move(ITEM_ROOM type, int32_t pickX, int32_t pickY, int32_t dropX, int32_t dropY) {
    const auto room = static_cast<uint8_t>(type);
    return {room, static_cast<uint8_t>(pickX), static_cast<uint8_t>(pickY),
            room, static_cast<uint8_t>(dropX), static_cast<uint8_t>(dropY)};
}

/// Its most, or 0 when it does not stack.
int32_t StackMax(const Item& item) {
    const Ref<BASICPROP_OTHER> other = item.info.As<BASICPROP_OTHER>();
    return other && other->nStackMax > 1 ? other->nStackMax : 0;
}

bool CanTakeMore(const Item& item) {
    const int32_t most = StackMax(item);
    return most != 0 && item.count != most;
}

/// What the comparison reads of an item, read once.
struct SortKey {
    Ref<Item> item;
    int32_t x = 0, y = 0;  // where it lay before the tidy
    bool canOpen = false;
    uint32_t timeOut = 0;
    ItemIndex index;
    int32_t count = 0;
};

int32_t Order(auto left, auto right) { return left < right ? -1 : left > right ? 1 : 0; }

int32_t CompareKind(const SortKey& a, const SortKey& b) {
    if (const int32_t genre = Order(a.index.nGenre, b.index.nGenre)) return genre;
    if (const int32_t detail = Order(a.index.nDetailType, b.index.nDetailType)) return detail;
    if (const int32_t particular = Order(a.index.nParticular, b.index.nParticular)) return particular;
    if (const int32_t level = Order(b.index.nLevel, a.index.nLevel)) return level;
    return Order(b.count, a.count);
}

/// Boxes that can be opened come first, those that expire soonest before the others.
int32_t CompareMainBag(const SortKey& a, const SortKey& b) {
    if (a.canOpen && b.canOpen) {
        if (a.timeOut != 0 && b.timeOut != 0) {
            if (const int32_t expiry = Order(a.timeOut, b.timeOut)) return expiry;
        } else if (a.timeOut != 0 || b.timeOut != 0) {
            return a.timeOut != 0 ? -1 : 1;
        }
    } else if (a.canOpen != b.canOpen) {
        return a.canOpen ? -1 : 1;
    }
    return CompareKind(a, b);
}

/// The room's items in reading order.
std::vector<SortKey> Collect(const ItemRoom& room) {
    std::vector<SortKey> keys;
    keys.reserve(room.maxWidth() * room.maxHeight());
    for (int32_t y = 0; y < room.maxHeight(); ++y)
        for (int32_t x = 0; x < room.maxWidth(); ++x)
            if (const uint32_t id = room.GetCell(x, y); id != 0)
                if (Ref<Item> item = ItemManager::Instance().GetItemByID(id)) {
                    const bool canOpen = item->CanOpen();
                    const uint32_t timeOut = item->timeOut;
                    const ItemIndex index = item->index;
                    const int32_t count = item->count;
                    keys.push_back({std::move(item), x, y, canOpen, timeOut, index, count});
                }
    return keys;
}

/// The items that the rank table names come first, entry by entry; each entry takes the run of equal items that it
/// meets first in the sorted order.
std::vector<const SortKey*> Rank(const std::vector<SortKey>& sorted, const List<ItemIndex>& ranks) {
    std::vector<const SortKey*> rest;
    rest.reserve(sorted.size());
    for (const SortKey& key : sorted) rest.push_back(&key);
    std::vector<const SortKey*> result;
    result.reserve(sorted.size());
    for (const ItemIndex& rank : ranks) {
        bool found = false;
        for (const SortKey*& place : rest) {
            if (place && place->index == rank) {
                result.push_back(std::exchange(place, nullptr));
                found = true;
            } else if (found) {
                break;
            }
        }
    }
    for (const SortKey* key : rest)
        if (key) result.push_back(key);
    return result;
}

/// The swaps that bring item k of `order` into cell k, in reading order, with the room as it changes on the way.
List<Switch> PlanSwaps(const std::vector<const SortKey*>& order, const ItemRoom& room, ITEM_ROOM type) {
    const int32_t width = room.maxWidth();
    // Which of `order` is noted at each cell, and where each is noted; -1 for none.
    std::vector<int32_t> atCell(static_cast<size_t>(width * room.maxHeight()), -1);
    std::vector<int32_t> cellOf(order.size(), -1);
    for (size_t k = 0; k < order.size(); ++k) {
        cellOf[k] = order[k]->y * width + order[k]->x;
        atCell[cellOf[k]] = static_cast<int32_t>(k);
    }
    List<Switch> swaps;
    for (int32_t k = 0; k < std::ssize(order); ++k) {
        const int32_t picked = cellOf[k];
        cellOf[k] = -1;
        atCell[picked] = -1;
        if (picked == k) continue;
        swaps.Add(Move(type, picked % width, picked / width, k % width, k / width));
        if (const int32_t displaced = atCell[k]; displaced >= 0) {
            cellOf[displaced] = picked;
            atCell[picked] = displaced;
            atCell[k] = -1;
        }
    }
    return swaps;
}

/// A request counts its entries in one byte, so a longer list goes in several, in order.
template <class Request, auto Entries>
void SendInParts(const List<Switch>& entries) {
    constexpr int32_t kMostEntries = UINT8_MAX;
    for (int32_t first = 0; first < entries.Count(); first += kMostEntries) {
        Request request;
        for (int32_t entry = first; entry < std::min(entries.Count(), first + kMostEntries); ++entry)
            (request.*Entries).Add(entries[entry]);
        DovNetAgent::Instance()->Send(request);
    }
}

}  // namespace

void BagInfo::DealWithStackItem(const Ref<ItemRoom>& room, ITEM_ROOM type) {
    const int32_t width = room->maxWidth();
    const int32_t cells = width * room->maxHeight();
    const auto itemAt = [&](int32_t cell) {
        const uint32_t id = room->GetCell(cell % width, cell / width);
        return id != 0 ? ItemManager::Instance().GetItemByID(id) : nullptr;
    };
    List<StackItem> merges;
    for (int32_t pick = 0; pick < cells; ++pick) {
        const Ref<Item> poured = itemAt(pick);
        if (!poured || !CanTakeMore(*poured)) continue;
        for (int32_t drop = pick + 1; drop < cells; ++drop) {
            const Ref<Item> filled = itemAt(drop);
            if (!filled || !CanTakeMore(*filled) || !poured->CanStack(filled)) continue;
            merges.Add(Move(type, pick % width, pick / width, drop % width, drop / width));
            const int32_t space = StackMax(*filled) - filled->count;
            if (space >= poured->count) {
                filled->count += poured->count;
                PlayerItem::Remove(poured->id);
                break;
            }
            poured->count -= space;
            filled->count = StackMax(*filled);
        }
    }
    SendInParts<DealWithStackItems, &DealWithStackItems::merges>(merges);
}

void BagInfo::Tidy(ITEM_ROOM type) {
    const Ref<ItemRoom> room = PlayerItem::GetRoom(type);
    DealWithStackItem(room, type);
    std::vector<SortKey> keys = Collect(*room);
    const auto compare = type == ITEM_ROOM::MAINBAG ? CompareMainBag : CompareKind;
    std::ranges::stable_sort(keys, [compare](const SortKey& a, const SortKey& b) { return compare(a, b) < 0; });
    const List<Switch> swaps = PlanSwaps(Rank(keys, bagRankData), *room, type);
    for (const Switch& swap : swaps)
        PlayerItem::ItemSwitch({swap.byPickRoom, swap.byPickX, swap.byPickY},
                               {swap.byDropRoom, swap.byDropX, swap.byDropY});
    SendInParts<ItemSwitchs, &ItemSwitchs::moves>(swaps);
}
