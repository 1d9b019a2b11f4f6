#include <algorithm>
#include <random>

#include "Figure.h"
#include "core/GameUtils.h"
#include "items/Item.h"
#include "items/ItemRoom.h"
#include "items/PlayerItem.h"
#include "items/bags/BagInfo.h"
#include "net/DovNetAgent.h"
#include "sandbox/features/Bag.h"
#include "support/game/FedAgent.h"
#include "support/game/WorldStage.h"

namespace {

using namespace sandbox::SampleItems;

constexpr int32_t kColumns = ItemDefine::ROOM_MAINBAG_WIDTH;
constexpr int32_t kCells = kColumns * (ItemDefine::ROOM_MAINBAG_HEIGHT + ItemDefine::ROOM_MAINBAG_HEIGHT_EXT);

/// A full bag of the sample's kinds: equipment, full stacks of herbs, tusks and potions, and chests that can be opened,
/// each expiring at its own time, so that every step of the comparison is taken. No stack can take more, so a tidy
/// merges nothing and the bag keeps its items from one run to the next.
class FullBag {
public:
    FullBag() {
        mWorld.AddOwnPlayer();
        const ItemIndex kinds[] = {kSword, kClothArmor, kIronArmor, kRing, kHerb, kTusk, kPotion, kChest};
        for (int32_t cell = 0; cell < kCells; ++cell) {
            const ItemIndex& index = kinds[cell % std::size(kinds)];
            Kprotocol::KITEM_SYNC sync;
            Kprotocol::KVIEWITEMINFO& view = *sync.mutable_item_info();
            view.set_id(cell + 1);
            view.set_genre(index.nGenre);
            view.set_detail(index.nDetailType);
            view.set_particular(index.nParticular);
            view.set_level(index.nLevel);
            view.set_count(index == kHerb || index == kTusk || index == kPotion ? 99 : 1);
            if (index == kChest) view.set_time_out(static_cast<uint32_t>(GameUtils::GetTime()) + 1000 + cell);
            sync.mutable_ext_info()->set_room(Underlying(ITEM_ROOM::MAINBAG));
            sync.mutable_ext_info()->set_x(cell % kColumns);
            sync.mutable_ext_info()->set_y(cell / kColumns);
            mWorld.Receive(S2CProto::s2c_syncitem, sync);
        }
        if (PlayerItem::GetAllItems(ITEM_ROOM::MAINBAG).Count() != kCells)
            throw std::runtime_error("The bag is not as the figure needs it");
    }

    /// Deals the items out over the cells anew, and empties what the last tidy queued for the server.
    void Shuffle() {
        for (int32_t cell = kCells - 1; cell > 0; --cell) {
            const int32_t other = std::uniform_int_distribution<int32_t>(0, cell)(mRandom);
            PlayerItem::ItemSwitch(At(cell), At(other));
        }
        FedAgent(DovNetAgent::ConnectionState::GameServer);
    }

    static bool IsTidy() {
        const Ref<ItemRoom> room = PlayerItem::GetRoom(ITEM_ROOM::MAINBAG);
        return room->GetCell(0, 0) != 0 && PlayerItem::GetItemByPos(At(0))->index == kPotion &&
               PlayerItem::GetItemByPos(At(kCells - 1))->index == kTusk;
    }

private:
    static ItemPos At(int32_t cell) { return {ITEM_ROOM::MAINBAG, cell % kColumns, cell / kColumns}; }

    const WorldStage& mWorld = StandaloneWorld();
    std::mt19937 mRandom{7};
};

/// Tidying a full bag of 170 items that lie in no order, with the requests that tell the server, against sorting 170
/// integers that lie in no order.
const Figure kTidy("bag.tidy", 5, [] {
    FullBag bag;
    bag.Shuffle();
    BagInfo::Instance().SortBag();
    if (!FullBag::IsTidy()) throw std::runtime_error("The tidy did not order the bag");

    std::vector<int32_t> numbers(kCells);
    std::mt19937 random(7);
    return TimeRatioOfFreshRuns(
        [] { BagInfo::Instance().SortBag(); }, [&] { std::ranges::sort(numbers); }, [&] { bag.Shuffle(); },
        [&] { std::ranges::generate(numbers, [&] { return static_cast<int32_t>(random()); }); });
});

}  // namespace
