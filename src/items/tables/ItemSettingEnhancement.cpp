/*
 * Loads the tables for growing, levelling, starring and inheriting equipment and looks their rows
 * up again. Most stores are keyed by one integer packed from two numbers, and each loader shares
 * its key function with the matching getter, so a change to a packing reaches both sides at once.
 * Loaders resolve the columns first and then walk the rows, writing into the store behind
 * Loaded(), or into one the caller passes. The getters only read, and leave a missing key to the
 * store's GetOr.
 */
#include "core/Utils.h"
#include "data/TabFileEx.h"
#include "items/tables/ItemSetting.h"

namespace {

// Fallback for cells where 0 would be a meaningful number, so that a missing value can be told
// from a real 0.
constexpr int32_t kAbsent = -1;
constexpr int32_t kMaterialGroups = 16;

// The level fills the low 16 bits: id 2 and level 3 give 131075. Levels must stay within 0 to
// 65535 and ids below 32768, or keys would collide or overflow.
int32_t LevelKey(int32_t id, int32_t level) { return id * 65536 + level; }
// The cost id has one decimal digit: type 3 and cost 2 give 32. It must stay within 0 to 9, since
// 3 and 12 would give 42, the key of type 4 and cost 2.
int32_t SpecialKey(int32_t detailType, int32_t costId) { return detailType * 10 + costId; }
// The star sits in the low 16 bits and the type above it, so type 3 and star 5 give 196613. A
// negative star would overwrite the type's bits.
int32_t InheritKey(int32_t detailType, int32_t star) { return star | detailType << 16; }

// An empty cell means no material and yields a default one, without going through the parser.
CommonMaterialData OptionalMaterial(const std::string& text) {
    return text.empty() ? CommonMaterialData() : Utils::String2CommonMaterialData(text);
}

/// The columns of one of a star's groups of materials.
struct MaterialColumns {
    TabColumn material, count, percent, notice;
};

void ReadMaterialGroups(const TabRow& row, const std::vector<MaterialColumns>& groups, EquipStarInfo& star) {
    for (const MaterialColumns& group : groups) {
        const std::string material = row.String(group.material);
        // The first empty material ends the list, so groups must be filled from 1 upwards without
        // gaps; anything after a gap is not read.
        if (material.empty()) break;
        // The three lists grow together, one entry for each group, so the same position in each
        // describes the same group.
        star.mMaterials.Add({Utils::String2ItemIndex(material), row.Int(group.count)});
        star.mSuccessRates.Add(row.Int(group.percent));
        star.IsNotices.Add(row.Int(group.notice));
    }
}

}  // namespace

// The caller picks the store, so growth tables with these columns can share one loader. Rows whose
// GrowId is 0 or less are skipped.
void ItemSetting::LoadGrowth(ByteView data, Growth& store) {
    const TabFileEx table(data);
    const TabColumn growIdColumn = table.Column("GrowId");
    const TabColumn levelColumn = table.Column("Level");
    const TabColumn ma1MinColumn = table.Column("MA1Min");
    const TabColumn ma1MaxColumn = table.Column("MA1Max");
    for (const TabRow& row : table.Rows())
        if (const int32_t growId = row.Int(growIdColumn); growId > 0)
            store.Set(LevelKey(growId, row.Int(levelColumn)), {row.Int(ma1MinColumn), row.Int(ma1MaxColumn)});
}

void ItemSetting::LoadUpLevels(ByteView data) {
    const TabFileEx table(data);
    const TabColumn detailTypeColumn = table.Column("DetailType");
    const TabColumn levelColumn = table.Column("Level");
    const TabColumn abilityColumn = table.Column("Ability");
    const TabColumn costColumn = table.Column("Cost");
    const TabColumn returnMoneyColumn = table.Column("ReturnMoney");
    const TabColumn costItemColumn = table.Column("CostItem");
    const TabColumn returnItemColumn = table.Column("ReturnItem");
    for (const TabRow& row : table.Rows()) {
        const int32_t detailType = row.Int(detailTypeColumn);
        // Rows without a positive type are passed over before anything is allocated or parsed, so
        // their other cells are not checked.
        if (detailType < 1) continue;
        // A new object for each row, because the store keeps a reference to it; a shared one would
        // be overwritten by the next row.
        const auto step = New<EquipUpLevelInfo>();
        step->mType = static_cast<ITEM_EQUIP_DETAILTYPE>(detailType);
        step->Level = row.Int(levelColumn);
        step->Ability = row.Int(abilityColumn);
        step->Cost = Utils::String2CurrencyData(row.String(costColumn));
        step->ReturnMoney = Utils::String2CurrencyData(row.String(returnMoneyColumn));
        step->CostItem = OptionalMaterial(row.String(costItemColumn));
        step->ReturnItem = OptionalMaterial(row.String(returnItemColumn));
        // The key uses the level just stored in the record, so that field has to be set first.
        Loaded().mEquipUpLevelInfo.Set(LevelKey(detailType, step->Level), step);
    }
}

void ItemSetting::LoadStars(ByteView data) {
    const TabFileEx table(data);
    std::vector<MaterialColumns> groups;
    // The headers are numbered from 1 and built once before the rows, which spares formatting 64
    // names for each row.
    for (int32_t group = 1; group <= kMaterialGroups; ++group)
        groups.push_back({table.Column(Format("EnhMaterial{0}", group)), table.Column(Format("EnhCount{0}", group)),
                          table.Column(Format("EnhPercent{0}", group)), table.Column(Format("IsNotic{0}", group))});
    const TabColumn detailTypeColumn = table.Column("DetailType");
    const TabColumn levelColumn = table.Column("Level");
    const TabColumn stageColumn = table.Column("stage");
    const TabColumn dropdesColumn = table.Column("DROPDES");
    const TabColumn enhCostColumn = table.Column("EnhCost");
    const TabColumn abilityColumn = table.Column("Ability");
    const TabColumn defeatDropToMinColumn = table.Column("DefeatDropToMin");
    const TabColumn defeatDropToMaxColumn = table.Column("DefeatDropToMax");
    const TabColumn returnItemColumn = table.Column("ReturnItem");
    const TabColumn returnMoneyColumn = table.Column("ReturnMoney");
    const TabColumn luckItemColumn = table.Column("LuckItem");
    for (const TabRow& row : table.Rows()) {
        const int32_t detailType = row.Int(detailTypeColumn);
        if (detailType < 1) continue;
        const auto star = New<EquipStarInfo>();
        star->mType = static_cast<ITEM_EQUIP_DETAILTYPE>(detailType);
        star->mLvl = row.Int(levelColumn);
        star->stage = row.Int(stageColumn);
        star->DROPDES = row.String(dropdesColumn);
        ReadMaterialGroups(row, groups, *star);
        star->mNeedBindMoneyNum = row.Int(enhCostColumn);
        star->mBattlePoint = row.Int(abilityColumn);
        // Both drop bounds fall back to -1, so a row without a bound differs from one that drops
        // to star 0.
        star->mFailureMinStar = row.Int(defeatDropToMinColumn, kAbsent);
        star->mFailureMaxStar = row.Int(defeatDropToMaxColumn, kAbsent);
        star->mCycleMaterials = Utils::String2CommonMaterialDatas(row.String(returnItemColumn));
        star->mCurrencyDatas = Utils::String2CurrencyDatas(row.String(returnMoneyColumn));
        star->mLuckItemMaterial = OptionalMaterial(row.String(luckItemColumn));
        Loaded().mEquipStarInfo.Set(LevelKey(detailType, star->mLvl), star);
    }
}

void ItemSetting::LoadSpecialEnhance(ByteView data) {
    const TabFileEx table(data);
    const TabColumn detailTypeColumn = table.Column("DetailType");
    const TabColumn costIDColumn = table.Column("CostID");
    const TabColumn upStarToColumn = table.Column("UpStarTo");
    const TabColumn costItemColumn = table.Column("CostItem");
    const TabColumn needStarColumn = table.Column("NeedStar");
    for (const TabRow& row : table.Rows()) {
        const auto offer = New<EquipSpecialEnhance>();
        offer->DetailType = row.Int(detailTypeColumn, kAbsent);
        offer->costID = row.Int(costIDColumn);
        offer->toLevel = row.Int(upStarToColumn);
        // The cost item is mandatory, and the index is written straight into the record. A bad
        // cell ends the load with the row's number in the message, while rows before it are
        // already stored.
        if (!ItemIndex::TryGetItemIndex(row.String(costItemColumn), offer->index))
            throw FormatError(Format("Row {0} names no cost item", row.Number()));
        offer->NeedStar = row.Int(needStarColumn);
        Loaded().mSpecialEnhance.Set(SpecialKey(offer->DetailType, offer->costID), offer);
    }
}

void ItemSetting::LoadLevelDifferences(ByteView data) {
    const TabFileEx table(data);
    const TabColumn equipLvlColumn = table.Column("EquipLvl");
    const TabColumn normalColumn = table.Column("Normal");
    const TabColumn greenColumn = table.Column("Green");
    const TabColumn blueColumn = table.Column("Blue");
    const TabColumn purpleColumn = table.Column("Purple");
    const TabColumn orangeColumn = table.Column("Orange");
    // Each quality has its own fallback: -1 for Normal, then 5, 10, 15 and 20. Rows without a
    // positive equipment level are dropped.
    for (const TabRow& row : table.Rows())
        if (const int32_t level = row.Int(equipLvlColumn); level > 0)
            Loaded().mEquipLvlDiffInfo.Set(
                level, {row.Int(normalColumn, kAbsent), row.Int(greenColumn, 5), row.Int(blueColumn, 10),
                        row.Int(purpleColumn, 15), row.Int(orangeColumn, 20)});
}

void ItemSetting::LoadInheritance(ByteView data) {
    const TabFileEx table(data);
    const TabColumn detailTypeColumn = table.Column("DetailType");
    const TabColumn starColumn = table.Column("Star");
    const TabColumn minDropShowColumn = table.Column("MinDropShow");
    const TabColumn maxDropShowColumn = table.Column("MaxDropShow");
    // Both bounds share one integer, the minimum in the low half and the maximum in the high half:
    // 3 and 7 become 458755. Neither may be negative, as a negative minimum would set the high
    // half too.
    for (const TabRow& row : table.Rows(3))
        Loaded().mEquipInheritInfo.Set(InheritKey(row.Int(detailTypeColumn), row.Int(starColumn)),
                                       row.Int(minDropShowColumn) | row.Int(maxDropShowColumn) << 16);
}

BPT_RANGE ItemSetting::GetGrowthValue(int32_t growId, int32_t level) {
    return Loaded().mEquipGrowthValue.GetOr(LevelKey(growId, level));
}

// Takes the same key as GetGrowthValue but reads a separate store, so one id and level can have
// different ranges in the two.
BPT_RANGE ItemSetting::GetUpLevelGrowthValue(int32_t growId, int32_t level) {
    return Loaded().mUpLevelGrowthValue.GetOr(LevelKey(growId, level));
}

Ref<EquipUpLevelInfo> ItemSetting::GetEquipUpLevelInfo(int32_t detailType, int32_t level) {
    return Loaded().mEquipUpLevelInfo.GetOr(LevelKey(detailType, level));
}

Ref<EquipStarInfo> ItemSetting::GetEquipStarInfo(int32_t detailType, int32_t level) {
    return Loaded().mEquipStarInfo.GetOr(LevelKey(detailType, level));
}

Ref<EquipSpecialEnhance> ItemSetting::GetEquipSpecialEnhance(int32_t detailType, int32_t costId) {
    return Loaded().mSpecialEnhance.GetOr(SpecialKey(detailType, costId));
}

BPT_RANGE ItemSetting::GetEquipInheritInfo(int32_t detailType, int32_t star) {
    const int32_t packed = Loaded().mEquipInheritInfo.GetOr(InheritKey(detailType, star));
    // Undoes the packing of LoadInheritance: 458755 splits into 3 and 7. The mask keeps 15 bits,
    // so a minimum can be at most 32767.
    return {packed & 0x7FFF, packed >> 16};
}
