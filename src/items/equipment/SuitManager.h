#pragma once

#include <array>
#include <optional>

#include "base/Dictionary.h"
#include "core/Messenger.h"
#include "core/Singleton.h"
#include "core/values/CostData.h"
#include "core/values/ItemDefine.h"
#include "core/values/MagicAttrib.h"
#include "data/TableHandler.h"
#include "proto/ItemEnums.h"

class Item;
class Npc;

/// What one suit size of a group gives.
struct REFLECTED SuitInfo {
    int32_t SuitAttribId = 0;  // its row of "suitemagic"
    int32_t SuitBattlePoint = 0;
};

/// The suits of one group, equipment level and rune level.
struct REFLECTED RuneInfo final : Object {
    int32_t GroupLevel = 0;  // the equipment level
    int32_t RuneBattlePoint = 0;
    /// The suits of two, three and four pieces, and a fourth entry that no suit uses.
    List<SuitInfo> BaseSuitInfoList;
};

/// One suit group, with its suits by equipment level and rune level.
struct REFLECTED EquipGroupData final : Object {
    eEquipGroupType GroupType = eEquipGroupType::None;
    std::string GroupName;
    Dictionary<int32_t, Dictionary<eRuneLevel, Ref<RuneInfo>>> RuneInfoDic;
};

/// What the costs of attaching a rune are filed under.
struct REFLECTED RuneAttachCostIndex {
    int32_t DetailType = 0;
    int32_t Level = 0;  // the equipment level
    eRuneLevel RuneLevel = eRuneLevel::None;

    bool operator==(const RuneAttachCostIndex&) const = default;
    size_t Hash() const { return HashOf(DetailType, Level, static_cast<int32_t>(RuneLevel)); }
};

/// Runes on equipment, and the suits that worn pieces with runes form. The suits' attributes stay on the own entity in
/// step with what is worn: each recount applies or removes only what changed since the one before.
class REFLECTED SuitManager final : public Singleton<SuitManager> {
public:
    using Currencies = List<CurrencyData>;
    using Materials = List<CommonMaterialData>;

    /// The task-value group that holds the rune materials.
    static constexpr int32_t GroupId = 2037;
    static constexpr std::array<int32_t, 3> SuitNums{2, 3, 4};

    SuitManager();

    eEquipGroupType GetGroupType(int32_t detailType) const;
    /// Empty when the kind is in no group.
    std::string GetGroupName(int32_t detailType) const;
    Ref<RuneInfo> GetRuneInfo(int32_t detailType, int32_t equipLevel, eRuneLevel runeLevel) const;
    /// Empty for an item without a rune.
    Ref<RuneInfo> GetRuneInfo(const Ref<Item>& item) const;
    /// None for an id that "suitemagic" does not have.
    std::optional<List<MagicAttrib>> GetMagicAttribs(int32_t suitAttribId) const;
    /// The kinds of the same group, in the table's order.
    List<int32_t> GetSameGroupTypeEquip(int32_t detailType) const;
    /// The kinds of the pieces worn in that kind's group that have at least that rune and equipment level.
    List<int32_t> GetBetterEquip(int32_t detailType, int32_t equipLevel, eRuneLevel runeLevel) const;
    /// The same of the pieces given, of any group.
    List<int32_t> GetBetterEquip(int32_t detailType, int32_t equipLevel, eRuneLevel runeLevel,
                                 const List<Ref<Item>>& pieces) const;

    /// None but for the two rune levels.
    std::optional<Currencies> GetRuneAttachCostMaterails(int32_t detailType, int32_t equipLevel,
                                                         eRuneLevel runeLevel) const;
    std::optional<Materials> GetRuneAttachCostCommonMaterialDatas(int32_t detailType, int32_t equipLevel,
                                                                  eRuneLevel runeLevel) const;
    /// What the next rune level costs; none when the item cannot take one.
    std::optional<Currencies> GetNextRuneAttachCostMaterails(const Ref<Item>& item) const;
    /// What all its rune levels cost, its own first; none when it has no rune or no level has costs.
    std::optional<Currencies> GetRuneRecyleMaterail(const Ref<Item>& item) const;
    std::optional<Materials> GetRuneRecyleItem(const Ref<Item>& item) const;
    NOT_REFLECTED Dictionary<RuneAttachCostIndex, Currencies> GetAllCostMaterialsData() const { return mCostMaterails; }

    /// The own player's amount of a rune material.
    int32_t GetMaterialNum(const CurrencyData& material) const;
    int32_t GetMaterialNum(int32_t detailType, eRuneLevel runeLevel) const;
    bool IsMaterailEnough(const CurrencyData& material) const {
        return GetMaterialNum(material) >= material.materialNum;
    }
    bool CanAddRune(const Ref<Item>& item) const;

    /// Counts the suits again, on `npc` or else the own entity, and applies the difference.
    void ModifySuiteMagicAttrib(const Ref<Npc>& npc = nullptr);
    /// A table of task ids and the items shown for them.
    void LoadTaskId2ItemIndex(ByteView data);
    ItemIndex GetTaskItemIndex(int32_t taskId) const { return mCostTaskId2ItemIndex.GetOr(taskId); }

    void LoadGroupBaseInfoTable(std::string_view file, ByteView data);
    void LoadGroupLevelDataTable(std::string_view file, ByteView data);
    void LoadMagicAttribInfo(std::string_view file, ByteView data);
    void LoadSuitCost(std::string_view file, ByteView data);

private:
    using Pieces = List<Ref<Item>>;
    using Counts = Dictionary<int32_t, int32_t>;

    void OnLoginEnd();
    void OnRuneChanged() { ModifySuiteMagicAttrib(); }
    void OnItemArrived(Ref<Item> item);
    void OnItemRemoved(ITEM_ROOM room, Ref<Item> item);
    void OnItemSwitched(ItemPos from, ItemPos to);
    void OnEquipmentChanged();

    void CollectWornRunes();
    eRuneLevel SuitRuneLevel(const Pieces& pieces, int32_t size) const;
    void CountSuits(const Pieces& pieces);
    void ApplyDifference(Npc& npc);
    template <class Cost>
    std::optional<List<Cost>> RecycleCosts(const Ref<Item>& item,
                                           const Dictionary<RuneAttachCostIndex, List<Cost>>& costs) const;

    Dictionary<int32_t, Ref<EquipGroupData>> mGroupInfo;  // by detail type, in "suitedefine" order
    Dictionary<eEquipGroupType, Ref<EquipGroupData>> mGroupDic;
    Dictionary<int32_t, List<MagicAttrib>> mAttribInfo;
    Dictionary<RuneAttachCostIndex, Currencies> mCostMaterails;
    Dictionary<RuneAttachCostIndex, Materials> mCostItems;
    /// By detail type: the task ids of its two materials, the general one in the high half.
    Dictionary<int32_t, int32_t> mEquipCostTaskIdDic;
    Dictionary<int32_t, ItemIndex> mCostTaskId2ItemIndex;
    /// How many times each suit's attributes lie on the entity now.
    Counts mCurSuitAttribAdded;
    Counts mTempSuitAttribDic;
    Dictionary<eEquipGroupType, Pieces> mEquipSortDic;
    Subscriptions mSubscriptions;
};
