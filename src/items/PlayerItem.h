#pragma once

#include <span>
#include <utility>

#include "base/Dictionary.h"
#include "base/Immortal.h"
#include "core/values/ItemDefine.h"
#include "core/values/ItemIndex.h"
#include "items/ItemRoom.h"
#include "proto/ItemEnums.h"

class Item;
class Npc;
class WardrobeItem;
struct MagicAttrib;
namespace Kprotocol {
class KITEM_S2C_BREAKUP_RESULT_SYNC;
class KITEM_S2C_ENHANCE_RESULT_SYNC;
class S2C_ITEM_DURABILITY_CHANGE;
}  // namespace Kprotocol

/// The gem action of a request to develop equipment.
enum class eGemOption : int32_t {
    Unknow = 0,
    Attach = 1,
    UnAttach = 2,
    OpenSlot = 3,
    BUpgrade = 4,
    EUpgrade = 5,
    BreakUp = 6,
    QuickAttack = 7,
    RideQuickAttack = 8,
};

/// Where the own player's items lie, what those that are worn do to its entity, and their cool-downs. An id is in at
/// most one cell. The items themselves belong to the `ItemManager`.
class REFLECTED PlayerItem {
public:
    enum class MONEYTYPE : uint8_t { emBIND_MONEY, emNORMAL_MONEY };
    using ENHANCE_MODE = ::ENHANCE_MODE;
    /// The count of a request's ids is one byte.
    static constexpr int32_t kMostRequestIds = 255;
    using Worn = const Ref<Item>&;
    using Wearer = const Ref<Npc>&;

    /// The material of the last request to refine.
    static inline uint32_t CurRefineMaterailId = 0;

    // ---- Rooms (PlayerItem.cpp)

    /// Empty for a value that names no room. Only the equipment, the main bag and the repository have cells.
    static Ref<ItemRoom> GetRoom(ITEM_ROOM type);
    /// For an id that is not placed this gives the first equipment cell, so ask `TryGetItemPos` when in doubt.
    static ItemPos GetItemPos(uint32_t id) { return allItems().GetOr(id); }
    static bool TryGetItemPos(uint32_t id, ItemPos& pos);
    static bool IsWorn(uint32_t id);
    static Ref<Item> GetItemByPos(const ItemPos& pos);
    /// Column by column.
    static List<Ref<Item>> GetAllItems(ITEM_ROOM room);
    static List<Ref<Item>> GetAllItemsByGDPL(ITEM_ROOM room, const ItemIndex& index);
    static List<Ref<Item>> GetAllItemsByGDP(ITEM_ROOM room, int32_t genre, int32_t detail, int32_t particular);
    static int32_t GetCountFreeBagCell() { return GetRoom(ITEM_ROOM::MAINBAG)->CountFree(); }

    /// The server's word holds: the id leaves any other cell, and an item that was in this one loses its place.
    /// Only an id that is new to the registry (`arrived`) may be broken up at once.
    static bool Add(const Ref<Item>& item, const ItemPos& pos, bool arrived = true);
    /// From its cell and from the registry.
    static bool Remove(uint32_t id);
    static bool ItemSwitch(const ItemPos& from, const ItemPos& to);
    /// Makes each switch of `switches`, in order, as `ItemSwitch` would. Where all lie in cells of one room that is not
    /// worn, each cell and each moved item's place is written once, at the end.
    NOT_REFLECTED static void ItemSwitches(std::span<const std::pair<ItemPos, ItemPos>> switches);
    /// Takes off what was worn too: after a reconnection the server sends it all again, for the same entity.
    static void Clear();

    /// Asks to use it once on the own entity; false when it is in no cell.
    static bool ApplyUseItem(uint32_t id);
    /// Asks the server for these drops, if there are any.
    static void PickUpObjs(const List<int32_t>& ids);

    // ---- Cool-downs, which the items of one type share

    /// Starts it with `cd` seconds left; with 0, in full.
    static void SetCDTypeTime(int32_t cdType, float cd);
    static float GetCDTypeTime(int32_t cdType);
    NOT_REFLECTED static void FixedUpdate();

    // ---- Worn equipment (PlayerItemEquipment.cpp)

    /// Puts all six groups of attributes on the own entity, or takes them off. A broken item has none to move.
    static void ModifyAttrib(Worn item, bool equip);
    static void ApplyBaseAttrib(Worn item, Wearer npc) { Move(Group::Base, item, npc, true); }
    static void RemoveBaseAttrib(Worn item, Wearer npc) { Move(Group::Base, item, npc, false); }
    static void ApplyColorAttrib(Worn item, Wearer npc) { Move(Group::Color, item, npc, true); }
    static void RemoveColorAttrib(Worn item, Wearer npc) { Move(Group::Color, item, npc, false); }
    static void ApplyEnhanceAttrib(Worn item, Wearer npc) { Move(Group::Enhance, item, npc, true); }
    static void RemoveEnhanceAttrib(Worn item, Wearer npc) { Move(Group::Enhance, item, npc, false); }
    static void ApplyRandomAttrib(Worn item, Wearer npc) { Move(Group::Random, item, npc, true); }
    static void RemoveRandomAttrib(Worn item, Wearer npc) { Move(Group::Random, item, npc, false); }
    static void ApplyFamousGeneralAtt(Worn item, Wearer npc) { Move(Group::FamousGeneral, item, npc, true); }
    static void RemoveFamousGeneralAtt(Worn item, Wearer npc) { Move(Group::FamousGeneral, item, npc, false); }
    static void ApplyGemAttrib(Worn item, Wearer npc) { Move(Group::Gem, item, npc, true); }
    static void RemoveGemAttrib(Worn item, Wearer npc) { Move(Group::Gem, item, npc, false); }

    NOT_REFLECTED static void s2cChangeDurability(const Kprotocol::S2C_ITEM_DURABILITY_CHANGE& change, Wearer npc);
    NOT_REFLECTED static void S2CEnhanceResult(const Kprotocol::KITEM_S2C_ENHANCE_RESULT_SYNC& answer);
    NOT_REFLECTED static void S2CBreakUpResult(const Kprotocol::KITEM_S2C_BREAKUP_RESULT_SYNC& answer);

    // ---- Developing equipment and breaking items up (PlayerItemDevelopment.cpp). Each answers whether the request
    // left; the server's records bring the outcome

    static bool ApplyGemOption(uint32_t equipId, uint32_t gemId, eGemOption type, int32_t slotIndex);
    static bool ApplyAddRune(uint32_t equipId);
    static bool ApplyEnhanceRideEquip(uint8_t equipPos, const List<uint32_t>& materials);
    static bool ApplyComposeEquip(uint32_t equipId, const List<uint32_t>& materials);
    static bool ApplyInherit(MONEYTYPE money, uint32_t fromEquipId, uint32_t toEquipId);
    /// Unlike the others, it names the material first.
    static bool ApplyRefine(uint32_t equipId, uint32_t materialId, int32_t equipIndex, int32_t materialIndex);
    static bool ApplyRideEquipRefine(uint32_t equipId, uint32_t autoBuy);
    static bool ApplyRideEquipRefineSave(uint32_t equipId);
    static bool ApplyMakeFamous(uint32_t equipId, uint32_t materialId);
    static bool ApplyMakeFamousSave(uint32_t equipId);
    static bool ApplyRideEquipSoulBindWear(uint32_t nTaskId, uint32_t nSoulBindId);
    static bool ApplyRideEquipSoulBindActive(uint32_t nTaskId, uint32_t nSoulBindId);
    static bool ApplyRideEquipSoulBindUplevel(uint32_t nTaskId, uint32_t nSoulBindId);
    static bool ApplyBreakUp(const List<uint32_t>& itemIds);

    /// Breaks new equipment up, where the player has chosen that: true when it asked the server to.
    static bool DecomposeEquip(const Ref<Item>& item);
    /// The VIP level, the switch and the choice of the quality all allow it.
    static bool CanEquipAutoDecompose(PropQuality quality);
    static bool IsAutoDecomposeEquip();
    static void SetIsAutoDecomposeEquip(bool on);
    /// Choosing orange chooses the next orange too.
    static void SetEquipAutoDecomposeState(PropQuality quality, bool state);
    /// Green, blue and purple are always chosen.
    static bool IsSelPropQuality(PropQuality quality);
    static int32_t GetBitValue(int32_t val, int32_t bitIndex, bool state);
    /// The name of the role's preference; empty without an entity or a server.
    static std::string GetEquipAutoDecomposeStateString();

    // ---- The own entity's looks. `part` is an `ePlayerActorEquipPart`

    /// Refused during an escort.
    static bool ApplyWardrobeItemRes(int32_t part, const Ref<WardrobeItem>& item);
    static bool ApplyWardrobeItemRes(int32_t part, int32_t id);
    static bool RemoveWardrobeItemRes(int32_t part) { return ApplyWardrobeItemRes(part, 0); }
    static bool ApplyHairItemRes(int32_t part, uint32_t color);

private:
    enum class Group { Base, Color, Enhance, Random, FamousGeneral, Gem };
    struct CDTypeInfo {
        int32_t cdType;
        float cdTime;  // the seconds that are left
    };

    static void Place(uint32_t id, const ItemPos& pos);
    static void Unplace(uint32_t id);
    /// The same, and takes off what it gave if it was worn.
    static void TakeOut(uint32_t id);
    static CDTypeInfo* FindTimer(int32_t cdType);

    static List<MagicAttrib> AttributesOf(const Item& item, Group group);
    static void Move(Group group, Worn item, Wearer npc, bool apply);
    static void MoveAll(Worn item, Wearer npc, bool apply);
    static bool SendDevelopment(ENHANCE_MODE mode, uint32_t first, uint32_t second, uint8_t moneyType, uint8_t param,
                                const List<uint32_t>& materials = {});
    static void StoreAutoDecompose(const std::string& name, int32_t before, int32_t after);

    static Dictionary<uint32_t, ItemPos>& allItems() {
        struct Tag;
        return Immortal<Dictionary<uint32_t, ItemPos>, Tag>();
    }
    static List<CDTypeInfo>& cdTypeTimes() {
        struct Tag;
        return Immortal<List<CDTypeInfo>, Tag>();
    }
};
