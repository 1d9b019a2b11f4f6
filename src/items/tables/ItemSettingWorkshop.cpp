/*
 * Loads the costs and limits for refining, opening slots, repairing, upgrading gems, composing and
 * raising the stage of equipment, and answers queries on them. Numeric keys are packed by small
 * functions that loader and getter share, while composing and stages are keyed by the item index
 * of the source equipment. Two queries walk a store instead: the gem level for a player relies on
 * row order, and the gem for an equipment slot searches the item table. Tables must be loaded
 * before the getters are called.
 */
#include "base/Numbers.h"
#include "base/Text.h"
#include "core/Utils.h"
#include "data/TabFileEx.h"
#include "items/Item.h"
#include "items/ItemManager.h"
#include "items/tables/ItemSetting.h"

namespace {

constexpr int32_t kGemGenre = Underlying(ITEM_GENRE::item_Gem);
constexpr int32_t kStageEntryParts = 3;
constexpr int32_t kPairShift = 16;  // a second number in the high half of a key

// Level 40 and slot 2 give 2621442. The slot has the low 16 bits to itself and must not exceed
// them.
int32_t OpenSlotKey(int32_t equipLevel, int32_t slot) { return slot | equipLevel << kPairShift; }
// Quality, detail type and level have 8 bits each, so each must stay within 0 to 255 or it would
// spill into its neighbour. Type 1, quality 3, detail type 2 and level 10 give 16974346.
int32_t RepairKey(int32_t type, int32_t quality, int32_t detailType, int32_t level) {
    return type << 24 | quality << kPairShift | detailType << 8 | level;
}
// Both overloads must pack alike, since the loader uses the one with numbers and the getters the
// one with an item. Only particular type and level take part; the genre is not checked.
int32_t GemKey(const ItemIndex& gem) { return gem.nLevel | gem.nParticular << kPairShift; }
int32_t GemKey(int32_t particular, int32_t level) { return level | particular << kPairShift; }

/// Number pairs (detail type, particular type), each packed into one integer.
List<int32_t> KindPairs(std::string_view text) {
    const List<int32_t> numbers = Utils::String2IntArray(text);
    // An odd count would make the loop below read past the end, so it is refused first.
    if (numbers.Count() % 2 != 0) throw FormatError(Format("\"{0}\" ends in half a pair", text));
    List<int32_t> kinds;
    // The detail type goes into the low half and the particular type into the high half: 2 and 5
    // become 327682.
    for (int32_t index = 0; index < numbers.Count(); index += 2) kinds.Add(numbers[index] + numbers[index + 1] * 65536);
    return kinds;
}

/// Entries split at ";", and each entry's first three numbers, split at ",".
List<Vector3> StageMaterials(std::string_view text) {
    List<Vector3> materials;
    // Empty entries are skipped, so a closing ";" does no harm: "1,2,3;4,5,6;" gives two vectors.
    for (const std::string& entry : Text::Split(text, ';', Text::Empty::Skip)) {
        const List<std::string> parts = Text::Split(entry, ',');
        if (parts.Count() < kStageEntryParts) throw FormatError(Format("\"{0}\" has fewer than three parts", entry));
        Vector3 material;
        // The parts must be whole numbers, though a vector holds floats; these are exact up to
        // 16777216. Parts after the third are ignored.
        for (int32_t part = 0; part < kStageEntryParts; ++part)
            material[part] = static_cast<float>(Parse<int32_t>(parts[part]));
        materials.Add(material);
    }
    return materials;
}

// Text that names no item gives the empty index instead of an error, so rows with such a source
// all end up under that one key.
ItemIndex KeyOrEmpty(std::string_view text) {
    ItemIndex index;
    return ItemIndex::TryGetItemIndex(text, index) ? index : ItemIndex::Empty;
}

}  // namespace

void ItemSetting::LoadRefineInfo(ByteView data) {
    const TabFileEx table(data);
    const TabColumn levelColumn = table.Column("nSrcMagicLevel");
    const TabColumn costColumn = table.Column("nBaseCost");
    const TabColumn countColumn = table.Column("nDiffCount");
    // The numbered columns are found once, as far as the longest row reaches.
    List<std::pair<TabColumn, TabColumn>> steps;
    for (const TabRow& row : table.Rows()) {
        const auto info = New<EquipRefineInfo>();
        info->mMagicLvl = row.Int(levelColumn);
        info->mBaseCost = row.Int(costColumn);
        const int32_t count = row.Int(countColumn);
        // The list only grows: after a row with 3 steps, a row with 5 looks up columns 4 and 5
        // alone, and a shorter row reuses what is there.
        while (steps.Count() < count)
            steps.Add({table.Column(Format("nDiffLevel{0}", steps.Count() + 1)),
                       table.Column(Format("nPercent{0}", steps.Count() + 1))});
        // Differences and percentages are added in pairs, which lets GetEquipRefineCost use a
        // position in one list for the other.
        for (int32_t step = 0; step < count; ++step) {
            info->mDiffList.Add(row.Int(steps[step].first));
            info->mPercentList.Add(row.Int(steps[step].second));
        }
        Loaded().mEquipRefineInfo.Set(info->mMagicLvl, info);
    }
}

void ItemSetting::LoadOpenSlotCosts(ByteView data) {
    const TabFileEx table(data);
    const TabColumn levelColumn = table.Column("EquipLevel");
    const TabColumn slotColumn = table.Column("Index");
    const TabColumn costColumn = table.Column("Cost");
    for (const TabRow& row : table.Rows()) {
        const int32_t level = row.Int(levelColumn);
        const int32_t slot = row.Int(slotColumn);
        // Rows without a positive level and slot are skipped, and their cost cell is not parsed.
        if (level > 0 && slot > 0)
            Loaded().mEquipOpenSlotMaterial.Set(OpenSlotKey(level, slot),
                                                Utils::String2CommonMaterialDatas(row.Text(costColumn)));
    }
}

void ItemSetting::LoadRepairCosts(ByteView data) {
    const TabFileEx table(data);
    const TabColumn typeColumn = table.Column("Type");
    const TabColumn colorColumn = table.Column("Color");
    const TabColumn detailTypeColumn = table.Column("DetailType");
    const TabColumn levelColumn = table.Column("Level");
    const TabColumn costColumn = table.Column("Cost");
    for (const TabRow& row : table.Rows()) {
        // Only the exact text "normal" is type 0 and any other text is type 1. Callers of
        // GetEquipRepairCost must pass the same codes.
        const int32_t type = row.Text(typeColumn) == "normal" ? 0 : 1;
        // The colour text is turned into the same quality number that an item's own record
        // carries, otherwise the keys would not meet.
        const auto quality = Underlying(ItemManager::GetPropQuality(row.Text(colorColumn)));
        const int32_t key = RepairKey(type, quality, row.Int(detailTypeColumn), row.Int(levelColumn));
        Loaded().mEquipRepairMaterial.Set(key, Utils::String2CommonMaterialDatas(row.Text(costColumn)));
    }
}

void ItemSetting::LoadGemUpgrades(ByteView data) {
    const TabFileEx table(data);
    const TabColumn particularColumn = table.Column("ParticularType");
    const TabColumn levelColumn = table.Column("Level");
    const TabColumn costColumn = table.Column("Cost");
    const TabColumn limitColumn = table.Column("UpgradeLimit");
    const TabColumn weightColumn = table.Column("Weight");
    for (const TabRow& row : table.Rows()) {
        const int32_t level = row.Int(levelColumn);
        const int32_t key = GemKey(row.Int(particularColumn), level);
        Loaded().mGemUpgradeMaterial.Set(key, Utils::String2CommonMaterialDatas(row.Text(costColumn)));
        // The level is part of the key already, but is stored again so that
        // GetGemLevelByPlayerLevel can read it without unpacking.
        Loaded().mGemUpgradeLimit.Set(key, {row.Int(limitColumn), row.Int(weightColumn), level});
    }
}

void ItemSetting::LoadComposition(ByteView data) {
    const TabFileEx table(data);
    const TabColumn fromColumn = table.Column("FromEquipID");
    const TabColumn needNumColumn = table.Column("NeedNum");
    const TabColumn successColumn = table.Column("SuccessValue");
    const TabColumn needItemColumn = table.Column("NeedItem");
    const TabColumn costColumn = table.Column("CostMoney");
    const TabColumn kindsColumn = table.Column("NeedDetailAndParticularType");
    for (const TabRow& row : table.Rows(3)) {
        const auto compose = New<EquipComposeData>();
        compose->FromEquipID = KeyOrEmpty(row.Text(fromColumn));
        compose->NeedNum = row.Int(needNumColumn);
        compose->SuccessValue = row.Int(successColumn);
        compose->NeedItem = Utils::String2CommonMaterialDatas(row.Text(needItemColumn));
        compose->costMoney = Utils::String2CurrencyDatas(row.Text(costColumn));
        compose->NeedDetailAndParticularType = KindPairs(row.Text(kindsColumn));
        Loaded().EquipComposeDatas.Add(compose->FromEquipID, compose);
    }
}

void ItemSetting::LoadUpStages(ByteView data) {
    const TabFileEx table(data);
    const TabColumn fromColumn = table.Column("FromEquipID");
    const TabColumn targetColumn = table.Column("TargetEquipID");
    const TabColumn levelColumn = table.Column("NeedLevel");
    const TabColumn needItemColumn = table.Column("NeedItem");
    const TabColumn moneyColumn = table.Column("NeedMoney");
    // Creates an empty store in place of any earlier one, so stages from a previous load do not
    // remain. Until this runs there is no store, and GetEquipUpStageData checks for that.
    auto& stages = Loaded().EquipUpStageDatas.emplace();
    for (const TabRow& row : table.Rows(3)) {
        const auto stage = New<EquipUpStage>();
        stage->FromEquipID = KeyOrEmpty(row.Text(fromColumn));
        stage->TargetEquipID = KeyOrEmpty(row.Text(targetColumn));
        stage->NeedLevel = row.Int(levelColumn);
        stage->NeedItem = StageMaterials(row.Text(needItemColumn));
        stage->NeedMoney = Utils::String2CurrencyData(row.Text(moneyColumn));
        stages.Set(stage->FromEquipID, stage);
    }
}

// Charges the percentage of the last step whose difference lies strictly below the given one. With
// differences 5, 10, 15, percentages 100, 150, 200 and a base of 1000, a difference of 12 costs
// 1500 and one of 10 costs 1000. The differences must rise, since the walk stops at the first that
// is not below.
int32_t ItemSetting::GetEquipRefineCost(int32_t magicLevel, int32_t levelDifference) {
    const Ref<EquipRefineInfo> info = Loaded().mEquipRefineInfo.GetOr(magicLevel);
    if (!info) return 0;
    int32_t below = 0;
    while (below < info->mDiffList.Count() && info->mDiffList[below] < levelDifference) ++below;
    // No step below means no charge, and the check also keeps the position from becoming -1.
    // Multiplying before dividing keeps the fraction until the end, where it is cut off, but the
    // product has to fit the integer type.
    return below == 0 ? 0 : info->mBaseCost * info->mPercentList[below - 1] / 100;
}

List<CommonMaterialData> ItemSetting::GetEquipOpenSlotCost(int32_t equipLevel, int32_t slotIndex) {
    return Loaded().mEquipOpenSlotMaterial.GetOr(OpenSlotKey(equipLevel, slotIndex));
}

// Three parts of the key come from the item, so it must be present and have its info set. Quality
// is taken from that info, detail type and level from its index.
List<CommonMaterialData> ItemSetting::GetEquipRepairCost(int32_t repairType, const Ref<Item>& item) {
    const int32_t quality = Underlying(item->info->mPropQuality);
    return Loaded().mEquipRepairMaterial.GetOr(
        RepairKey(repairType, quality, item->index.nDetailType, item->index.nLevel));
}

List<CommonMaterialData> ItemSetting::GetGemUpgradeCost(const ItemIndex& gem) {
    return Loaded().mGemUpgradeMaterial.GetOr(GemKey(gem));
}

int32_t ItemSetting::GetGemUpgradeLvlLimit(const ItemIndex& gem) {
    return Loaded().mGemUpgradeLimit.GetOr(GemKey(gem)).mLimitLevel;
}

// The count is the Weight column, kept in the same record as the level limit.
int32_t ItemSetting::GetGemBreakUpCount(const ItemIndex& gem) {
    return Loaded().mGemUpgradeLimit.GetOr(GemKey(gem)).mWeight;
}

int32_t ItemSetting::GetGemLevelByPlayerLevel(int32_t playerLevel) {
    // The table lists its rows by rising limits, so the walk stops at the first out of reach.
    int32_t best = -1;
    for (const auto& [key, limit] : Loaded().mGemUpgradeLimit) {
        if (limit.mLimitLevel > playerLevel) break;
        best = std::max(best, limit.mGemLevel);
    }
    return best + 1;
}

// Looks through the item table and returns the first gem that fits the slot of this equipment, so
// the store's order decides between several. The cost grows with the number of items.
ItemIndex ItemSetting::GetEquipGem(const Ref<Item>& equip) {
    const auto slot = static_cast<ITEM_EQUIP_DETAILTYPE>(equip->index.nDetailType);
    for (const auto& [index, record] : Loaded().m_Items) {
        // Comparing the genre first avoids the cast for other items. The cast result is still
        // tested, because the index alone does not prove the record's type.
        if (index.nGenre != kGemGenre) continue;
        if (const Ref<BASICPROP_GEM> gem = record.As<BASICPROP_GEM>(); gem && gem->arySlotEquipPos.Contains(slot))
            return index;
    }
    return ItemIndex::Empty;
}

Ref<EquipComposeData> ItemSetting::GetEquipComposeData(const ItemIndex& from) {
    return Loaded().EquipComposeDatas.GetOr(from);
}

Ref<EquipUpStage> ItemSetting::GetEquipUpStageData(const ItemIndex& from) {
    const auto& stages = Loaded().EquipUpStageDatas;
    // A table that was not loaded gives null, which a caller cannot tell from equipment without a
    // next stage.
    return stages ? stages->GetOr(from) : nullptr;
}
