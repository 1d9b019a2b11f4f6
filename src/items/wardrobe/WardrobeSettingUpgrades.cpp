/*
 * Parses the wardrobe's upgrade, enhancement, mask, zone and dye tables, and answers lookups on
 * the upgrades and dyes. Column positions are found once for a table, and then each row is turned
 * into one record. An upgrade's level is its position in the loaded list, so row order is part of
 * the data. GetUpgradeMagic joins two tables of the same wardrobe type, the levels and the
 * enhancements, and scales the attributes by the player's current skill levels. Both must
 * therefore be loaded before it can give a result.
 */
#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "combat/attributes/MagicDesc.h"
#include "combat/skills/casting/NpcSkill.h"
#include "data/TabFileEx.h"
#include "items/tables/ItemSetting.h"
#include "items/wardrobe/WardrobeSetting.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace {

using enum KE_WardrobeType;

constexpr int32_t kFirstRow = 3;
// Keeps an empty cell apart from a written 0.
constexpr int32_t kAbsent = -1;

constexpr size_t kSlots = std::tuple_size_v<decltype(WardrobeUpgrade::magicAttrib)>;

/// Three columns of each slot.
using ValueColumns = std::array<std::array<TabColumn, 3>, kSlots>;

// The type is passed in because a ride's growth values have no name column of their own and take
// the type of the level's attribute in the same slot.
MagicAttrib ReadValues(const TabRow& row, MAGIC_ATTRIB type, const std::array<TabColumn, 3>& columns) {
    return {type, row.Int(columns[0]), row.Int(columns[1]), row.Int(columns[2])};
}

/// Only the first price counts.
std::optional<std::array<int32_t, 2>> ReadCostMoney(const std::string& cell) {
    // A cell of "1,500;2,300" gives {1, 500}. A first price that is not a pair, or whose first
    // number is 0, counts as no price.
    const List<std::string> parts = Text::Split(Text::Split(cell, ';').First(), ',');
    if (parts.Count() != 2 || Parse<int32_t>(parts[0]) == 0) return std::nullopt;
    return std::array{Parse<int32_t>(parts[0]), Parse<int32_t>(parts[1])};
}

// Semicolons are dropped, not split on, so the cell must hold a single entry: "1,2,3,4,5;" gives
// five parts. Four parts or fewer give a default material.
CommonMaterialData ReadMaterial(const std::string& cell) {
    const List<std::string> parts = Text::Split(Text::Replace(cell, ";", ""), ',');
    return parts.Count() > 4 ? ItemSetting::ParseCommonMaterialData(parts) : CommonMaterialData();
}

// These tables pair a column's name with the member it fills. ReadColumns goes through them, so a
// further plain field needs only another entry here.
constexpr TabField<WardrobeUpgrade, std::string> kUpgradeTexts[] = {
    {"Name", &WardrobeUpgrade::Name},   {"abName", &WardrobeUpgrade::abName}, {"resName", &WardrobeUpgrade::resName},
    {"Stage", &WardrobeUpgrade::Stage}, {"GDPL", &WardrobeUpgrade::GDPL},     {"RANKDES", &WardrobeUpgrade::RANKDES},
};

constexpr TabField<WardrobeUpgrade, int32_t> kUpgradeNumbers[] = {
    {"Level", &WardrobeUpgrade::Level},     {"Star", &WardrobeUpgrade::Star},
    {"Exp", &WardrobeUpgrade::Exp},         {"NeedLevel", &WardrobeUpgrade::NeedLevel},
    {"AddExp", &WardrobeUpgrade::AddExp},   {"Count", &WardrobeUpgrade::Count},
    {"Value", &WardrobeUpgrade::Value},     {"Fightpower", &WardrobeUpgrade::Fightpower},
    {"AudioId", &WardrobeUpgrade::AudioId},
};

/// Numbers whose empty cell reads as absent.
constexpr TabField<WardrobeUpgrade, int32_t> kUpgradeChances[] = {
    {"Effect", &WardrobeUpgrade::Effect},
    {"Success", &WardrobeUpgrade::Success},
    {"wpSuccess", &WardrobeUpgrade::wpSuccess},
    {"wpSuccessOneTime", &WardrobeUpgrade::wpSuccessOneTime},
};

// Looked up in every table of levels, but read only for rides.
constexpr TabField<RideUpgradeEx, int32_t> kRideNumbers[] = {
    {"BaseSuccess", &RideUpgradeEx::BaseSuccess},
    {"MinExp", &RideUpgradeEx::MinExp},
    {"ExpToSuccess", &RideUpgradeEx::ExpToSuccess},
    {"GrowFightpower", &RideUpgradeEx::GrowFightpower},
};

/// The columns of a table of levels, found once for the table.
struct UpgradeColumns : TabColumns {
    using TabColumns::TabColumns;

    // The base is constructed before these initialisers run, so Find already has its table.
    FoundColumnsOf<kUpgradeTexts> texts = Find(kUpgradeTexts);
    FoundColumnsOf<kUpgradeNumbers> numbers = Find(kUpgradeNumbers);
    FoundColumnsOf<kUpgradeChances> chances = Find(kUpgradeChances);
    FoundColumnsOf<kRideNumbers> rideNumbers = Find(kRideNumbers);
    std::array<TabColumn, kSlots> magicNames = Numbered<kSlots>("MagicName{0}");
    ValueColumns values = FindValues("Value"), growValues = FindValues("GrowValue");
    TabColumn looks = Find("Wardrobe"), stopAuto = Find("StopAuto"), costMoney = Find("CostMoney"),
              additionLimit = Find("AdditionPercentageLimit");

private:
    /// The columns `prefix`One, Two and Three of each slot's number.
    ValueColumns FindValues(std::string_view prefix) const {
        ValueColumns found;
        // Slots count from 0 here but from 1 in the column names: for "Value", slot 0 reads
        // ValueOne1, ValueTwo1 and ValueThree1.
        for (size_t slot = 0; slot < kSlots; ++slot) {
            int32_t index = 0;
            for (const std::string_view which : {"One", "Two", "Three"})
                found[slot][index++] = Find(Format("{0}{1}{2}", prefix, which, slot + 1));
        }
        return found;
    }
};

void ReadUpgrade(const TabRow& row, const UpgradeColumns& columns, WardrobeUpgrade& level) {
    ReadColumns(row, level, columns.texts);
    ReadColumns(row, level, columns.numbers);
    for (const auto& [column, member] : columns.chances) level.*member = row.Int(column, kAbsent);
    // A slot without a name keeps its initial attribute, and its value columns are not read.
    for (size_t slot = 0; slot < level.magicAttrib.size(); ++slot)
        if (const std::string name = row.String(columns.magicNames[slot]); !name.empty())
            level.magicAttrib[slot] = ReadValues(row, MagicDesc::GetIdFormString(name), columns.values[slot]);
    // The list is created only for a filled cell, so a level without looks has no list at all
    // instead of an empty one. "100,101" gives 100 and 101.
    if (const std::string looks = row.String(columns.looks); !looks.empty()) {
        level.wardrobeId.emplace();
        for (const std::string& id : Text::Split(looks, ',')) level.wardrobeId->Add(Parse<int32_t>(id));
    }
    level.StopAuto = row.Int(columns.stopAuto) != 0;
    level.CostMoney = ReadCostMoney(row.String(columns.costMoney));
}

// Must run after ReadUpgrade, since the attribute types set there decide which growth slots are
// read.
void ReadRideUpgrade(const TabRow& row, const UpgradeColumns& columns, WardrobeUpgrade& level) {
    level.AdditionPercentageLimit = row.Int(columns.additionLimit);
    RideUpgradeEx& ride = *(level.rideUpgradeEx = New<RideUpgradeEx>());
    ReadColumns(row, ride, columns.rideNumbers);
    for (size_t slot = 0; slot < ride.GrowValues.size(); ++slot)
        if (const MAGIC_ATTRIB type = level.magicAttrib[slot].attribType; type != MAGIC_ATTRIB::magic_invalid)
            ride.GrowValues[slot] = ReadValues(row, type, columns.growValues[slot]);
}

}  // namespace

void WardrobeSetting::LoadWardrobeUpgrade(KE_WardrobeType sysKey, ByteView bytes) {
    const TabFileEx table(bytes);
    const UpgradeColumns columns(table);
    // Rows are appended in table order, and GetWardrobeUpgrade uses the level as an index: the
    // first row read is level 0. Inserting or sorting rows therefore shifts the levels.
    List<Ref<WardrobeUpgrade>>& levels = Loaded().mDicWardrobeUpgrade.Add(sysKey, {});
    for (const TabRow& row : table.Rows(kFirstRow)) {
        const auto level = New<WardrobeUpgrade>();
        ReadUpgrade(row, columns, *level);
        // Gives each ride level its rideUpgradeEx, which GetRideGrowValues dereferences without a
        // check.
        if (sysKey == emWARDROBE_HORSE) ReadRideUpgrade(row, columns, *level);
        levels.Add(level);
    }
}

void WardrobeSetting::LoadEnhantData(KE_WardrobeType sysKey, ByteView bytes) {
    const TabFileEx table(bytes);
    const TabColumn enhantMagicNameColumn = table.Column("EnhantMagicName");
    const TabColumn skillIdColumn = table.Column("SkillId");
    const TabColumn skillLevelColumn = table.Column("SkillLevel");
    const TabColumn mulPercentColumn = table.Column("MulPercent");
    auto& byAttribute = Loaded().mDicUpgradeEnhant.Add(sysKey, {});
    for (const TabRow& row : table.Rows(kFirstRow)) {
        // Rows that share an attribute name build up one record, keyed by skill and then by skill
        // level. Rows for skill 7 at levels 1 and 2 with 10 and 20 percent end up as 7: {1: 10, 2:
        // 20}.
        Ref<UpgradeEnhant>& enhant = byAttribute.GetOrAdd(row.String(enhantMagicNameColumn));
        if (!enhant) enhant = New<UpgradeEnhant>();
        enhant->IdLvPercent.GetOrAdd(row.Int(skillIdColumn)).Set(row.Int(skillLevelColumn), row.Int(mulPercentColumn));
    }
}

void WardrobeSetting::LoadWbmaskcheck(ByteView bytes) {
    // Emptied first, so that a reload keeps no rows that the new table has dropped.
    MaskcheckDataDic.Clear();
    const TabFileEx table(bytes);
    const TabColumn checkIDColumn = table.Column("CheckID");
    const TabColumn costColumn = table.Column("Cost");
    for (const TabRow& row : table.Rows(kFirstRow)) {
        // A cost cell that is too short still yields an entry, with a default material.
        const MaskcheckData check{row.Int(checkIDColumn), ReadMaterial(row.String(costColumn))};
        MaskcheckDataDic.Set(check.CheckID, check);
    }
}

void WardrobeSetting::LoadWbmaskcheckpoor(ByteView bytes) {
    MaskcheckPoorDataDic.Clear();
    const TabFileEx table(bytes);
    const TabColumn checkIDColumn = table.Column("CheckID");
    const TabColumn getItemColumn = table.Column("GetItem");
    const TabColumn probabilityColumn = table.Column("Probability");
    for (const TabRow& row : table.Rows(kFirstRow)) {
        const MaskcheckPoorData check{row.Int(checkIDColumn), ReadMaterial(row.String(getItemColumn)),
                                      row.Int(probabilityColumn)};
        MaskcheckPoorDataDic.Set(check.CheckID, check);
    }
}

void WardrobeSetting::LoadMaskShowZone(ByteView bytes) {
    MaskShowZoneDic.Clear();
    const TabFileEx table(bytes);
    const TabColumn zoneIDColumn = table.Column("ZoneID");
    const TabColumn zoneLevelColumn = table.Column("ZoneLevel");
    const TabColumn levelNeedColumn = table.Column("LevelNeed");
    const TabColumn taskLimitColumn = table.Column("TaskLimit");
    for (const TabRow& row : table.Rows(kFirstRow)) {
        const MaskShowZone zone{row.Int(zoneIDColumn), row.Int(zoneLevelColumn), row.Int(levelNeedColumn),
                                row.Int(taskLimitColumn)};
        // Nested by zone and then by level, because one zone has a row for each of its levels.
        MaskShowZoneDic.GetOrAdd(zone.ZoneID).Set(zone.ZoneLevel, zone);
    }
}

void WardrobeSetting::LoadShowZoneWashCost(ByteView bytes) {
    ShowZoneWashCostDic.Clear();
    const TabFileEx table(bytes);
    const TabColumn zoneWashTypeColumn = table.Column("ZoneWashType");
    const TabColumn costItemColumn = table.Column("CostItem");
    const TabColumn lowLimitColumn = table.Column("LowLimit");
    const TabColumn highLimitColumn = table.Column("HighLimit");
    for (const TabRow& row : table.Rows(kFirstRow)) {
        const ShowZoneWashCost cost{row.Int(zoneWashTypeColumn), ReadMaterial(row.String(costItemColumn)),
                                    row.Int(lowLimitColumn), row.Int(highLimitColumn)};
        ShowZoneWashCostDic.Set(cost.ZoneWashType, cost);
    }
}

// Fills the caller's store, so the same code can serve several sets of dyes. ColorAt walks that
// store in the order of its values, so the dyes must come in ascending colorValue.
bool WardrobeSetting::LoadColors(std::string_view text, Colorations& store) {
    store.Clear();
    const TabFileEx table(AsBytes(text));
    const TabColumn idColumn = table.Column("Id");
    const TabColumn valueColumn = table.Column("Value");
    const TabColumn stuffCostColumn = table.Column("StuffCost");
    const TabColumn rateColumn = table.Column("Rate");
    for (const TabRow& row : table.Rows()) {
        Coloration dye{
            .nId = row.Int(idColumn), .colorValue = row.Float(valueColumn), .CostNum = row.Int(stuffCostColumn)};
        const List<std::string> parts = Text::Split(row.String(rateColumn), ',');
        const auto at = [&](int32_t part) { return Parse<int32_t>(parts[part]); };
        // With fewer than four numbers the dye keeps its default cost item.
        if (parts.Count() > 3) dye.mCostItem = {at(0), at(1), at(2), at(3)};
        store.Add(dye.nId, dye);
    }
    return true;
}

// Picks the dye at the upper end of the interval that holds the value, with the lower bound
// included. With dyes at 0.2, 0.5 and 1.0, a value of 0.1 gives the first, 0.2 and 0.3 give the
// second, and 0.5 gives the third. From 1 upwards it is the last. If the last dye lies below 1, a
// value between it and 1 gives nothing.
std::optional<Coloration> WardrobeSetting::ColorAt(float value, const Colorations& store) {
    const List<Coloration> dyes = store.Values();
    if (dyes.IsEmpty()) return std::nullopt;
    if (value < dyes.First().colorValue) return dyes.First();
    if (value >= 1) return dyes.Last();
    for (int32_t next = 1; next < dyes.Count(); ++next)
        if (dyes[next - 1].colorValue <= value && value < dyes[next].colorValue) return dyes[next];
    return std::nullopt;
}

std::string WardrobeSetting::GetFuncType(KE_WardrobeType mType) {
    switch (mType) {
        case emWARDROBE_HORSE: return "GodRideWardrobe";
        case emWARDROBE_WEAPON: return "GodWeaponWardrobe";
        case emWARDROBE_BACK: return "GodWingWardrobe";
        case emWARDROBE_MASK: return "GodEquipmentWardrobe";
        default: return "";
    }
}

// Returns null for a level that is not there. With 10 levels the indexes are 0 to 9. Asking for
// 10, the step after the last, is null without a log entry, while 11 is logged as an error.
// Negative levels are turned away silently before the type is looked up.
Ref<WardrobeUpgrade> WardrobeSetting::GetWardrobeUpgrade(KE_WardrobeType sysKey, int32_t level) {
    if (level < 0) return nullptr;
    const List<Ref<WardrobeUpgrade>>* levels = Loaded().mDicWardrobeUpgrade.Find(sysKey);
    if (!levels)
        Log::Error("Not Find WardrobeUpgrade:{0}", Underlying(sysKey));
    else if (level > levels->Count())
        Log::Error("Not Find WardrobeUpgrade:{0} level:{1}", Underlying(sysKey), level);
    return levels && levels->HasIndex(level) ? (*levels)[level] : nullptr;
}

std::optional<List<MagicAttrib>> WardrobeSetting::GetUpgradeMagic(KE_WardrobeType sysKey, int32_t level) {
    const Ref<WardrobeUpgrade> upgrade = GetWardrobeUpgrade(sysKey, level);
    const auto* byAttribute = Loaded().mDicUpgradeEnhant.Find(sysKey);
    // A type without a loaded enhancement table gives nothing, even if the level itself exists.
    if (!upgrade || !byAttribute) return std::nullopt;
    auto attributes = List<MagicAttrib>::From(upgrade->magicAttrib);
    for (MagicAttrib& attribute : attributes) {
        const std::optional<std::string> name = MagicDesc::GetStringFromId(attribute.attribType);
        const Ref<UpgradeEnhant> enhant = name ? byAttribute->GetOr(*name) : nullptr;
        // An attribute without a name or an enhancement gets 0 percent and so keeps its values.
        const int32_t percent = enhant ? GetEnhantMulPercent(enhant) : 0;
        // Multiplying before dividing keeps the precision: 150 with 15 percent is 150 * 115 / 100
        // = 172, with the fraction cut off. The product has to fit into 32 bits.
        for (int32_t& value : attribute.value) value = value * (100 + percent) / 100;
    }
    return attributes;
}

// Adds up one percentage for each skill, the one listed for the player's present level of it.
// Lower levels do not add to it: at level 2 of {1: 10, 2: 20} the skill gives 20, not 30. The
// player and its npc must exist.
int32_t WardrobeSetting::GetEnhantMulPercent(const Ref<UpgradeEnhant>& enhant) {
    int32_t percent = 0;
    for (const auto& [skillId, byLevel] : enhant->IdLvPercent)
        percent += byLevel.GetOr(Player::me()->npc->skillList->GetSkillLevel(skillId));
    return percent;
}

// These are the table's values, without the enhancement percentages that GetUpgradeMagic applies.
std::optional<List<MagicAttrib>> WardrobeSetting::GetRideGrowValues(int32_t level) {
    const Ref<WardrobeUpgrade> upgrade = GetWardrobeUpgrade(emWARDROBE_HORSE, level);
    if (!upgrade) return std::nullopt;
    return List<MagicAttrib>::From(upgrade->rideUpgradeEx->GrowValues);
}
