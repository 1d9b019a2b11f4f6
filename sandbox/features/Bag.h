#pragma once

#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "core/values/CostData.h"
#include "core/values/ItemDefine.h"
#include "proto/ItemEnums.h"
#include "sandbox/features/Loot.h"

namespace Kprotocol {
class KVIEWITEMINFO;
}

/// As the sandbox keeps them from one run to the next.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ItemIndex, nGenre, nDetailType, nParticular, nLevel)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ItemPos, room, x, y)

namespace sandbox {

/// Templates of the sample's item tables.
namespace SampleItems {
inline constexpr ItemIndex kSword{1, 1, 1, 1};
inline constexpr ItemIndex kClothArmor{1, 3, 1, 1};
inline constexpr ItemIndex kIronArmor{1, 3, 2, 1};
inline constexpr ItemIndex kRing{1, 4, 1, 1};
inline constexpr ItemIndex kPotion{17, 1, 1, 1};
inline constexpr ItemIndex kHerb{18, 1, 1, 1};
inline constexpr ItemIndex kTusk{18, 1, 2, 1};
/// The elder's task gives it, and the merchant takes it.
inline constexpr ItemIndex kLetter{18, 1, 3, 1};
/// Using it gives the first pet; pets eat the food.
inline constexpr ItemIndex kPetContract{18, 4, 2, 1};
inline constexpr ItemIndex kPetFood{18, 4, 1, 1};
/// With its key, the two are offered for quick use.
inline constexpr ItemIndex kChest{18, 201, 1, 1};
inline constexpr ItemIndex kChestKey{18, 1, 4, 1};
/// The defence suit: the iron armour and these three.
inline constexpr ItemIndex kSuitHelm{1, 9, 1, 1};
inline constexpr ItemIndex kSuitBoots{1, 7, 1, 1};
inline constexpr ItemIndex kSuitBelt{1, 8, 1, 1};
/// An orange armour weaker than any other.
inline constexpr ItemIndex kFadedArmor{1, 3, 3, 1};
/// Sets into armour, and into weapons.
inline constexpr ItemIndex kJadeGem{26, 1, 1, 1};
inline constexpr ItemIndex kRedGem{26, 1, 2, 1};
inline constexpr ItemIndex kRefiningStone{18, 3, 1, 1};
/// The ride's equipment: a saddle and a barding.
inline constexpr ItemIndex kSaddle{1, 12, 1, 1};
inline constexpr ItemIndex kBarding{1, 17, 1, 1};
}  // namespace SampleItems

/// What a piece of equipment has had done to it.
struct ItemExtras {
    /// A socket's state: 255 closed, 0 locked, 1 open; and its gem.
    struct Socket {
        uint32_t status = 255;
        ItemIndex gem;
    };
    static constexpr int32_t kSockets = 8;

    /// A famous general's mark, as the sample's "famousgeneral" table has it; id 0 is none.
    struct Famous {
        int32_t id = 0;
        int32_t level = 0;
        int32_t equipLevel = 0;
    };

    /// The pairs of a random attribute and its level that the piece rolled, as the ride's equipment has them.
    static constexpr int32_t kRolls = 12;

    int32_t refine = 0;
    /// The enhancement of the ride's equipment.
    int32_t enhance = 0;
    std::array<int32_t, kRolls> rolls{};
    eRuneLevel rune = eRuneLevel::None;
    std::array<Socket, kSockets> sockets;
    Famous famous;
    /// Bound to its owner: it cannot be sold to another player.
    bool bound = false;
};

/// Onto a stack that has room, or else into the first free cell. It is lost when the bag is full.
void GiveItem(Session& session, const ItemIndex& index, int32_t count = 1,
              KE_ADD_ITEM_WAY way = KE_ADD_ITEM_WAY::emKADDITEM_PICK);
/// Into the first free cell, as a stack of its own, whatever stacks of its template the bag holds.
void GiveStack(Session& session, const ItemIndex& index, int32_t count);
/// Pours the stack in `from` onto the one in `onto` as far as it holds, and sends the new counts; false, changing
/// nothing, unless both are stacks of one template.
bool PourStack(Session& session, const ItemPos& from, const ItemPos& onto);
/// Swaps what two cells of the bag hold and says nothing: the client that asked has done the same.
bool SwapCells(Session& session, const ItemPos& first, const ItemPos& second);
/// False, taking nothing, unless the stack of that id holds at least `count` of that template.
bool TakeItem(Session& session, uint32_t itemId, const ItemIndex& index, int32_t count);
/// How many of a template the bag holds, over all its stacks.
int32_t CountItems(Session& session, const ItemIndex& index);
/// False, taking nothing, unless the bag holds at least `count` of that template.
bool TakeItems(Session& session, const ItemIndex& index, int32_t count);
/// What the role wears, as its own client is told it.
std::vector<Kprotocol::KVIEWITEMINFO> WornItems(Session& session);
/// The quality of one of the sample's templates.
PropQuality QualityOf(const ItemIndex& index);
/// Whether the sample's tables have such a template.
bool IsSampleItem(const ItemIndex& index);
/// The template of the stack of that id; none when the role has no such stack.
std::optional<ItemIndex> ItemIndexOf(Session& session, uint32_t itemId);
/// The template of the stack in that cell; none when the cell is empty.
std::optional<ItemIndex> ItemIndexAt(Session& session, const ItemPos& place);
/// Where the stack of that id lies; none when the role has no such stack.
std::optional<ItemPos> PlaceOf(Session& session, uint32_t itemId);
/// The id of the stack in that cell; none when the cell is empty.
std::optional<uint32_t> ItemIdAt(Session& session, const ItemPos& place);
/// Whether one of the sample's templates is a piece of the ride's equipment.
bool IsRideEquipment(const ItemIndex& index);
/// One of the stack in that cell, and its template; none when the cell is empty.
std::optional<ItemIndex> TakeItemAt(Session& session, const ItemPos& place);
/// The ids of the stacks of a template, in the order they were given.
std::vector<uint32_t> ItemIdsOf(Session& session, const ItemIndex& index);
/// The extras of the stack of that id; none when the role has no such stack.
ItemExtras* ExtrasOf(Session& session, uint32_t itemId);
/// Describes the stack of that id to the client again, as it is now.
void ResendItem(Session& session, uint32_t itemId);
/// A negative amount takes some away.
void GiveMoney(Session& session, eCurrencyType currency, int32_t amount);
int32_t MoneyOf(Session& session, eCurrencyType currency);

/// Drops that go into the bag of whoever picks them up.
WorldObject& DropItem(World& world, uint32_t mapId, int32_t x, int32_t y, const ItemIndex& index);
WorldObject& DropCoins(World& world, uint32_t mapId, int32_t x, int32_t y, int32_t amount);

}  // namespace sandbox
