/*
 * Turns the level and route tables into lookups held in static members that all callers share.
 * Level rows are folded one onto the next, so a faction's list, indexed by level, holds running
 * totals; route rows are stored under a packed key. Loading the routes also fills the series
 * relations, which the resistance lookup reads, so that lookup needs both kinds of table. The
 * getters of single level values go through Level, which falls back to zeros.
 */
#include "world/player/PlayerSetting.h"

#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "data/TabFileEx.h"

using enum SERIES_TYPE;

namespace {

constexpr int32_t kMissing = -1;

constexpr TabField<LevelData, int32_t> kSummedColumns[] = {
    {"POTENTIAL", &LevelData::dwPotential},     {"STRENGTH", &LevelData::dwStrength},
    {"DEXTERITY", &LevelData::dwDexterity},     {"VITALITY", &LevelData::dwVitality},
    {"ENERGY", &LevelData::dwEnergy},           {"MAKE", &LevelData::dwMakePoint},
    {"SPEED_RUN", &LevelData::nSpeedRun},       {"MOVESPEED_ADDP", &LevelData::nMoveSpeedAddP},
    {"ATTACK_SPEED", &LevelData::nAttackSpeed},
};

using ResistColumn = std::pair<std::string_view, SERIES_TYPE>;
// LevelColumns finds these in the same order, and NextLevel uses one index for both arrays, so the
// two must stay aligned.
constexpr ResistColumn kResistColumns[] = {
    {"RESIST_METAL", series_metal}, {"RESIST_WOOD", series_wood},   {"RESIST_WATER", series_water},
    {"RESIST_FIRE", series_fire},   {"RESIST_EARTH", series_earth},
};

constexpr TabField<ROUTE_SETTING, float> kRatioColumns[] = {
    {"STRENGTH_2_DAMAGE_PHYSICS", &ROUTE_SETTING::fStrength2DamagePhysics},
    {"DEXTERITY_2_ATTACK_RATE", &ROUTE_SETTING::fDexterity2AttackRate},
    {"DEXTERITY_2_DEFENCE", &ROUTE_SETTING::fDexterity2Defence},
    {"DEXTERITY_2_DAMAGE_PHYSICS", &ROUTE_SETTING::fDexterity2DamagePhysics},
    {"DEXTERITY_2_ALLRESIST", &ROUTE_SETTING::fDexterity2AllResist},
    {"VITALITY_2_LIFE", &ROUTE_SETTING::fVitality2Life},
    {"ENERGY_2_MANA", &ROUTE_SETTING::fEnergy2Mana},
    {"ENERGY_2_DAMAGE_MAGIC", &ROUTE_SETTING::fEnergy2DamageMagic},
    {"ENERGY_2_ATTACK_RATE", &ROUTE_SETTING::fEnergy2AttackRate},
    {"ENERGY_2_DEADLYSTRIKE", &ROUTE_SETTING::fEnergy2DeadlyStrike},
    {"STRENGTH_2_DAMAGE_PHYSICS_RESIST", &ROUTE_SETTING::fStrength2DamagePhysicsResist},
    {"DEXTERITY_2_MAGIC_ATTACK", &ROUTE_SETTING::fDexterity2MagicAttack},
    {"DEXTERITY_2_MAGIC_RESIST", &ROUTE_SETTING::fDexterity2MagicResist},
    {"ENERGY_2_DEFENSE", &ROUTE_SETTING::fEnergy2Defense},
};

// The check for empty matters because pop_back on an empty vector is undefined.
std::vector<TabRow> RowsButTheLast(const TabFileEx& table, int32_t firstRow) {
    std::vector<TabRow> rows = table.Rows(firstRow);
    if (!rows.empty()) rows.pop_back();
    return rows;
}

/// The columns of a table of levels, found once for the table.
struct LevelColumns : TabColumns {
    using TabColumns::TabColumns;

    FoundColumnsOf<kSummedColumns> summed = Find(kSummedColumns);
    std::array<TabColumn, std::size(kResistColumns)> resists = Find(kResistColumns, &ResistColumn::first);
    TabColumn level = Find("LEVEL"), exp = Find("EXP_UPGRADE"), baseExp = Find("BASE_AWARD_EXP"),
              skillPoint = Find("FIGHT_SKILL_POINT"), conquer = Find("RESIST_CONQUER"),
              beConquer = Find("RESIST_BE_CONQUER");
};

// Takes the previous level by value and edits that copy, so the stored level stays as it was. The
// two experience values are replaced and the others added to: with dwStrength 10 so far and 3 in
// the row, the new level holds 13.
LevelData NextLevel(LevelData level, const TabRow& row, const LevelColumns& columns) {
    level.nExp = Parse<int64_t>(row.String(columns.exp, "0"));
    level.nBaseExp = row.Int(columns.baseExp, kMissing);
    level.dwFightSkillPoint += row.Int(columns.skillPoint);
    for (const auto& [column, member] : columns.summed) level.*member += row.Int(column, kMissing);
    for (size_t index = 0; index < std::size(kResistColumns); ++index)
        level.fResist[Underlying(kResistColumns[index].second)] += row.Float(columns.resists[index], kMissing);
    level.fResistConquer += row.Float(columns.conquer, kMissing);
    level.fResistBeConquer += row.Float(columns.beConquer, kMissing);
    return level;
}

// Packs the low byte of the route above the low byte of the faction: faction 3 and route 2 give
// 0x0203, or 515. Loading and lookup must both use it. Ids that differ by 256 share a key.
uint16_t RouteKey(int32_t faction, int32_t route) { return static_cast<uint16_t>(route << 8 | (faction & 0xFF)); }

bool IsSeries(SERIES_TYPE series) { return static_cast<uint32_t>(series) < LevelData::kSeriesCount; }

}  // namespace

// The faction comes from the table's name: "attrib_level_3" splits into three parts, and the one
// at index 2 gives faction 3. The name must have that many parts.
void PlayerSetting::LoadAttribLevel(std::string_view config, ByteView data) {
    constexpr int32_t kFactionPart = 2;  // of "attrib_level_3"
    LoadAttribLevelSetting(Parse<int32_t>(Text::Split(config, '_')[kFactionPart]), data);
}

void PlayerSetting::LoadAttribLevelSetting(int32_t factionId, ByteView tabData) {
    List<LevelData>& levels = mDicLevelSetting.GetOrAdd(factionId);
    // A failed load clears its list, so a faction is refused here only after a load that
    // succeeded.
    if (!levels.IsEmpty()) return Log::Error("Reduplicated loading!!!");

    mMaxPlayerLevel = 1;
    // A blank level 0 makes the index equal to the level and gives the first row something to add
    // to.
    levels.Add({});
    const TabFileEx table(tabData);
    const LevelColumns columns(table);
    for (const TabRow& row : RowsButTheLast(table, 2)) {
        // Count is the level expected next: with level 0 alone it is 1. A gap, a repeat or a wrong
        // order drops the whole list, since later totals would rest on it, and mMaxPlayerLevel
        // stays at 1.
        if (row.Int(columns.level, kMissing) != levels.Count()) {
            Log::Error("LoadAttribLevelSetting] LEVEL ({0}) not found!!!", levels.Count());
            return levels.Clear();
        }
        levels.Add(NextLevel(levels.Last(), row, columns));
    }
    // Level 0 is not counted: three rows used make four entries and a maximum of 3.
    mMaxPlayerLevel = levels.Count() - 1;
}

void PlayerSetting::LoadRouteSetting(std::string_view, ByteView tabData) {
    if (!mRouteSetting.IsEmpty()) return Log::Error("LoadRouteSetting Reduplicated loading!!!");

    const TabFileEx table(tabData);
    const auto ratioColumns = FindColumns(table, kRatioColumns);
    const TabColumn faction = table.Column("FACTION"), route = table.Column("ROUTE");
    for (const TabRow& row : RowsButTheLast(table, 3)) {
        ROUTE_SETTING ratios;
        for (const auto& [column, member] : ratioColumns) ratios.*member = row.Float(column, kMissing);
        mRouteSetting.Set(RouteKey(row.Int(faction, kMissing), row.Int(route, kMissing)), ratios);
    }
    RelateSeries();
}

void PlayerSetting::RelateSeries() {
    // Each feeds the next, and conquers the one after that.
    constexpr std::array kCycle{series_metal, series_water, series_wood, series_fire, series_earth};
    // The remainder closes the ring: earth at place 4 feeds metal at place 0 and conquers water at
    // place 1. Each relation is written in both directions, so the four tables agree.
    for (size_t place = 0; place < kCycle.size(); ++place) {
        const SERIES_TYPE series = kCycle[place];
        const SERIES_TYPE fed = kCycle[(place + 1) % kCycle.size()];
        const SERIES_TYPE conquered = kCycle[(place + 2) % kCycle.size()];
        g_nAccrueSeries[Underlying(series)] = fed;
        g_nAccruedSeries[Underlying(fed)] = series;
        g_nConquerSeries[Underlying(series)] = conquered;
        g_nConqueredSeries[Underlying(conquered)] = series;
    }
}

bool PlayerSetting::SetMaxPlayerLevel(int32_t maxLevel) {
    if (maxLevel >= 1) mMaxPlayerLevel = maxLevel;
    return maxLevel >= 1;
}

// An unknown faction fails without a log. Level 0 passes, being the blank entry of a loaded list.
bool PlayerSetting::CheckValid(int32_t playerLevel, int32_t factionId) {
    const List<LevelData>* levels = mDicLevelSetting.Find(factionId);
    if (!levels) return false;
    if (!levels->HasIndex(playerLevel)) Log::Error("playerLevel < 0 || playerLevel >= mLevelSetting.Count");
    return levels->HasIndex(playerLevel);
}

LevelData PlayerSetting::Level(int32_t level, int32_t faction) {
    return CheckValid(level, faction) ? mDicLevelSetting[faction][level] : LevelData();
}

// Checks the range itself instead of calling CheckValid, so a bad level gives 0 without a log. Say
// fResist is 20, fResistConquer 5 and fResistBeConquer 3: a metal player has 25 against wood,
// which metal conquers, and 23 against fire, which conquers metal.
int32_t PlayerSetting::GetLevelResist(SERIES_TYPE eResistSeries, int32_t nPlayerLevel, int32_t factionId,
                                      SERIES_TYPE ePlayerSeries) {
    const List<LevelData>* levels = mDicLevelSetting.Find(factionId);
    if (!levels || !levels->HasIndex(nPlayerLevel) || !IsSeries(eResistSeries) || !IsSeries(ePlayerSeries)) return 0;

    const LevelData& level = (*levels)[nPlayerLevel];
    float resist = level.fResist[Underlying(eResistSeries)];
    if (g_IsConquer(ePlayerSeries, eResistSeries)) resist += level.fResistConquer;
    if (g_IsConquer(eResistSeries, ePlayerSeries)) resist += level.fResistBeConquer;
    return ToInt(resist);
}

ROUTE_SETTING PlayerSetting::GetRouteRatio(uint8_t byFactionId, uint8_t byRouteId) {
    return mRouteSetting.GetOr(RouteKey(byFactionId, byRouteId));
}

// Only src is checked, because it indexes the table; des is merely compared.
bool PlayerSetting::g_InternalIsAccrueConquer(const SeriesTable& table, SERIES_TYPE src, SERIES_TYPE des) {
    return IsSeries(src) && table[Underlying(src)] == des;
}

// The number is shifted by one, so reordering either enum changes the result. Anything outside
// metal to earth counts as physical.
DAMAGE_TYPE PlayerSetting::GetDamageType(SERIES_TYPE eSeriesType) {
    if (eSeriesType < series_metal || eSeriesType > series_earth) return DAMAGE_TYPE::damage_physics;
    return static_cast<DAMAGE_TYPE>(Underlying(eSeriesType) + 1);
}

SERIES_TYPE PlayerSetting::GetSeriesType(DAMAGE_TYPE eType) {
    switch (eType) {
        case DAMAGE_TYPE::damage_physics: return series_metal;
        case DAMAGE_TYPE::damage_cold: return series_water;
        case DAMAGE_TYPE::damage_fire: return series_fire;
        case DAMAGE_TYPE::damage_light: return series_earth;
        case DAMAGE_TYPE::damage_poison: return series_wood;
        default: return series_none;
    }
}
