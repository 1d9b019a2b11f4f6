/*
 * Loads the suit tables, answers questions about runes and their costs, and keeps the attributes
 * of worn suits applied to an entity. Item, rune and login messages lead to a full recount: worn
 * pieces with runes are gathered by group and sorted, suits are counted by attribute id, and the
 * difference from the previous count is applied. That previous count is the sole record of what
 * was put on, so it must change together with the entity. Group definitions have to be loaded
 * before the group level table, which refers to them.
 */
#include "items/equipment/SuitManager.h"

#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "combat/UIHelperAttributes.h"
#include "core/MessengerKeyDefine.h"
#include "core/defines/ClientHooks.h"
#include "data/TabFileEx.h"
#include "items/Item.h"
#include "items/ItemEvents.h"
#include "items/ItemManager.h"
#include "items/PlayerItem.h"
#include "ui/UIHelper.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace {

namespace Keys = MessengerKeyDefine;

// The level table has four suit columns, while SuitNums has three sizes, so the counting never
// reaches the fourth.
constexpr int32_t kSuitColumns = 4;
constexpr int32_t kSuitMagics = 3;
constexpr int32_t kMaterialParts = 5;
constexpr int32_t kTaskIdBits = 16;

// Worn pieces of other groups are ignored when suits are counted, though the lookups still answer
// for them.
const eEquipGroupType kCountedGroups[] = {eEquipGroupType::Defense, eEquipGroupType::Attack};

// One step down by number; it has no lower bound, so the loops that use it must stop by
// themselves.
eRuneLevel Lower(eRuneLevel level) { return static_cast<eRuneLevel>(Underlying(level) - 1); }

/// Entries of a cost cell: split at ";", each split at ",", empty entries passed over.
List<List<std::string>> CostEntries(std::string_view cell) {
    List<List<std::string>> entries;
    for (const std::string& entry : Text::Split(cell, ';', Text::Empty::Skip)) entries.Add(Text::Split(entry, ','));
    return entries;
}

// Reads a type and an amount from each entry: "1,200;2,50" gives 200 of type 1 and 50 of type 2.
// An entry with a single part is passed over, and parts after the second are ignored.
List<CurrencyData> CurrencyCosts(std::string_view cell) {
    List<CurrencyData> costs;
    for (const List<std::string>& parts : CostEntries(cell))
        if (parts.Count() >= 2)
            costs.Add({static_cast<eCurrencyType>(Parse<int32_t>(parts[0])), Parse<int32_t>(parts[1])});
    return costs;
}

List<CommonMaterialData> MaterialCosts(std::string_view cell) {
    List<CommonMaterialData> costs;
    for (const List<std::string>& parts : CostEntries(cell)) {
        // A lone part, such as a placeholder, counts as no cost. From two parts on the entry is
        // meant as a material, so with fewer than five the load fails instead of storing a partial
        // cost.
        if (parts.Count() < 2) continue;
        if (parts.Count() < kMaterialParts) throw FormatError(Format("\"{0}\" is short of a material's numbers", cell));
        std::array<int32_t, kMaterialParts> numbers{};
        // Parsed as a double first, so that a cell written as "3.0" is accepted and becomes 3.
        for (int32_t part = 0; part < kMaterialParts; ++part) numbers[part] = ToInt(Parse<double>(parts[part]));
        costs.Add({numbers[0], numbers[1], numbers[2], numbers[3], numbers[4]});
    }
    return costs;
}

Ref<Item> WornItemOf(int32_t detailType) {
    const KE_EQUIP_POSITION slot = ItemManager::GetEquipPos(static_cast<ITEM_EQUIP_DETAILTYPE>(detailType));
    return PlayerItem::GetItemByPos(ItemPos(ITEM_ROOM::EQUIP, Underlying(slot), 0));
}

// Both limits are inclusive: a piece that equals them counts as well. A higher rune does not make
// up for a lower equipment level, or the other way round.
bool IsBetter(const Item& piece, int32_t equipLevel, eRuneLevel runeLevel) {
    return piece.HasAddedRune() && piece.RuneLevel >= runeLevel && piece.index.nLevel >= equipLevel;
}

}  // namespace

// The types given to Add are the message's arguments and match the handler's parameters. Added and
// synced items share one handler, since either can change what is worn. A rune change recounts at
// once, without the login check that the item handlers go through.
SuitManager::SuitManager() {
    mSubscriptions.Add<>(Keys::Key_PlayerLoginEnd, {this, &SuitManager::OnLoginEnd});
    mSubscriptions.Add<>(Keys::Key_ExchangeServerOver, {this, &SuitManager::OnLoginEnd});
    mSubscriptions.Add<>(Keys::Key_UpdateSuitRuneAttrib, {this, &SuitManager::OnRuneChanged});
    mSubscriptions.Add<Ref<Item>>(Keys::Key_AddItem, {this, &SuitManager::OnItemArrived});
    mSubscriptions.Add<Ref<Item>>(Keys::Key_SyncItem, {this, &SuitManager::OnItemArrived});
    mSubscriptions.Add<ITEM_ROOM, Ref<Item>>(Keys::Key_RemoveItem, {this, &SuitManager::OnItemRemoved});
    mSubscriptions.Add<ItemPos, ItemPos>(Keys::Key_SwitchItem, {this, &SuitManager::OnItemSwitched});
}

// ---- Tables

void SuitManager::LoadGroupBaseInfoTable(std::string_view, ByteView data) {
    const TabFileEx table(data);
    const TabColumn typeColumn = table.Column("SuiteType");
    const TabColumn nameColumn = table.Column("SuiteName");
    const TabColumn detailTypeColumn = table.Column("DetailType");
    const TabColumn lowColumn = table.Column("ShowTaskIDLow");
    const TabColumn highColumn = table.Column("ShowTaskIDHigh");
    for (const TabRow& row : table.Rows(3)) {
        const auto type = static_cast<eEquipGroupType>(row.Int(typeColumn));
        // A group has one row for each of its equipment kinds. The first row creates the shared
        // record and gives it its name; later rows only link their kind to it, and their name is
        // not read.
        Ref<EquipGroupData>& group = mGroupDic.GetOrAdd(type);
        if (!group) {
            group = New<EquipGroupData>();
            group->GroupType = type;
            group->GroupName = row.String(nameColumn);
        }
        const int32_t detailType = row.Int(detailTypeColumn);
        mGroupInfo.Set(detailType, group);
        // Packs two task ids into one integer, with the "Low" column in the high half. Low 3 and
        // High 5 give 3 * 65536 + 5 = 196613. The "High" id must fit 16 bits, or it would change
        // the other one.
        mEquipCostTaskIdDic.Set(detailType, row.Int(highColumn) | row.Int(lowColumn) << kTaskIdBits);
    }
}

void SuitManager::LoadGroupLevelDataTable(std::string_view, ByteView data) {
    const TabFileEx table(data);
    const TabColumn typeColumn = table.Column("SuiteType");
    const TabColumn levelColumn = table.Column("Level");
    const TabColumn qualityColumn = table.Column("SuiteQuality");
    const TabColumn pointColumn = table.Column("AttachBattlePoint");
    std::array<std::pair<TabColumn, TabColumn>, kSuitColumns> suits;
    for (int32_t suit = 0; suit < kSuitColumns; ++suit)
        suits[suit] = {table.Column(Format("SuiteMagicId{0}", suit + 1)),
                       table.Column(Format("SuiteBattlePoint{0}", suit + 1))};
    for (const TabRow& row : table.Rows(3)) {
        const Ref<EquipGroupData> group = mGroupDic.GetOr(static_cast<eEquipGroupType>(row.Int(typeColumn)));
        // Stops the load at a row whose group is unknown; this is why the group definitions must
        // come first.
        if (!group) throw KeyError(Format("Row {0} names a suit group that has no definition", row.Number()));
        const auto info = New<RuneInfo>();
        info->GroupLevel = row.Int(levelColumn);
        info->RuneBattlePoint = row.Int(pointColumn);
        // The order matters: CountSuits picks an entry by its position, so column 1 belongs to two
        // pieces, column 2 to three and column 3 to four. Empty columns are added too, to keep the
        // positions.
        for (const auto& [id, point] : suits) info->BaseSuitInfoList.Add({row.Int(id), row.Int(point)});
        group->RuneInfoDic.GetOrAdd(info->GroupLevel).Set(static_cast<eRuneLevel>(row.Int(qualityColumn)), info);
    }
}

void SuitManager::LoadMagicAttribInfo(std::string_view, ByteView data) {
    const TabFileEx table(data);
    const TabColumn idColumn = table.Column("SuiteMagicId");
    std::array<UIHelper::MagicColumns, kSuitMagics> magics;
    for (int32_t magic = 0; magic < kSuitMagics; ++magic) {
        magics[magic].name = table.Column(Format("SuiteMA{0}Name", magic + 1));
        for (int32_t value = 0; value < 3; ++value)
            magics[magic].values[value] = table.Column(Format("SuiteMA{0}PA{1}", magic + 1, value + 1));
    }
    for (const TabRow& row : table.Rows(3)) {
        List<MagicAttrib> attributes;
        // A magic with a blank name is left out, so a suit may have from zero to three attributes.
        for (const UIHelper::MagicColumns& magic : magics)
            if (!row.Text(magic.name).empty()) attributes.Add(UIHelper::MagicReadFromConfig(row, magic));
        mAttribInfo.Set(row.Int(idColumn), attributes);
    }
}

void SuitManager::LoadSuitCost(std::string_view, ByteView data) {
    const TabFileEx table(data);
    const TabColumn detailTypeColumn = table.Column("DetailType");
    const TabColumn levelColumn = table.Column("Level");
    const TabColumn qualityColumn = table.Column("SuiteQuality");
    const TabColumn costColumn = table.Column("AttachCost");
    const TabColumn itemCostColumn = table.Column("AttachItemCost");
    for (const TabRow& row : table.Rows(3)) {
        const RuneAttachCostIndex key{row.Int(detailTypeColumn), row.Int(levelColumn),
                                      static_cast<eRuneLevel>(row.Int(qualityColumn))};
        // An empty cell is still stored, as an empty list. Lookups can thus tell a rune that costs
        // nothing from one without a row.
        mCostMaterails.Set(key, CurrencyCosts(row.Text(costColumn)));
        mCostItems.Set(key, MaterialCosts(row.Text(itemCostColumn)));
    }
}

void SuitManager::LoadTaskId2ItemIndex(ByteView data) {
    const TabFileEx table(data);
    const TabColumn taskColumn = table.Column("TaskID");
    const TabColumn indexColumn = table.Column("ItemIndex");
    for (const TabRow& row : table.Rows(3)) {
        const std::string text = row.String(indexColumn);
        ItemIndex index;
        // A row whose item text can't be read is logged and dropped, and loading goes on with the
        // next.
        if (ItemIndex::TryGetItemIndex(text, index))
            mCostTaskId2ItemIndex.Set(row.Int(taskColumn), index);
        else
            Log::Error("suiteshowitem error field:{0} at line:{1}", text, row.Number());
    }
}

// ---- Lookups

eEquipGroupType SuitManager::GetGroupType(int32_t detailType) const {
    const Ref<EquipGroupData> group = mGroupInfo.GetOr(detailType);
    return group ? group->GroupType : eEquipGroupType::None;
}

std::string SuitManager::GetGroupName(int32_t detailType) const {
    const Ref<EquipGroupData> group = mGroupInfo.GetOr(detailType);
    return group ? group->GroupName : std::string();
}

// Goes from kind to group, then to equipment level, then to rune level. The result is null as soon
// as one step finds nothing, so callers must check it.
Ref<RuneInfo> SuitManager::GetRuneInfo(int32_t detailType, int32_t equipLevel, eRuneLevel runeLevel) const {
    const Ref<EquipGroupData> group = mGroupInfo.GetOr(detailType);
    if (!group) return nullptr;
    const auto* levels = group->RuneInfoDic.Find(equipLevel);
    return levels ? levels->GetOr(runeLevel) : nullptr;
}

Ref<RuneInfo> SuitManager::GetRuneInfo(const Ref<Item>& item) const {
    if (!item->HasAddedRune()) return nullptr;
    return GetRuneInfo(item->index.nDetailType, item->index.nLevel, item->RuneLevel);
}

std::optional<List<MagicAttrib>> SuitManager::GetMagicAttribs(int32_t suitAttribId) const {
    const List<MagicAttrib>* attributes = mAttribInfo.Find(suitAttribId);
    return attributes ? std::optional(*attributes) : std::nullopt;
}

// Compares group types and includes the given kind itself. A kind without a group has type None
// and so matches only groups of that type.
List<int32_t> SuitManager::GetSameGroupTypeEquip(int32_t detailType) const {
    const eEquipGroupType type = GetGroupType(detailType);
    List<int32_t> kinds;
    for (const auto& [kind, group] : mGroupInfo)
        if (group->GroupType == type) kinds.Add(kind);
    return kinds;
}

List<int32_t> SuitManager::GetBetterEquip(int32_t detailType, int32_t equipLevel, eRuneLevel runeLevel) const {
    Pieces pieces;
    for (const int32_t kind : GetSameGroupTypeEquip(detailType))
        if (const Ref<Item> worn = WornItemOf(kind)) pieces.Add(worn);
    return GetBetterEquip(detailType, equipLevel, runeLevel, pieces);
}

// The kind is not used here: pieces are judged by level and rune alone. The other overload has
// already narrowed them to the kind's group.
List<int32_t> SuitManager::GetBetterEquip(int32_t, int32_t equipLevel, eRuneLevel runeLevel,
                                          const List<Ref<Item>>& pieces) const {
    List<int32_t> kinds;
    for (const Ref<Item>& piece : pieces)
        if (IsBetter(*piece, equipLevel, runeLevel)) kinds.Add(piece->index.nDetailType);
    return kinds;
}

std::optional<SuitManager::Currencies> SuitManager::GetRuneAttachCostMaterails(int32_t detailType, int32_t equipLevel,
                                                                               eRuneLevel runeLevel) const {
    // Costs exist for attaching one of these two levels only, so None and Count are turned away
    // before the lookup.
    if (runeLevel != eRuneLevel::General && runeLevel != eRuneLevel::Advance) return std::nullopt;
    const Currencies* costs = mCostMaterails.Find({detailType, equipLevel, runeLevel});
    return costs ? std::optional(*costs) : std::nullopt;
}

std::optional<SuitManager::Materials> SuitManager::GetRuneAttachCostCommonMaterialDatas(int32_t detailType,
                                                                                        int32_t equipLevel,
                                                                                        eRuneLevel runeLevel) const {
    if (runeLevel != eRuneLevel::General && runeLevel != eRuneLevel::Advance) return std::nullopt;
    const Materials* costs = mCostItems.Find({detailType, equipLevel, runeLevel});
    return costs ? std::optional(*costs) : std::nullopt;
}

// The next level is the current one plus 1, which for an item without a rune is the first. A
// result outside the two rune levels ends as no cost in the call below.
std::optional<SuitManager::Currencies> SuitManager::GetNextRuneAttachCostMaterails(const Ref<Item>& item) const {
    if (!item->CanAddRune()) return std::nullopt;
    const auto next = static_cast<eRuneLevel>(Underlying(item->RuneLevel) + 1);
    return GetRuneAttachCostMaterails(item->index.nDetailType, item->index.nLevel, next);
}

template <class Cost>
std::optional<List<Cost>> SuitManager::RecycleCosts(const Ref<Item>& item,
                                                    const Dictionary<RuneAttachCostIndex, List<Cost>>& costs) const {
    if (!item->HasAddedRune()) return std::nullopt;
    std::optional<List<Cost>> all;
    // Walks from the item's level down to General and appends the costs of each level that has a
    // row. An Advance rune yields the Advance costs, then the General ones. Amounts are not
    // summed, so the same currency can appear twice.
    for (eRuneLevel level = item->RuneLevel; level >= eRuneLevel::General; level = Lower(level))
        if (const List<Cost>* found = costs.Find({item->index.nDetailType, item->index.nLevel, level})) {
            if (!all) all.emplace();
            all->AddRange(*found);
        }
    return all;
}

std::optional<SuitManager::Currencies> SuitManager::GetRuneRecyleMaterail(const Ref<Item>& item) const {
    return RecycleCosts(item, mCostMaterails);
}

std::optional<SuitManager::Materials> SuitManager::GetRuneRecyleItem(const Ref<Item>& item) const {
    return RecycleCosts(item, mCostItems);
}

// The number of the currency type doubles as the task id within the group.
int32_t SuitManager::GetMaterialNum(const CurrencyData& material) const {
    return Player::me()->GetTaskValue(GroupId, Underlying(material.currencyType));
}

// Undoes the packing of LoadGroupBaseInfoTable: from 196613, General takes the high half, 3, and
// Advance the low half, 5.
int32_t SuitManager::GetMaterialNum(int32_t detailType, eRuneLevel runeLevel) const {
    const int32_t pair = mEquipCostTaskIdDic.GetOr(detailType);
    int32_t task = pair;
    if (runeLevel == eRuneLevel::General)
        task = pair >> kTaskIdBits;
    else if (runeLevel == eRuneLevel::Advance)
        task = pair & 0xFFFF;
    return Player::me()->GetTaskValue(GroupId, task);
}

// No cost row means no, but an empty cost list means yes, as there is nothing to be short of. Only
// currencies are checked here, not the common materials.
bool SuitManager::CanAddRune(const Ref<Item>& item) const {
    const std::optional<Currencies> costs = GetNextRuneAttachCostMaterails(item);
    return costs &&
           std::ranges::all_of(costs->Span(), [&](const CurrencyData& cost) { return IsMaterailEnough(cost); });
}

// ---- The suits on the own entity

void SuitManager::OnLoginEnd() {
    // After a login or a change of server the entity is new, and carries no suit.
    mCurSuitAttribAdded.Clear();
    // With the record empty, all counted suits come out as still to be put on. Had the old counts
    // stayed, equal ones would cancel out and the new entity would go without them.
    ModifySuiteMagicAttrib();
}

void SuitManager::OnEquipmentChanged() {
    // The login burst is counted once, when the login ends.
    if (Hooks().hasLoginEnded()) ModifySuiteMagicAttrib();
}

void SuitManager::OnItemArrived(Ref<Item> item) {
    if (PlayerItem::IsWorn(item->id)) OnEquipmentChanged();
}

// Judged by the room the item left; the item itself is not needed, because the recount reads the
// slots afresh.
void SuitManager::OnItemRemoved(ITEM_ROOM room, Ref<Item>) {
    if (room == ITEM_ROOM::EQUIP) OnEquipmentChanged();
}

// Either end counts: putting a piece on has the equipment room as one position, taking it off as
// the other.
void SuitManager::OnItemSwitched(ItemPos from, ItemPos to) {
    if (from.room == ITEM_ROOM::EQUIP || to.room == ITEM_ROOM::EQUIP) OnEquipmentChanged();
}

void SuitManager::CollectWornRunes() {
    // Creates the lists for the counted groups as well as emptying them. The Find below relies on
    // this: a group without a list is one that is not counted.
    for (const eEquipGroupType type : kCountedGroups) mEquipSortDic.GetOrAdd(type).Clear();
    for (const auto& [detailType, group] : mGroupInfo) {
        const Ref<Item> worn = WornItemOf(detailType);
        if (!worn || !worn->HasAddedRune()) continue;
        if (Pieces* pieces = mEquipSortDic.Find(worn->EquipGroupType())) pieces->Add(worn);
    }
    // Highest equipment level first, and at equal level the higher rune first. SuitRuneLevel and
    // CountSuits depend on this order: the first pieces are the best, and the last of them sets
    // the suit's equipment level.
    for (const eEquipGroupType type : kCountedGroups)
        mEquipSortDic.GetOrAdd(type).Sort([](const Ref<Item>& first, const Ref<Item>& second) {
            if (first->index.nLevel != second->index.nLevel) return first->index.nLevel > second->index.nLevel;
            return first->RuneLevel > second->RuneLevel;
        });
}

// Gives the rune level at which the best `size` pieces form a suit, or None when there are too
// few. `size` must be at least 1, as the last of those pieces is read.
eRuneLevel SuitManager::SuitRuneLevel(const Pieces& pieces, int32_t size) const {
    if (pieces.Count() < size) return eRuneLevel::None;
    // Count serves as a start above the real levels, so the first piece replaces it.
    eRuneLevel lowest = eRuneLevel::Count;
    for (int32_t index = 0; index < size; ++index) lowest = std::min(lowest, pieces[index]->RuneLevel);
    const Item& last = *pieces[size - 1];
    // When the last piece is itself the lowest, no higher level can be reached: pieces after it
    // with the same equipment level have no better rune, because of the sorting.
    if (last.RuneLevel <= lowest) return lowest;
    // A lower piece further down may still make up the suit at a higher rune level.
    for (eRuneLevel level = last.RuneLevel; level > lowest; level = Lower(level)) {
        // Counts over all pieces but holds the equipment level at that of the last one. With level
        // 10 General, level 9 Advance and level 9 Advance, a suit of two starts at General; two
        // pieces reach Advance at level 9 or more, so it becomes Advance. A suit of three stays
        // General.
        const int32_t reaching = static_cast<int32_t>(std::ranges::count_if(pieces.Span(), [&](const Ref<Item>& piece) {
            return piece->RuneLevel >= level && piece->index.nLevel >= last.index.nLevel;
        }));
        if (reaching >= size) return level;
    }
    return lowest;
}

// Sizes add up: four matching pieces count the suits of two, three and four. Each size takes its
// equipment level from its own last piece, so they may come from different rows. The first size
// that fails ends the count, and larger ones are not tried.
void SuitManager::CountSuits(const Pieces& pieces) {
    for (size_t step = 0; step < SuitNums.size(); ++step) {
        const int32_t size = SuitNums[step];
        const eRuneLevel level = SuitRuneLevel(pieces, size);
        if (level == eRuneLevel::None) return;
        const Item& last = *pieces[size - 1];
        const Ref<RuneInfo> info = GetRuneInfo(last.index.nDetailType, last.index.nLevel, level);
        if (!info || !info->BaseSuitInfoList.HasIndex(static_cast<int64_t>(step))) return;
        // A count rather than a flag, because sizes or groups may lead to the same attribute id,
        // which then applies more than once.
        ++mTempSuitAttribDic.GetOrAdd(info->BaseSuitInfoList[static_cast<int64_t>(step)].SuitAttribId);
    }
}

void SuitManager::ApplyDifference(Npc& npc) {
    // Each count becomes what is to be taken off (above 0) or put on (below 0).
    for (const auto& [id, count] : mTempSuitAttribDic) mCurSuitAttribAdded.GetOrAdd(id) -= count;
    for (const auto& [id, difference] : mCurSuitAttribAdded) {
        const List<MagicAttrib>* attributes = mAttribInfo.Find(id);
        if (difference == 0 || !attributes) continue;
        // Repeats the whole attribute list once for each missing or surplus suit, as the calls
        // take no count.
        for (int32_t time = 0; time < std::abs(difference); ++time)
            for (const MagicAttrib& attribute : *attributes) {
                if (difference < 0)
                    npc.ApplyMagicAttrib(attribute, /*fromEquip=*/true);
                else
                    npc.RemoveMagicAttrib(attribute, /*fromEquip=*/true);
            }
    }
}

void SuitManager::ModifySuiteMagicAttrib(const Ref<Npc>& npc) {
    const Ref<Npc> wearer = npc ? npc : Player::me()->npc;
    // Leaves before anything is changed, so the record still matches what was applied and a later
    // call can work from it.
    if (!wearer) return;
    mTempSuitAttribDic.Clear();
    CollectWornRunes();
    for (const eEquipGroupType type : kCountedGroups) CountSuits(mEquipSortDic.GetOrAdd(type));
    ApplyDifference(*wearer);
    // The new counts become the record for the next recount. The other dictionary now holds the
    // used-up differences, which the next call clears before counting. The swap must follow
    // ApplyDifference, which needs the old counts.
    std::swap(mCurSuitAttribAdded, mTempSuitAttribDic);
    // Drops the references to the items, so that these lists don't keep removed pieces alive
    // between recounts.
    for (const eEquipGroupType type : kCountedGroups) mEquipSortDic.GetOrAdd(type).Clear();
}
