#include "core/Utils.h"
#include "data/TabFileEx.h"
#include "items/tables/ItemSetting.h"

namespace {

constexpr int32_t kAbsent = -1;
constexpr int32_t kMaterialGroups = 16;

int32_t LevelKey(int32_t id, int32_t level) { return id * 65536 + level; }
int32_t SpecialKey(int32_t detailType, int32_t costId) { return detailType * 10 + costId; }
int32_t InheritKey(int32_t detailType, int32_t star) { return star | detailType << 16; }

CommonMaterialData OptionalMaterial(const std::string& text) {
    return text.empty() ? CommonMaterialData() : Utils::String2CommonMaterialData(text);
}

struct MaterialColumns {
    std::string material, count, percent, notice;
};

void ReadMaterialGroups(const TabRow& row, const List<MaterialColumns>& groups, EquipStarInfo& star) {
    for (const MaterialColumns& group : groups) {
        const std::string material = row.String(group.material);
        if (material.empty()) break;
        star.mMaterials.Add({Utils::String2ItemIndex(material), row.Int(group.count)});
        star.mSuccessRates.Add(row.Int(group.percent));
        star.IsNotices.Add(row.Int(group.notice));
    }
}

}  // namespace

void ItemSetting::LoadGrowth(ByteView data, Growth& store) {
    const TabFileEx table(data);
    for (const TabRow& row : table.Rows())
        if (const int32_t growId = row.Int("GrowId"); growId > 0)
            store.Set(LevelKey(growId, row.Int("Level")), {row.Int("MA1Min"), row.Int("MA1Max")});
}

void ItemSetting::LoadUpLevels(ByteView data) {
    const TabFileEx table(data);
    for (const TabRow& row : table.Rows()) {
        const int32_t detailType = row.Int("DetailType");
        if (detailType < 1) continue;
        const auto step = New<EquipUpLevelInfo>();
        step->mType = static_cast<ITEM_EQUIP_DETAILTYPE>(detailType);
        step->Level = row.Int("Level");
        step->Ability = row.Int("Ability");
        step->Cost = Utils::String2CurrencyData(row.String("Cost"));
        step->ReturnMoney = Utils::String2CurrencyData(row.String("ReturnMoney"));
        step->CostItem = OptionalMaterial(row.String("CostItem"));
        step->ReturnItem = OptionalMaterial(row.String("ReturnItem"));
        Loaded().mEquipUpLevelInfo.Set(LevelKey(detailType, step->Level), step);
    }
}

void ItemSetting::LoadStars(ByteView data) {
    List<MaterialColumns> groups;
    for (int32_t group = 1; group <= kMaterialGroups; ++group)
        groups.Add({Format("EnhMaterial{0}", group), Format("EnhCount{0}", group), Format("EnhPercent{0}", group),
                    Format("IsNotic{0}", group)});

    const TabFileEx table(data);
    for (const TabRow& row : table.Rows()) {
        const int32_t detailType = row.Int("DetailType");
        if (detailType < 1) continue;
        const auto star = New<EquipStarInfo>();
        star->mType = static_cast<ITEM_EQUIP_DETAILTYPE>(detailType);
        star->mLvl = row.Int("Level");
        star->stage = row.Int("stage");
        star->DROPDES = row.String("DROPDES");
        ReadMaterialGroups(row, groups, *star);
        star->mNeedBindMoneyNum = row.Int("EnhCost");
        star->mBattlePoint = row.Int("Ability");
        star->mFailureMinStar = row.Int("DefeatDropToMin", kAbsent);
        star->mFailureMaxStar = row.Int("DefeatDropToMax", kAbsent);
        star->mCycleMaterials = Utils::String2CommonMaterialDatas(row.String("ReturnItem"));
        star->mCurrencyDatas = Utils::String2CurrencyDatas(row.String("ReturnMoney"));
        star->mLuckItemMaterial = OptionalMaterial(row.String("LuckItem"));
        Loaded().mEquipStarInfo.Set(LevelKey(detailType, star->mLvl), star);
    }
}

void ItemSetting::LoadSpecialEnhance(ByteView data) {
    const TabFileEx table(data);
    for (const TabRow& row : table.Rows()) {
        const auto offer = New<EquipSpecialEnhance>();
        offer->DetailType = row.Int("DetailType", kAbsent);
        offer->costID = row.Int("CostID");
        offer->toLevel = row.Int("UpStarTo");
        if (!ItemIndex::TryGetItemIndex(row.String("CostItem"), offer->index))
            throw FormatError(Format("Row {0} names no cost item", row.Number()));
        offer->NeedStar = row.Int("NeedStar");
        Loaded().mSpecialEnhance.Set(SpecialKey(offer->DetailType, offer->costID), offer);
    }
}

void ItemSetting::LoadLevelDifferences(ByteView data) {
    const TabFileEx table(data);
    for (const TabRow& row : table.Rows())
        if (const int32_t level = row.Int("EquipLvl"); level > 0)
            Loaded().mEquipLvlDiffInfo.Set(level, {row.Int("Normal", kAbsent), row.Int("Green", 5), row.Int("Blue", 10),
                                                   row.Int("Purple", 15), row.Int("Orange", 20)});
}

void ItemSetting::LoadInheritance(ByteView data) {
    const TabFileEx table(data);
    for (const TabRow& row : table.Rows(3))
        Loaded().mEquipInheritInfo.Set(InheritKey(row.Int("DetailType"), row.Int("Star")),
                                       row.Int("MinDropShow") | row.Int("MaxDropShow") << 16);
}

BPT_RANGE ItemSetting::GetGrowthValue(int32_t growId, int32_t level) {
    return Loaded().mEquipGrowthValue.GetOr(LevelKey(growId, level));
}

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
    return {packed & 0x7FFF, packed >> 16};
}
