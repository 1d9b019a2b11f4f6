/*
 * Loads the attribute tables into one shared `Tables` and answers lookups from it. The two level
 * tables keep their rows in lists per attribute, in file order, and a level is a place in such a
 * list. Recommendations join three tables: a type id gives attributes in order of preference, a
 * level id gives a level, and both together pick a row of the first level table. A lookup made
 * before its loaders have run finds nothing.
 */
#include "combat/attributes/MagicDesc.h"

#include "base/Dictionary.h"
#include "base/Immortal.h"
#include "base/Numbers.h"
#include "data/TabFileEx.h"

namespace {

using Levels = Dictionary<MAGIC_ATTRIB, List<Ref<BASICPROP_MAGICATTRIB>>>;

struct Tables {
    // Level n of an attribute is element n - 1 of its list. The table's own level column is stored
    // in the row but plays no part in the lookup.
    Levels mMagicDes;
    Levels mMagicDes_RideEquip;
    // From a level id to the highest level among its rows with a positive `nRight`.
    Dictionary<int32_t, int32_t> mMagicAttLvlInfo;
    // From a type id to values packed by MakeValue, sorted once loading ends.
    Dictionary<int32_t, List<int32_t>> mMagicAttTypeInfo;
};

Tables& Loaded() { return Immortal<Tables>(); }

// Appends to what `levels` holds, so rows from a further call continue the numbering of the
// earlier ones.
void ReadLevels(ByteView bytes, Levels& levels) {
    const TabFileEx table(bytes);
    const TabColumn nameColumn = table.Column("Name");
    const TabColumn levelColumn = table.Column("Level");
    const TabColumn isDarknessColumn = table.Column("IsDarkness");
    const TabColumn seriesColumn = table.Column("Series");
    const TabColumn weaponSeriesColumn = table.Column("WeaponSeries");
    const TabColumn itemValueColumn = table.Column("ItemValue");
    const TabColumn magicNameColumn = table.Column("MagicName");
    // Taken from the record itself, so the columns asked for and the ranges filled below cannot
    // drift apart.
    constexpr size_t kRanges = std::tuple_size_v<decltype(BPT_ATTR::aryRange)>;
    const auto minimums = table.NumberedColumns<kRanges>("MA{0}Min"),
               maximums = table.NumberedColumns<kRanges>("MA{0}Max");
    for (const TabRow& row : table.Rows()) {
        const Ref<BASICPROP_MAGICATTRIB> level = New<BASICPROP_MAGICATTRIB>();
        level->szDisplayName = row.String(nameColumn);
        level->nLevel = row.Int(levelColumn);
        level->bDarkness = row.Int(isDarknessColumn) != 0;
        level->nSeries = row.Int(seriesColumn);
        level->szWeaponSeries = row.String(weaponSeriesColumn);
        level->nValue = row.Int(itemValueColumn);
        // An unknown name becomes `magic_invalid`, and the row is then filed under that key
        // instead of being dropped.
        level->sMA.nAttrib = MagicDesc::GetIdFormString(row.String(magicNameColumn));
        for (size_t index = 0; index < kRanges; ++index)
            level->sMA.aryRange[index] = {row.Int(minimums[index]), row.Int(maximums[index])};
        levels.GetOrAdd(level->sMA.nAttrib).Add(level);
    }
}

// The level is 64 bits wide so that `level - 1` cannot overflow, even for the lowest 32-bit value.
// Level 1 is index 0; level 0 becomes index -1.
Ref<BASICPROP_MAGICATTRIB> FindLevel(const Levels& levels, MAGIC_ATTRIB magic, int64_t level) {
    const auto* rows = levels.Find(magic);
    return rows && rows->HasIndex(level - 1) ? (*rows)[level - 1] : nullptr;
}

}  // namespace

void MagicDesc::MagicAttLoader(std::string_view, ByteView bytes) { ReadLevels(bytes, Loaded().mMagicDes); }

void MagicDesc::MagicAttLoader_RideEquip(std::string_view, ByteView bytes) {
    ReadLevels(bytes, Loaded().mMagicDes_RideEquip);
}

Ref<BASICPROP_MAGICATTRIB> MagicDesc::GetMagicDes(MAGIC_ATTRIB magic, int32_t lvl) {
    return FindLevel(Loaded().mMagicDes, magic, lvl);
}

Ref<BASICPROP_MAGICATTRIB> MagicDesc::GetMagicDes_RideEquip(MAGIC_ATTRIB magic, int32_t lvl) {
    return FindLevel(Loaded().mMagicDes_RideEquip, magic, lvl);
}

void MagicDesc::AttribTypeLoader(ByteView data) {
    const TabFileEx table(data);
    const TabColumn nRecommendIdColumn = table.Column("nRecommendId");
    const TabColumn szMagicNameColumn = table.Column("szMagicName");
    const TabColumn nIdColumn = table.Column("nId");
    for (const TabRow& row : table.Rows()) {
        const int32_t recommendation = row.Int(nRecommendIdColumn);
        const int32_t magic = Underlying(GetIdFormString(row.String(szMagicNameColumn)));
        // Rows without a recommendation or with an unknown attribute are left out. Recommendation
        // 2 for attribute 300 is stored as 131072 + 300 = 131372, and 1 for attribute 500 as
        // 66036, which therefore comes first.
        if (recommendation != 0 && magic > 0)
            Loaded().mMagicAttTypeInfo.GetOrAdd(row.Int(nIdColumn)).Add(MakeValue(recommendation, magic));
    }
    // Sorting waits until all rows are in, because GetRecommendMagicAttribs takes values from the
    // front.
    for (auto& [type, values] : Loaded().mMagicAttTypeInfo) values.Sort();
}

void MagicDesc::AttribLevelLoader(ByteView data) {
    auto& highest = Loaded().mMagicAttLvlInfo;
    const TabFileEx table(data);
    const TabColumn nRightColumn = table.Column("nRight");
    const TabColumn nIdColumn = table.Column("nId");
    const TabColumn nLevelColumn = table.Column("nLevel");
    for (const TabRow& row : table.Rows())
        if (row.Int(nRightColumn) > 0)
            highest.Set(row.Int(nIdColumn),
                        std::max(row.Int(nLevelColumn), highest.GetOr(row.Int(nIdColumn), INT32_MIN)));
}

List<RandomMaSet> MagicDesc::GetRecommendMagicAttribs(int32_t nRATypeID, int32_t nRALevelID, int32_t nRANumLimit) {
    List<RandomMaSet> sets;
    const List<int32_t>* values = Loaded().mMagicAttTypeInfo.Find(nRATypeID);
    const int32_t* level = Loaded().mMagicAttLvlInfo.Find(nRALevelID);
    if (!values || !level) return sets;
    // A limit of 0 or less gives an empty list.
    for (int32_t place = 0; place < std::min(values->Count(), nRANumLimit); ++place) {
        // Undoes MakeValue: 131372 & 0xFFFF is 300. This holds only for attribute numbers below
        // 65536.
        const MAGIC_ATTRIB magic{(*values)[place] & 0xFFFF};
        const Ref<BASICPROP_MAGICATTRIB> row = GetMagicDes(magic, *level);
        if (!row) continue;
        const auto& ranges = row->sMA.aryRange;
        sets.Add(
            {{{magic, ranges[0].nMax, ranges[1].nMax, ranges[2].nMax}, /*bActive=*/true, /*bVisible=*/true}, *level});
    }
    return sets;
}
