#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "base/Delegate.h"
#include "base/Dictionary.h"
#include "base/Math.h"
#include "core/Singleton.h"
#include "core/values/CostData.h"
#include "core/values/ItemDefine.h"

class Item;
class Npc;
class WidgetSprite;
struct BPT_EQUIP_REQATTR;
namespace Kprotocol {
class KVIEWITEMINFO;
}

/// The registry of the own player's items by their ids, and the rules that go by an item's kind.
class REFLECTED ItemManager final : public Singleton<ItemManager> {
public:
    using Requirements = const List<BPT_EQUIP_REQATTR>&;
    using Stars = const List<Ref<WidgetSprite>>&;

    static constexpr int32_t StarCount = 10;  // in a star level

    /// Makes the item, which takes the place of any other of its id. Empty when it has no template.
    NOT_REFLECTED Ref<Item> Add(const Kprotocol::KVIEWITEMINFO& info);
    /// Leaves the rooms alone: see `PlayerItem::Remove`.
    void Remove(uint32_t id) { m_Items.Remove(id); }
    /// Also empties the rooms.
    void Clear();

    Ref<Item> GetItemByID(uint32_t id) const { return m_Items.GetOr(id); }
    /// The items of these ids, in their order; empty for an id that it does not know. Where they are many of the
    /// registry, it is walked once, since a look-up for each would find each far from the last.
    std::vector<Ref<Item>> GetItemsByID(std::span<const uint32_t> ids) const;
    Ref<Item> GetItemByIndexInAllRoom(const ItemIndex& index) const;

    // ---- One room, column by column

    Ref<Item> GetItemByIndex(const ItemIndex& index, ITEM_ROOM room) const;
    Ref<Item> GetItemByIndexAndCheckBind(const ItemIndex& index, bool bind, ITEM_ROOM room) const;
    void ForeachItemByIndex(const Callback<Ref<Item>>& action, const ItemIndex& index, ITEM_ROOM room) const;
    List<Ref<Item>> GetItemsByItemClass(std::string_view itemClass, ITEM_ROOM room) const;
    List<Ref<Item>> GetItemsByGenre(ITEM_GENRE genre, ITEM_ROOM room) const;
    Ref<Item> GetItemByPos(ITEM_ROOM room, int32_t x, int32_t y) const;
    Dictionary<ItemIndex, int32_t> GetPropsCount(ITEM_ROOM room) const;

    /// These count the main bag only.
    int32_t GetItemNumInBag(const ItemIndex& index) const { return CountInBag(index, std::nullopt); }
    int32_t GetItemNumInBgByBind(const ItemIndex& index, bool bind) const { return CountInBag(index, bind); }
    static bool HasEnoughNum(const CommonMaterialData& data);

    /// Whether anything of the sort is worn; with the filter, anything that can be advanced.
    bool IsEquippedEquipment(bool canBeAdvanceFilter) const;
    bool IsEquippedRideEquipment(bool canBeAdvanceFilter) const;
    bool IsEquippedDragonBall(bool canBeAdvanceFilter) const;

    // ---- Kinds and how they are shown (ItemManagerRules.cpp)

    /// `NUM` for a kind that is not worn in the equipment room.
    static KE_EQUIP_POSITION GetEquipPos(ITEM_EQUIP_DETAILTYPE type);

    /// From a colour name of the tables; `Normal` for any other text.
    static PropQuality GetPropQuality(std::string_view nameColor);
    static RoundBoxQuality GetRoundBoxQuality(std::string_view nameColor);
    /// The quality's colour code.
    static std::string GetColorStr(PropQuality pq, bool useLightColor);
    /// `content` in that colour.
    static std::string GetColorStr(std::string_view content, PropQuality pq, bool useLightColor);
    static Color GetQltColorRGB(PropQuality pq);

    /// As the scripts word them.
    static std::string GetEquipReqDes(Requirements req, const Ref<Npc>& npc);
    static std::string GetEquipReqTips(Requirements req, const Ref<Npc>& npc);
    /// Only faction and level are checked. An empty `npc` stands for the own player's.
    static bool IsMatchReq(Requirements req, const Ref<Npc>& npc = nullptr);

    /// Enhancement 1 to 10 is that many stars of level 1, 11 is one of level 2, and so on.
    static void GetStarInfo(int32_t enhance, int32_t& starLvl, int32_t& starNum);
    /// Hides the stars beyond the enhancement `limit`.
    static void SetStar(Stars stars, int32_t enhance, int32_t limit);
    /// One star, with the count on its label.
    static void SetStarEx(Stars stars, int32_t enhance, int32_t limit);
    static void ResetStar(Stars stars);

private:
    int32_t CountInBag(const ItemIndex& index, std::optional<bool> bind) const;
    bool WearsAny(std::initializer_list<KE_EQUIP_POSITION> positions, bool canBeAdvanceFilter) const;

    Dictionary<uint32_t, Ref<Item>> m_Items;
};
