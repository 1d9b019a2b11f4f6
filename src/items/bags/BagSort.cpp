// Tidying a room: merging stacks, ordering the items and moving them into place, here and on the server.

#include <algorithm>
#include <array>
#include <bit>

#include "engine/scene/Prefetch.h"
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

/// The most of a stack of each template, or 0 when it does not stack, kept for the templates seen: a template's kind
/// is a call that a bag of mixed kinds would keep guessing wrong, and so would a search of the templates seen.
class StackLimits {
public:
    int32_t Of(const Item& item) {
        const Object* const info = item.info.Identity();
        Slot& slot = mSlots[reinterpret_cast<uintptr_t>(info) / alignof(std::max_align_t) % mSlots.size()];
        if (slot.info != info) slot = {info, Find(item)};
        return slot.limit;
    }

private:
    struct Slot {
        const Object* info = nullptr;
        int32_t limit = 0;  // also of an item without a template
    };

    static int32_t Find(const Item& item) {
        const BASICPROP_OTHER* const other = item.info ? item.info.Get()->AsOther() : nullptr;
        return other && other->nStackMax > 1 ? other->nStackMax : 0;
    }

    std::array<Slot, 64> mSlots{};
};

/// An item of the room where it lay before the tidy, with what the tidy reads of it, copied once, since the items lie
/// all over the heap.
struct Placed {
    Ref<Item> item;  // empty once merged away
    int32_t cell = 0;
    int32_t stackMax = 0;
    ItemIndex index;
    int32_t count = 0;  // kept with the item's own through the merges
    bool boxInTime = false;
    uint32_t timeOut = 0;  // of a box

    Placed(Ref<Item> placed, int32_t at, StackLimits& limits) : item(std::move(placed)), cell(at) {
        stackMax = limits.Of(*item);
        index = item->index;
        count = item->count;
        boxInTime = item->IsBoxInTime();
        if (boxInTime) timeOut = item->timeOut;
    }
    /// Its stack was poured whole onto another.
    bool MergedAway() const { return item.Identity() == nullptr; }
    bool CanTakeMore() const { return !MergedAway() && stackMax != 0 && count != stackMax; }
    void SetCount(int32_t value) { count = item->count = value; }
};

/// The room's known items in reading order. All are found, and each one's first line, where all that is read of it
/// lies, is asked for before any is read, so that the waits for their memory overlap.
std::vector<Placed> ItemsOf(const ItemRoom& room) {
    std::vector<uint32_t> ids;
    std::vector<int32_t> cells;
    ids.reserve(room.maxWidth() * room.maxHeight());
    cells.reserve(ids.capacity());
    for (int32_t y = 0; y < room.maxHeight(); ++y)
        for (int32_t x = 0; x < room.maxWidth(); ++x)
            if (const uint32_t id = room.GetCell(x, y); id != 0) {
                ids.push_back(id);
                cells.push_back(y * room.maxWidth() + x);
            }
    std::vector<Ref<Item>> found = ItemManager::Instance().GetItemsByID(ids);
    constexpr size_t kFirstLine = 64;
    for (const Ref<Item>& item : found) Prefetch(item.Identity(), kFirstLine);
    std::vector<Placed> items;
    items.reserve(found.size());
    StackLimits limits;
    for (size_t k = 0; k < found.size(); ++k)
        if (found[k]) items.emplace_back(std::move(found[k]), cells[k], limits);
    return items;
}

/// Pours each partial stack onto the later ones that can take of it, and gives the merges made.
List<StackItem> MergeStacks(std::vector<Placed>& items, ITEM_ROOM type, int32_t width) {
    List<StackItem> merges;
    for (auto poured = items.begin(); poured != items.end(); ++poured) {
        if (!poured->CanTakeMore()) continue;
        for (auto filled = poured + 1; filled != items.end(); ++filled) {
            if (!filled->CanTakeMore() || !poured->item->CanStack(filled->item)) continue;
            merges.Add(
                Move(type, poured->cell % width, poured->cell / width, filled->cell % width, filled->cell / width));
            const int32_t space = filled->stackMax - filled->count;
            if (space >= poured->count) {
                filled->SetCount(filled->count + poured->count);
                PlayerItem::Remove(poured->item->id);
                poured->item = nullptr;
                break;
            }
            poured->SetCount(poured->count - space);
            filled->SetCount(filled->stackMax);
        }
    }
    return merges;
}

/// The fields of the tidy's order, compared from the first: in the main bag, boxes to open with a time limit, then
/// those without, then the rest; the expiry of the first group; the kind; the level and the count, both the highest
/// first; and the place in `Placed` last, so that no two keys are equal.
enum SortField { kGroup, kExpiry, kGenre, kDetail, kParticular, kLevel, kCount, kPlace, kSortFields };
using SortKey = std::array<uint32_t, kSortFields>;

/// Keeps the order of signed numbers among unsigned ones.
uint32_t Ascending(int32_t value) { return static_cast<uint32_t>(value) ^ 0x80000000u; }
uint32_t Descending(int32_t value) { return ~Ascending(value); }

/// Keys in one number each, which sort several times faster in the same order: each field, less its least value in
/// the room, takes the bits that its spread there needs, so that a bag of a few kinds packs into 64 bits.
class KeyPacking {
public:
    explicit KeyPacking(const std::vector<SortKey>& keys) {
        SortKey most{};
        mLeast.fill(UINT32_MAX);
        for (const SortKey& key : keys)
            for (int field = 0; field < kSortFields; ++field) {
                mLeast[field] = std::min(mLeast[field], key[field]);
                most[field] = std::max(most[field], key[field]);
            }
        for (int field = 0; field < kSortFields && !keys.empty(); ++field) {
            mWidths[field] = std::bit_width(most[field] - mLeast[field]);
            mBits += mWidths[field];
        }
    }

    int Bits() const { return mBits; }

    template <class Bits>
    Bits Of(const SortKey& key) const {
        Bits bits = 0;
        for (int field = 0; field < kSortFields; ++field) bits = bits << mWidths[field] | (key[field] - mLeast[field]);
        return bits;
    }
    template <class Bits>
    uint32_t PlaceOf(Bits bits) const {
        return mLeast[kPlace] + static_cast<uint32_t>(bits & ((Bits{1} << mWidths[kPlace]) - 1));
    }

private:
    SortKey mLeast;
    std::array<int, kSortFields> mWidths{};
    int mBits = 0;
};

/// Sorts distinct numbers by merging runs of doubling length, taking each next number without a branch: a bag's keys
/// lie in no order that a comparing sort's guesses could follow, and its wrong guesses cost more than its comparisons.
template <class Bits>
class BranchFreeSort {
public:
    static void Sort(std::vector<Bits>& keys) {
        const size_t count = keys.size();
        std::vector<Bits> merged(count);
        Bits* from = keys.data();
        Bits* to = merged.data();
        for (size_t width = 1; width < count; width *= 2) {
            for (size_t start = 0; start < count; start += 2 * width) {
                if (start + 2 * width <= count)
                    MergeHalves(from + start, width, to + start);
                else
                    Merge(from + start, from + std::min(start + width, count), from + count, to + start);
            }
            std::swap(from, to);
        }
        if (from != keys.data()) std::copy(from, from + count, keys.data());
    }

private:
    /// Two runs of `half` numbers each, merged from both ends at once, so that the two chains of waits overlap. Each
    /// end takes `half` numbers, so neither looks past the end of a run: to do so it would have taken a whole run.
    static void MergeHalves(const Bits* first, size_t half, Bits* out) {
        const Bits* left = first;
        const Bits* right = first + half;
        const Bits* leftLast = first + half - 1;
        const Bits* rightLast = first + 2 * half - 1;
        Bits* front = out;
        Bits* back = out + 2 * half - 1;
        for (size_t step = 0; step < half; ++step) {
            const bool rightFirst = *right < *left;
            *front++ = rightFirst ? *right : *left;
            right += rightFirst;
            left += !rightFirst;
            const bool leftLater = *rightLast < *leftLast;
            *back-- = leftLater ? *leftLast : *rightLast;
            leftLast -= leftLater;
            rightLast -= !leftLater;
        }
    }

    /// The same for runs of other lengths, from the front alone.
    static void Merge(const Bits* left, const Bits* leftEnd, const Bits* rightEnd, Bits* out) {
        const Bits* right = leftEnd;
        while (left != leftEnd && right != rightEnd) {
            const bool rightFirst = *right < *left;
            *out++ = rightFirst ? *right : *left;
            right += rightFirst;
            left += !rightFirst;
        }
        std::copy(right, rightEnd, std::copy(left, leftEnd, out));
    }
};

/// The places of `keys` in their order, sorted as numbers of `Bits`.
template <class Bits>
std::vector<uint32_t> SortedPacked(const std::vector<SortKey>& keys, const KeyPacking& packing) {
    std::vector<Bits> packed;
    packed.reserve(keys.size());
    for (const SortKey& key : keys) packed.push_back(packing.Of<Bits>(key));
    BranchFreeSort<Bits>::Sort(packed);
    std::vector<uint32_t> places;
    places.reserve(keys.size());
    for (const Bits bits : packed) places.push_back(packing.PlaceOf(bits));
    return places;
}

/// Whether quick use lets boxes of a template be opened, asked once for each template, since it counts the bag.
class OpeningRule {
public:
    bool LetsOpen(const ItemIndex& index) {
        const auto known = std::ranges::find(mKnown, index, &std::pair<ItemIndex, bool>::first);
        return known != mKnown.end() ? known->second : mKnown.emplace_back(index, Item::QuickUseLetsOpen(index)).second;
    }

private:
    std::vector<std::pair<ItemIndex, bool>> mKnown;
};

/// The order of the items that are left. In the main bag, boxes that can be opened come first, those that expire
/// soonest before the others; then, as in the repository, by kind, and of one kind the most first.
std::vector<uint32_t> Sorted(const std::vector<Placed>& items, bool mainBag) {
    constexpr uint32_t kOpenInTime = 0, kOpen = 1, kOther = 2;
    std::vector<SortKey> keys;
    keys.reserve(items.size());
    OpeningRule opening;
    for (uint32_t place = 0; place < items.size(); ++place) {
        const Placed& item = items[place];
        if (item.MergedAway()) continue;
        SortKey& key = keys.emplace_back();
        if (mainBag) {
            const bool canOpen = item.boxInTime && opening.LetsOpen(item.index);
            key[kGroup] = !canOpen ? kOther : item.timeOut != 0 ? kOpenInTime : kOpen;
            key[kExpiry] = key[kGroup] == kOpenInTime ? item.timeOut : 0;
        }
        key[kGenre] = Ascending(item.index.nGenre);
        key[kDetail] = Ascending(item.index.nDetailType);
        key[kParticular] = Ascending(item.index.nParticular);
        key[kLevel] = Descending(item.index.nLevel);
        key[kCount] = Descending(item.count);
        key[kPlace] = place;
    }
    const KeyPacking packing(keys);
    if (packing.Bits() <= 64) return SortedPacked<uint64_t>(keys, packing);
    if (packing.Bits() <= 128) return SortedPacked<unsigned __int128>(keys, packing);
    std::ranges::sort(keys);
    std::vector<uint32_t> places;
    places.reserve(keys.size());
    for (const SortKey& key : keys) places.push_back(key[kPlace]);
    return places;
}

/// The places of the items in their new order. The items that the rank table names come first, entry by entry; each
/// entry takes the run of its items that it meets first in the sorted order.
std::vector<uint32_t> Rank(std::vector<uint32_t> rest, const std::vector<Placed>& items, const List<ItemIndex>& ranks) {
    constexpr uint32_t kTaken = UINT32_MAX;
    std::vector<uint32_t> result;
    result.reserve(rest.size());
    for (const ItemIndex& rank : ranks) {
        bool found = false;
        for (uint32_t& place : rest) {
            if (place != kTaken && items[place].index == rank) {
                result.push_back(std::exchange(place, kTaken));
                found = true;
            } else if (found) {
                break;
            }
        }
    }
    for (const uint32_t place : rest)
        if (place != kTaken) result.push_back(place);
    return result;
}

/// The swaps that bring item k of `order` into cell k, in reading order, with the room as it changes on the way.
List<Switch> PlanSwaps(const std::vector<uint32_t>& order, const std::vector<Placed>& items, const ItemRoom& room,
                       ITEM_ROOM type) {
    const int32_t width = room.maxWidth();
    // Which of `order` is noted at each cell, and where each is noted; -1 for none.
    std::vector<int32_t> atCell(static_cast<size_t>(width * room.maxHeight()), -1);
    std::vector<int32_t> cellOf(order.size(), -1);
    for (size_t k = 0; k < order.size(); ++k) {
        cellOf[k] = items[order[k]].cell;
        atCell[cellOf[k]] = static_cast<int32_t>(k);
    }
    List<Switch> swaps;
    swaps.Reserve(static_cast<int32_t>(order.size()));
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
void SendInParts(List<Switch> entries) {
    constexpr int32_t kMostEntries = UINT8_MAX;
    const auto send = [](List<Switch> part) {
        Request request;
        request.*Entries = std::move(part);
        DovNetAgent::Instance()->Send(request);
    };
    if (entries.Count() <= kMostEntries) {
        // A room holds fewer items than one request can carry, so its list goes whole, uncopied.
        if (!entries.IsEmpty()) send(std::move(entries));
        return;
    }
    for (int32_t first = 0; first < entries.Count(); first += kMostEntries)
        send(List<Switch>::From(entries.Span().subspan(first, std::min(entries.Count() - first, kMostEntries))));
}

}  // namespace

void BagInfo::DealWithStackItem(const Ref<ItemRoom>& room, ITEM_ROOM type) {
    std::vector<Placed> items = ItemsOf(*room);
    SendInParts<DealWithStackItems, &DealWithStackItems::merges>(MergeStacks(items, type, room->maxWidth()));
}

void BagInfo::Tidy(ITEM_ROOM type) {
    const Ref<ItemRoom> room = PlayerItem::GetRoom(type);
    std::vector<Placed> items = ItemsOf(*room);
    SendInParts<DealWithStackItems, &DealWithStackItems::merges>(MergeStacks(items, type, room->maxWidth()));
    const std::vector<uint32_t> order = Rank(Sorted(items, type == ITEM_ROOM::MAINBAG), items, bagRankData);
    List<Switch> swaps = PlanSwaps(order, items, *room, type);
    std::vector<std::pair<ItemPos, ItemPos>> switches;
    switches.reserve(static_cast<size_t>(swaps.Count()));
    for (const Switch& swap : swaps)
        switches.emplace_back(ItemPos(swap.byPickRoom, swap.byPickX, swap.byPickY),
                              ItemPos(swap.byDropRoom, swap.byDropX, swap.byDropY));
    PlayerItem::ItemSwitches(switches);
    SendInParts<ItemSwitchs, &ItemSwitchs::moves>(std::move(swaps));
}
