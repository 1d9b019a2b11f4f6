#pragma once

#include <array>

#include "base/Marks.h"
#include "base/Math.h"
#include "data/TableHandler.h"
#include "world/npc/NpcEnums.h"

/// What a player of one faction has at one level. Apart from the two experience values, each is the sum over all the
/// levels up to it. The tables give nothing for life, mana, stamina, luck, damage and defence.
struct LevelData {
    static constexpr int32_t kSeriesCount = 6;

    int64_t nExp = 0;  // to reach the next level
    int32_t dwPotential = 0, dwStrength = 0, dwDexterity = 0, dwVitality = 0, dwEnergy = 0, dwFightSkillPoint = 0;
    int32_t nLife = 0, nMana = 0, nStamina = 0, nLuck = 0;
    int32_t dwGatherPoint = 0, dwMakePoint = 0, dwMakeExPoint = 0, dwNrgPoint = 0;
    int32_t nSpeedWalk = 0, nSpeedRun = 0, nMoveSpeedAddP = 0;
    int32_t nBaseExp = 0;  // the unit of awards
    int32_t nAttackSpeed = 0, nCastSpeed = 0, nAttackRate = 0;
    int32_t nDamagePhysics = 0, nDamageMagic = 0, nDefence = 0, nBaseAngerATK = 0;
    std::array<float, kSeriesCount> fResist{};
    /// Added against the series that the player's own conquers, and against the one that conquers it.
    float fResistConquer = 0, fResistBeConquer = 0;
};

/// What one point of an attribute is worth on one route of a faction.
struct REFLECTED ROUTE_SETTING {
    float fStrength2DamagePhysics = 0;
    float fDexterity2AttackRate = 0;
    float fDexterity2Defence = 0;
    float fDexterity2DamagePhysics = 0;
    float fDexterity2AllResist = 0;
    float fVitality2Life = 0;
    float fEnergy2Mana = 0;
    float fEnergy2DamageMagic = 0;
    float fEnergy2AttackRate = 0;
    float fEnergy2DeadlyStrike = 0;
    float fStrength2DamagePhysicsResist = 0;
    float fDexterity2MagicAttack = 0;
    float fDexterity2MagicResist = 0;
    float fEnergy2Defense = 0;
};

/// How a rider sits; no table gives any.
struct RIDE_SETTING {
    std::string szActionName;
    List<std::string> aryHidePart;
    Vector3 scale;
    Vector3 vecTitleOffset;
    List<Vector3> vecTalkCameraOffsets;
};

/// The tables of player levels and attribute ratios, and the relations of the five series. Whatever is not in them
/// reads as 0.
class REFLECTED PlayerSetting {
public:
    using SeriesTable = std::array<SERIES_TYPE, LevelData::kSeriesCount>;

    NOT_REFLECTED [[clang::no_destroy]] static inline Dictionary<std::string, RIDE_SETTING> mDicRideSetting;
    /// By series: the one it feeds, the one it conquers, and the ones that do so to it. Set with the route table.
    static inline SeriesTable g_nAccrueSeries{}, g_nConquerSeries{}, g_nAccruedSeries{}, g_nConqueredSeries{};

    /// These run on the table thread. Each table ends with a row that is not read.
    NOT_REFLECTED static void LoadAttribLevel(std::string_view config, ByteView data);
    NOT_REFLECTED static void LoadAttribLevelSetting(int32_t factionId, ByteView tabData);
    NOT_REFLECTED static void LoadRouteSetting(std::string_view config, ByteView tabData);

    /// One for all factions: that of the table which was loaded last.
    static int32_t GetMaxPlayerLevel() { return mMaxPlayerLevel; }
    static bool SetMaxPlayerLevel(int32_t maxLevel);

    /// Logs a level that the faction's table lacks.
    static bool CheckValid(int32_t playerLevel, int32_t factionId);
    NOT_REFLECTED static LevelData Level(int32_t level, int32_t faction);
    static int64_t GetLevelExp(int32_t level, int32_t faction) { return Level(level, faction).nExp; }
    static int32_t GetLevelPotential(int32_t level, int32_t faction) { return Level(level, faction).dwPotential; }
    static int32_t GetLevelStrength(int32_t level, int32_t faction) { return Level(level, faction).dwStrength; }
    static int32_t GetLevelDexterity(int32_t level, int32_t faction) { return Level(level, faction).dwDexterity; }
    static int32_t GetLevelVitality(int32_t level, int32_t faction) { return Level(level, faction).dwVitality; }
    static int32_t GetLevelEnergy(int32_t level, int32_t faction) { return Level(level, faction).dwEnergy; }
    static int32_t GetLevelFightSkillPoint(int32_t level, int32_t faction) {
        return Level(level, faction).dwFightSkillPoint;
    }
    static int32_t GetFightSkillPoint(int32_t level, int32_t faction) {
        return Level(level, faction).dwFightSkillPoint;
    }
    static int32_t GetLevelLife(int32_t level, int32_t faction) { return Level(level, faction).nLife; }
    static int32_t GetLevelMana(int32_t level, int32_t faction) { return Level(level, faction).nMana; }
    static int32_t GetLevelStamina(int32_t level, int32_t faction) { return Level(level, faction).nStamina; }
    static int32_t GetLevelRunSpeed(int32_t level, int32_t faction) { return Level(level, faction).nSpeedRun; }
    static int32_t GetLevelMakePoint(int32_t level, int32_t faction) { return Level(level, faction).dwMakePoint; }
    static int32_t GetLevelMoveSpeedAddP(int32_t level, int32_t faction) {
        return Level(level, faction).nMoveSpeedAddP;
    }
    static int32_t GetLevelBaseExp(int32_t level, int32_t faction) { return Level(level, faction).nBaseExp; }
    static int32_t GetLevelAttackSpeed(int32_t level, int32_t faction) { return Level(level, faction).nAttackSpeed; }
    static int32_t GetLevelAttackRate(int32_t level, int32_t faction) { return Level(level, faction).nAttackRate; }
    static int32_t GetLevelDamagePhysics(int32_t level, int32_t faction) {
        return Level(level, faction).nDamagePhysics;
    }
    static int32_t GetLevelDamageMagic(int32_t level, int32_t faction) { return Level(level, faction).nDamageMagic; }
    static int32_t GetLevelDefence(int32_t level, int32_t faction) { return Level(level, faction).nDefence; }
    static int32_t GetLevelResist(SERIES_TYPE eResistSeries, int32_t nPlayerLevel, int32_t factionId,
                                  SERIES_TYPE ePlayerSeries);

    static ROUTE_SETTING GetRouteRatio(uint8_t byFactionId, uint8_t byRouteId);
    static float GetStrength2DamagePhysics(uint8_t faction, uint8_t route, int32_t value) {
        return GetRouteRatio(faction, route).fStrength2DamagePhysics * static_cast<float>(value);
    }
    static float GetDexterity2AttackRate(uint8_t faction, uint8_t route, int32_t value) {
        return GetRouteRatio(faction, route).fDexterity2AttackRate * static_cast<float>(value);
    }
    static float GetDexterity2Defence(uint8_t faction, uint8_t route, int32_t value) {
        return GetRouteRatio(faction, route).fDexterity2Defence * static_cast<float>(value);
    }
    static float GetDexterity2DamagePhysics(uint8_t faction, uint8_t route, int32_t value) {
        return GetRouteRatio(faction, route).fDexterity2DamagePhysics * static_cast<float>(value);
    }
    static float GetDexterity2AllResist(uint8_t faction, uint8_t route, int32_t value) {
        return GetRouteRatio(faction, route).fDexterity2AllResist * static_cast<float>(value);
    }
    static float GetVitality2Life(uint8_t faction, uint8_t route, int32_t value) {
        return GetRouteRatio(faction, route).fVitality2Life * static_cast<float>(value);
    }
    static float GetEnergy2Mana(uint8_t faction, uint8_t route, int32_t value) {
        return GetRouteRatio(faction, route).fEnergy2Mana * static_cast<float>(value);
    }
    static float GetEnergy2DamageMagic(uint8_t faction, uint8_t route, int32_t value) {
        return GetRouteRatio(faction, route).fEnergy2DamageMagic * static_cast<float>(value);
    }
    static float GetEnergy2AttackRate(uint8_t faction, uint8_t route, int32_t value) {
        return GetRouteRatio(faction, route).fEnergy2AttackRate * static_cast<float>(value);
    }
    static float GetEnergy2DeadlyStrike(uint8_t faction, uint8_t route, int32_t value) {
        return GetRouteRatio(faction, route).fEnergy2DeadlyStrike * static_cast<float>(value);
    }
    static float GetStrength2DamagePhysicsResist(uint8_t faction, uint8_t route, int32_t value) {
        return GetRouteRatio(faction, route).fStrength2DamagePhysicsResist * static_cast<float>(value);
    }
    static float GetDexterity2MagicAttack(uint8_t faction, uint8_t route, int32_t value) {
        return GetRouteRatio(faction, route).fDexterity2MagicAttack * static_cast<float>(value);
    }
    static float GetDexterity2MagicResist(uint8_t faction, uint8_t route, int32_t value) {
        return GetRouteRatio(faction, route).fDexterity2MagicResist * static_cast<float>(value);
    }
    static float GetEnergy2Defense(uint8_t faction, uint8_t route, int32_t value) {
        return GetRouteRatio(faction, route).fEnergy2Defense * static_cast<float>(value);
    }

    static bool g_IsAccrue(SERIES_TYPE nSrcSeries, SERIES_TYPE nDesSeries) {
        return g_InternalIsAccrueConquer(g_nAccrueSeries, nSrcSeries, nDesSeries);
    }
    static bool g_IsConquer(SERIES_TYPE nSrcSeries, SERIES_TYPE nDesSeries) {
        return g_InternalIsAccrueConquer(g_nConquerSeries, nSrcSeries, nDesSeries);
    }
    static DAMAGE_TYPE GetDamageType(SERIES_TYPE eSeriesType);
    /// Not the inverse of `GetDamageType`: metal is physical, and wood is poison.
    static SERIES_TYPE GetSeriesType(DAMAGE_TYPE eType);

private:
    static bool g_InternalIsAccrueConquer(const SeriesTable& table, SERIES_TYPE src, SERIES_TYPE des);
    static void RelateSeries();

    static inline int32_t mMaxPlayerLevel = 0;
    [[clang::no_destroy]] static inline Dictionary<int32_t, List<LevelData>> mDicLevelSetting;  // from level 0
    [[clang::no_destroy]] static inline Dictionary<uint16_t, ROUTE_SETTING> mRouteSetting;
};
