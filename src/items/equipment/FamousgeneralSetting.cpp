/*
 * Fills four dictionaries from table data and answers lookups in them by general, equipment and
 * level. The loaders run first: each empties its own dictionary and refills it, so loading a table
 * again replaces its content and leaves the other three alone. Bonds and suits share one way of
 * packing their ids into an integer key, and the magic and cost tables are keyed by a plain
 * number. A failed lookup gives an empty result, which callers must check before use.
 */
#include "items/equipment/FamousgeneralSetting.h"

#include "base/Log.h"
#include "combat/UIHelperAttributes.h"
#include "core/Utils.h"
#include "data/TabFileEx.h"
#include "ui/UIHelper.h"

namespace {

// Reading starts at this row in all four tables; the rows before it are not taken as data.
constexpr int32_t kFirstRow = 3;
constexpr int32_t kAttributesInASet = 4;
// Suit rows have no equipment kind, so this 0 fills that part of the key. Storing and looking up
// must use the same value, or no suit would be found.
constexpr int32_t kAnyDetailType = 0;

}  // namespace

void FamousgeneralSetting::LoadFamousgeneral(ByteView data) {
    Loaded().DicFamousgeneralData.Clear();
    const TabFileEx table(data);
    const TabColumn famousGeneralIDColumn = table.Column("FamousGeneralID");
    const TabColumn equipDetailTypeColumn = table.Column("EquipDetailType");
    const TabColumn equipLevelTypeColumn = table.Column("EquipLevelType");
    const TabColumn famousGeneraLevelColumn = table.Column("FamousGeneraLevel");
    const TabColumn showColorColumn = table.Column("ShowColor");
    const TabColumn showNameColumn = table.Column("ShowName");
    const TabColumn fightPowerColumn = table.Column("FightPower");
    const TabColumn magicIDColumn = table.Column("MagicID");
    for (const TabRow& row : table.Rows(kFirstRow)) {
        const auto bond = New<FamousgeneralData>();
        bond->FamousGeneralID = row.Int(famousGeneralIDColumn);
        bond->EquipDetailType = row.Int(equipDetailTypeColumn);
        bond->EquipLevelType = row.Int(equipLevelTypeColumn);
        bond->FamousGeneralLevel = row.Int(famousGeneraLevelColumn);
        bond->ShowColor = row.String(showColorColumn);
        bond->ShowName = row.String(showNameColumn);
        bond->FightPower = row.Int(fightPowerColumn);
        bond->MagicID = row.Int(magicIDColumn);
        // The key is built from the record just filled. General 5, detail type 2, level type 1 and
        // level 3 give 5 + 512 + 65536 + 50331648 = 50397701. A part above 255 would run into the
        // next part's bits and could give another record's key.
        Loaded().DicFamousgeneralData.Set(
            MakeKey(bond->FamousGeneralID, bond->EquipDetailType, bond->EquipLevelType, bond->FamousGeneralLevel),
            bond);
    }
}

void FamousgeneralSetting::LoadFamousgeneralsuit(ByteView data) {
    Loaded().DicFamousgeneralsuit.Clear();
    const TabFileEx table(data);
    const TabColumn famousgeneralIDColumn = table.Column("FamousgeneralID");
    const TabColumn equipLevelTypeColumn = table.Column("EquipLevelType");
    const TabColumn famousgeneralLevelColumn = table.Column("FamousgeneralLevel");
    std::array<std::array<TabColumn, 3>, MaxSuitCount> groupColumns;
    // Column names count from 1 and the array from 0, so SuitCount1, FightPower1 and MagicID1 land
    // at index 0. Finding the columns here spares formatting their names again for each row.
    for (int32_t group = 1; group <= MaxSuitCount; ++group)
        groupColumns[group - 1] = {table.Column(Format("SuitCount{0}", group)),
                                   table.Column(Format("FightPower{0}", group)),
                                   table.Column(Format("MagicID{0}", group))};
    for (const TabRow& row : table.Rows(kFirstRow)) {
        const auto suit = New<FamousgeneralSuit>();
        const int32_t id = suit->FamousGeneralID = row.Int(famousgeneralIDColumn);
        const int32_t levelType = suit->EquipLevelType = row.Int(equipLevelTypeColumn);
        const int32_t level = suit->FamousGeneralLevel = row.Int(famousgeneralLevelColumn);
        // A count of 0 marks an unused group and is left out. Counts 2, 0, 4, 0 give two entries,
        // for 2 and 4 pieces, so an index in SuitDatas is not the group number; go by SuitCount.
        for (const auto& [countColumn, fightPower, magicId] : groupColumns)
            if (const int32_t count = row.Int(countColumn))
                suit->SuitDatas.Add({count, row.Int(fightPower), row.Int(magicId)});

        const int32_t key = MakeKey(id, kAnyDetailType, levelType, level);
        // A repeated key is only reported. The row is stored all the same, unlike in the magic
        // table, where a repeated row is dropped.
        if (Loaded().DicFamousgeneralsuit.ContainsKey(key))
            Log::Error(
                "FamousgeneralSuit组成了相同的key:{0} FamousGeneralID{1} EquipDetailType{2} EquipLevelType{3} "
                "FamousGeneralLevel{4}",
                key, id, kAnyDetailType, levelType, level);
        Loaded().DicFamousgeneralsuit.Set(key, suit);
    }
}

void FamousgeneralSetting::LoadFamousgeneralmagic(ByteView data) {
    Loaded().DicFamousgeneralMagic.Clear();
    const TabFileEx table(data);
    const TabColumn magicIDColumn = table.Column("MagicID");
    const auto magics = UIHelper::FindMagicColumns(table, kAttributesInASet);
    for (const TabRow& row : table.Rows(kFirstRow)) {
        const int32_t id = row.Int(magicIDColumn);
        // The first row with an id is kept; later ones are logged and their attributes are not
        // read.
        if (Loaded().DicFamousgeneralMagic.ContainsKey(id))
            Log::Error("Error Same MagicID:{0}", id);
        else
            Loaded().DicFamousgeneralMagic.Add(id, UIHelper::MagicsReadFromConfig(row, magics, true));
    }
}

void FamousgeneralSetting::LoadFamousgeneralcost(ByteView data) {
    Loaded().DicFamousgeneralCost.Clear();
    const TabFileEx table(data);
    const TabColumn equipLevelColumn = table.Column("EquipLevel");
    const TabColumn costMoneyColumn = table.Column("CostMoney");
    // Keyed by equipment level alone, with the money cell parsed once here and not at each lookup.
    // A repeated level is not reported.
    for (const TabRow& row : table.Rows(kFirstRow))
        Loaded().DicFamousgeneralCost.Set(row.Int(equipLevelColumn),
                                          Utils::String2CurrencyDatas(row.String(costMoneyColumn)));
}

// All four parts must match exactly; there is no fallback to a lower level. The result is null
// after the error is logged.
Ref<FamousgeneralData> FamousgeneralSetting::GetFamousgeneralData(int32_t id, int32_t detailType, int32_t levelType,
                                                                  int32_t level) {
    const Ref<FamousgeneralData> bond = Loaded().DicFamousgeneralData.GetOr(MakeKey(id, detailType, levelType, level));
    if (!bond)
        Log::Error("Not Found FamousData ID:{0} DetailType:{1} EquipLevelType:{2} LV:{3}", id, detailType, levelType,
                   level);
    return bond;
}

Ref<FamousgeneralSuit> FamousgeneralSetting::GetFamousgeneralSuit(int32_t id, int32_t levelType, int32_t level) {
    const Ref<FamousgeneralSuit> suit =
        Loaded().DicFamousgeneralsuit.GetOr(MakeKey(id, kAnyDetailType, levelType, level));
    if (!suit) Log::Error("Not Found FamousSuit ID:{0} EquipLevelType:{1} LV:{2}", id, levelType, level);
    return suit;
}

// Hands out a copy of the list, so a caller may change it without touching the loaded table.
std::optional<List<MagicAttrib>> FamousgeneralSetting::GetMaigcs(int32_t magicId) {
    if (const List<MagicAttrib>* attributes = Loaded().DicFamousgeneralMagic.Find(magicId)) return *attributes;
    Log::Error("Not Found FamousMagic ID:{0}", magicId);
    return std::nullopt;
}

// Stays silent when the level has no row: the empty optional is the only sign.
std::optional<List<CurrencyData>> FamousgeneralSetting::GetFamousgeneralcost(int32_t equipLevel) {
    return Loaded().DicFamousgeneralCost.TryGet(equipLevel);
}
