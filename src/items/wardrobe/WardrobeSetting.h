#pragma once

#include "base/Bytes.h"
#include "base/Immortal.h"
#include "items/wardrobe/WardrobeRows.h"

class TabRow;

/// The wardrobe's catalogue, and the rules by which its windows offer and order looks.
class REFLECTED WardrobeSetting {
public:
    using Look = Ref<KWardrobeData>;
    using Looks = List<Look>;
    using LooksById = Dictionary<uint32_t, Look>;
    using Skill = Ref<KWardrobeskillShowData>;
    using Colorations = Dictionary<int32_t, Coloration>;

    /// The task values that hold the levels of the four systems that can be upgraded.
    static constexpr int32_t GodSystemGroupId = 2113;
    static constexpr int32_t GodWingLevelTaskId = 1;
    static constexpr int32_t GodWeaponLevelTaskId = 11;
    static constexpr int32_t GodEquipmentLevelTaskId = 13;
    static constexpr int32_t GodRideLevelTaskId = 33;

    /// For the scripts.
    [[clang::no_destroy]] static inline Dictionary<int32_t, MaskcheckData> MaskcheckDataDic;
    [[clang::no_destroy]] static inline Dictionary<int32_t, MaskcheckPoorData> MaskcheckPoorDataDic;
    [[clang::no_destroy]] static inline Dictionary<int32_t, Dictionary<int32_t, MaskShowZone>>
        MaskShowZoneDic;  // by zone, then by level
    [[clang::no_destroy]] static inline Dictionary<int32_t, ShowZoneWashCost> ShowZoneWashCostDic;
    [[clang::no_destroy]] static inline Colorations _mDicColoration, _mDicHairColoration;

    NOT_REFLECTED static void OnLoadConfig(std::string_view config, ByteView bytes);

    // ---- Looks (WardrobeSetting.cpp). The lists are absent for a kind whose table has not loaded

    static Look GetData(KE_WardrobeType eType, uint32_t dwId);
    /// Of whichever kind has the id first.
    static Look GetWardDataById(uint32_t dwID);
    static std::string GetResName(KE_WardrobeType eType, uint32_t dwId, int32_t sex);
    /// -1 for the name of no look.
    static int32_t GetIdByResName(std::string_view resName) { return Loaded().ResName2Id.GetOr(resName, -1); }
    static std::optional<LooksById> GetWardrobeByType(KE_WardrobeType eType);
    static std::optional<Looks> GetWardrobeList(KE_WardrobeType eType, int32_t faction);
    static std::optional<Looks> GetCategoryWardrobeList(KE_WardrobeType eType, int32_t faction, bool isPriceLess);
    static std::optional<LooksById> GetWardrobeByJob(KE_WardrobeType eType, int32_t job);
    static std::optional<LooksById> GetWardrobeByJobAndLabel(KE_WardrobeType eType, int32_t job, bool isPriceLess);
    /// The crown of a star level.
    static std::string GetStarName(int32_t lv);
    /// No text is understood: always false, with a time of -1.
    static bool GetDataTime(std::string_view szTime, int64_t& time);

    // ---- Star levels (WardrobeSettingLevels.cpp). These may be asked while their tables load, and then find nothing

    static Ref<KWardrobeMagicData> GetMagicData(int32_t magicType, uint8_t level);
    static List<Skill> GetSkillDataByMagicType(int32_t magicType);
    /// The skill slots that the magic type has.
    static List<int32_t> GetSkillGridCount(int32_t magicType);
    static List<Skill> GetSkillDataByIndex(int32_t magicType, int32_t nIndex);
    /// The last row that is unlocked, or the first when none is. With `getNext`, nothing once all are.
    static Skill GetSKillDataByLevel(int32_t magicType, int32_t nIndex, int32_t lockLevel, bool getNext);
    /// 0 for an empty slot, and -1 once all are unlocked.
    static int32_t GetNextUnLockLevel(int32_t magicType, int32_t nIndex, int32_t curlockLevel);
    /// The task counts that all levels up to this one take.
    static int32_t GetMaskTotalCostByLevel(int32_t magicType, int32_t curLevel);
    static int32_t GetMaskTotalCostByMaxLevel(int32_t magicType);

    // ---- Upgrades and dyes (WardrobeSettingUpgrades.cpp). A system's key is the kind that it raises

    static std::string GetFuncType(KE_WardrobeType mType);
    /// Logs an error when there is none, unless it is the level just after the last.
    static Ref<WardrobeUpgrade> GetWardrobeUpgrade(KE_WardrobeType sysKey, int32_t level);
    /// The level's attributes, as the own player's skills raise them.
    static std::optional<List<MagicAttrib>> GetUpgradeMagic(KE_WardrobeType sysKey, int32_t level);
    static int32_t GetEnhantMulPercent(const Ref<UpgradeEnhant>& enhant);
    static std::optional<List<MagicAttrib>> GetRideGrowValues(int32_t level);
    /// The scripts bring the text of these two tables.
    static bool LoadColoration(std::string_view table) { return LoadColors(table, _mDicColoration); }
    static bool LoadHairColoration(std::string_view table) { return LoadColors(table, _mDicHairColoration); }
    static std::optional<Coloration> GetColorationByValue(float value) { return ColorAt(value, _mDicColoration); }
    static std::optional<Coloration> GetHairColorationByValue(float value) {
        return ColorAt(value, _mDicHairColoration);
    }

    // ---- Conditions and order, for the own player (WardrobeSettingConditions.cpp)

    /// "true" when the condition is met, and else how far the player is. A malformed one is logged, and not met.
    static std::string GetNumString(const KWardrobeReqActiveCond& activeCond);
    /// The scripts' format for a type of condition.
    static std::optional<std::string> GetActiveDescByType(int32_t nType);
    static std::string GetAdditionDescString(const KWardrobeReqActiveCond& activeCond);
    static bool wardItemCanActive(const Look& wardData);
    static bool wardItemCanUpgrade(const Look& wardData, KE_WardrobeType seletType);
    /// Whether any look of the kind can be activated or raised.
    static bool canActiveAndStarUp(KE_WardrobeType mType);
    /// The worn one, the owned ones and the rest, without those that the player's level does not show yet.
    static Looks Sort(const Looks& dataList, KE_WardrobeType type);
    /// Those that can be activated, the owned ones and the rest.
    static Looks SortMask(const Looks& dataList);

private:
    static void LoadWardrobeData(KE_WardrobeType kind, ByteView bytes);
    /// The columns of a look's conditions, found once for the table.
    struct ConditionColumns;
    static void ReadConditions(const TabRow& row, const ConditionColumns& columns, KWardrobeData& look);
    static void LoadWardrobeMagicData(ByteView bytes);
    static void LoadWardrobeskillshowData(ByteView bytes);
    static void CacheMaskCost(int32_t level, int32_t magicType, int32_t need);
    static void LoadWardrobeUpgrade(KE_WardrobeType sysKey, ByteView bytes);
    static void LoadEnhantData(KE_WardrobeType sysKey, ByteView bytes);
    static void LoadWbmaskcheck(ByteView bytes);
    static void LoadWbmaskcheckpoor(ByteView bytes);
    static void LoadMaskShowZone(ByteView bytes);
    static void LoadShowZoneWashCost(ByteView bytes);
    static bool LoadColors(std::string_view text, Colorations& store);
    static std::optional<Coloration> ColorAt(float value, const Colorations& store);

    /// What the tables hold once loaded, kept to the end of the process.
    struct Tables {
        Dictionary<KE_WardrobeType, LooksById> mDicWardrobeSection;
        Dictionary<std::string, int32_t> ResName2Id;
        Dictionary<KE_WardrobeType, List<Ref<WardrobeUpgrade>>> mDicWardrobeUpgrade;
        Dictionary<KE_WardrobeType, Dictionary<std::string, Ref<UpgradeEnhant>>> mDicUpgradeEnhant;
    };
    static Tables& Loaded() { return Immortal<Tables>(); }
};
