#pragma once

#include <array>
#include <optional>
#include <string>

#include "activities/UIHelperActions.h"
#include "base/Dictionary.h"
#include "base/List.h"
#include "base/Math.h"
#include "core/managers/ManagerBasic.h"
#include "core/values/CostData.h"
#include "core/values/ItemIndex.h"
#include "core/values/MagicAttrib.h"
#include "data/TableHandler.h"
#include "social/family/Family.h"

class TabFileEx;
class FamilyHallSettingData;
class FamilyBankSettingData;
class FamilyMilitarySettingData;
class FamilyShopSettingData;
class FamilyTavernSettingData;
class FamilyNewTavernSettingData;

/// One building's levels: what each upgrade costs and needs, and what each level says of itself.
class REFLECTED BaseBuildingSetting : public Object {
public:
    struct REFLECTED UpgradeData final : Object {
        int32_t upgradeLevel = 0;
        /// The level each building must have, by `FamilyBuildingType`.
        std::array<int32_t, Family::kBuildingCount> requireLevels{};
        int32_t moneyNeed = 0;
        int32_t woodNeed = 0;
    };

    std::string BuildingName;
    std::string BuildingIconName;
    /// The highest level of the level table.
    int32_t MaxLevel = 0;
    Dictionary<int32_t, Ref<UpgradeData>> mUpgradeDataDict;
    Dictionary<int32_t, std::string> mDescDict;

    /// Reads a level table.
    NOT_REFLECTED virtual void LoadUpgradeData(const TabFileEx& data);

    Ref<UpgradeData> GetUpgradeData(int32_t level) const { return mUpgradeDataDict.GetOr(level); }
    std::optional<std::string> GetDesc(int32_t level) const { return mDescDict.TryGet(level); }

    // Each is empty for a building of another kind.
    Ref<FamilyHallSettingData> ToHall();
    Ref<FamilyBankSettingData> ToBank();
    Ref<FamilyMilitarySettingData> ToFamilyMilitary();
    Ref<FamilyShopSettingData> ToFamilyShop();
    Ref<FamilyTavernSettingData> ToFamilyTarvern();
    Ref<FamilyNewTavernSettingData> ToFamilyNewTarvern();
};

/// The hall: members, open groups and upkeep per level.
class REFLECTED FamilyHallSettingData final : public BaseBuildingSetting {
public:
    /// No hall level opens the group.
    static constexpr int32_t kNeverOpen = 2147483647;

    struct REFLECTED HallDataDetail final : Object {
        int32_t level = 0;
        int32_t maxMemberCnt = 0;
        /// Groups 1 to 4 open at this level.
        std::array<bool, Family::kGroupCount> groupState{};
        int32_t maintainWoodCost = 0;
        int32_t maintainMoneyCost = 0;
    };

    Dictionary<int32_t, Ref<HallDataDetail>> mHallDataDict;
    /// By group index 0 to 3.
    Dictionary<int32_t, int32_t> mGroupOpenMinLevel;

    Ref<HallDataDetail> GetHallData(int32_t level) const { return mHallDataDict.GetOr(level); }
    /// 0 before the member table has been read.
    int32_t GetGroupMinOpenLevel(int32_t index) const { return mGroupOpenMinLevel.GetOr(index); }

    NOT_REFLECTED Ref<HallDataDetail> HallDataAt(int32_t level);
};

/// The bank: the bonus brackets per level.
class REFLECTED FamilyBankSettingData final : public BaseBuildingSetting {
public:
    struct REFLECTED BonusData final : Object {
        int32_t maxBonusPercent = 0;
        int32_t minBonusPercent = 0;
        int32_t minContributionNeed = 0;
        List<int32_t> bonusPercents;
        List<int32_t> contributionNeeds;
        std::string mBounMoneyIcon;
        std::string mGetMoneyIcon;
    };

    Dictionary<int32_t, Ref<BonusData>> mBonusDict;

    Ref<BonusData> GetBonusData(int32_t bankLevel) const { return mBonusDict.GetOr(bankLevel); }
    /// The numbers of a comma-separated text; empty parts are skipped.
    static List<int32_t> Parse2Array(std::string_view s);
};

/// One level of one skill that the military house teaches.
struct REFLECTED MilitaryHouseSkillData final : Object {
    std::string skillName;
    int32_t skillId = 0;
    int32_t level = 0;
    /// The military house's level that it needs.
    int32_t militaryHouseLevel = 0;
    /// The player's level that it needs.
    int32_t playerLevel = 0;
    int32_t weeklyContributionSum = 0;
    int32_t levelUpExp = 0;
    int32_t cultivateExp = 0;
    MagicAttrib attrib;
    int32_t familyCurrencyCost = 0;
    int32_t currencyType = 0;
    int32_t currencyCost = 0;
    int32_t skillType = 0;
    std::string skillTypeName;
    std::string simpleDesc;
    std::string learnCondition;
    std::optional<ItemIndex> costItem;
    std::string skillIcon;
};

/// The military house: the skills that members cultivate.
class REFLECTED FamilyMilitarySettingData final : public BaseBuildingSetting {
public:
    /// By skill id, then level. It belongs to the class, so it outlives a settings object that a reload replaces.
    static Dictionary<int32_t, Dictionary<int32_t, Ref<MilitaryHouseSkillData>>>& mSkillDataMap();

    /// In the order first seen.
    List<int32_t> mAllSkillDataList;
    /// By skill type; no id twice.
    Dictionary<int32_t, List<int32_t>> mSkillIdTypeDict;
    Dictionary<int32_t, int32_t> mSkillMaxLevelDict;

    const List<int32_t>& GetAllSkillIds() const { return mAllSkillDataList; }
    /// Empty when the skill or the level is not there.
    static Ref<MilitaryHouseSkillData> GetSkillData(int32_t sklId, int32_t skillLevel);
    /// Empty for a type that has none.
    std::optional<List<int32_t>> GetSkillDataListByType(int32_t sklType) const {
        return mSkillIdTypeDict.TryGet(sklType);
    }
    /// -1 while none is recorded.
    int32_t GetSkillMaxLevel(int32_t skillId) const { return mSkillMaxLevelDict.GetOr(skillId, -1); }
    void CachedMaxLevel(int32_t skillId, int32_t level);

    /// The row of (skill, level), made and the skill listed when it is new.
    NOT_REFLECTED Ref<MilitaryHouseSkillData> SkillRowAt(int32_t skillId, int32_t level);
};

class REFLECTED FamilyTavernSettingData final : public BaseBuildingSetting {};
class REFLECTED FamilyShopSettingData final : public BaseBuildingSetting {};
class REFLECTED FamilyNewTavernSettingData final : public BaseBuildingSetting {};

/// The rule of passing experience between members.
struct REFLECTED FamilyTransmitInfo {
    int32_t mTransmitLevel = -1;
    int32_t mTransmitedLevel = -1;
    int32_t mLevelDifference = -1;
    std::string mSprite;
    float mTransmitTime = -1;
    float mTransmitCD = -1;
};

/// A family activity of the calendar.
struct REFLECTED FamilyActivityData final : Object {
    enum class REFLECTED eActTimeType : int32_t { unknow, timePeriod, timeInterval, allways };
    enum class REFLECTED eActDateType : int32_t { none = 1, week, dateTimePeriod, openServerLater };
    enum class REFLECTED eActBtnClickEventType : int32_t { none, npcPos, openUI, useItem, enterMap };

    int32_t actId = 0;
    int32_t FamilyType = 0;
    std::string actName;
    std::string icon;
    std::string nameIcon;
    std::string actDesc;
    eActTimeType timeType{};
    std::string timeParam1;
    std::string timeParam2;
    eActDateType dateType{};
    std::string dayParam1;
    std::string dayParam2;
    eActBtnClickEventType signType{};
    std::string signParam;
    std::string signBtnName;
    std::string tipsType;
};

/// The family tables: the buildings' levels and details, building names, activities, the experience rule, the city
/// battle's reward steps and the wine shop. They are read once, in the background, at start-up.
class REFLECTED FamilySettingMgr final : public Manager<FamilySettingMgr> {
public:
    struct REFLECTED FamilyWineInfo final : Object {
        int32_t nId = 0;
        ItemIndex mIndex;
        std::string mName;
        int32_t nBuyLimit = 0;
        List<CurrencyData> mMoneyList;
        std::string szDes1;
        std::string szDes2;
    };

    /// Ordered by points.
    struct REFLECTED FBBattleRewardShow final : Object {
        int32_t nPoint = 0;
        List<CommonMaterialData> rewardList;

        /// Throws "Compare Error" for none.
        int32_t CompareTo(const Ref<FBBattleRewardShow>& obj) const;
    };

    struct REFLECTED BuildNameInfo final : Object {
        int32_t nIndex = 0;
        std::string szName;
        std::string szIconName;
    };

    static FamilySettingMgr& Instance() { return Manager<FamilySettingMgr>::Instance(); }

    Dictionary<int32_t, Ref<FamilyWineInfo>> mDicWineInfo;
    List<Ref<FBBattleRewardShow>> dicFBBattleRewardShow;
    Dictionary<int32_t, Ref<BuildNameInfo>> mDicBuildName;
    Dictionary<int32_t, Ref<BaseBuildingSetting>> mBuildingSettingDict;
    FamilyTransmitInfo mFamilyTransmitInfo;
    List<Ref<FamilyActivityData>> mAllActDataList;

    /// Any other table is ignored.
    void OnLoadConfig(std::string_view config, ByteView data);

    /// Empty while the building's level table is not read.
    Ref<BaseBuildingSetting> GetBaseBuildingSetting(int32_t buildingIndex) const {
        return mBuildingSettingDict.GetOr(buildingIndex);
    }
    int32_t GetBuildSettingCount() const { return static_cast<int32_t>(mBuildingSettingDict.Count()); }
    /// The scripts decide.
    static bool CheckBuildCanUpgrade(int32_t rBuildType, int32_t rLevel);
    List<Ref<FamilyActivityData>> GetActDataList(int32_t nType) const;
    Ref<FamilyActivityData> GetActDataById(int32_t nId) const;
    /// 0 when no wine is that item.
    int32_t GetWineInfoId(const ItemIndex& index) const;
    const List<Ref<FBBattleRewardShow>>& GetBattleShowList() const { return dicFBBattleRewardShow; }
    /// -1 when it is not listed.
    int32_t GetRewardIndex(const Ref<FBBattleRewardShow>& info) const;
    /// The step reached with that many points; empty when there are none.
    Ref<FBBattleRewardShow> GetCurBattleShowInfo(int32_t point) const;
    /// From "r,g,b"; white for an empty text.
    static Color SwitchStringToColor(std::string_view rColorString);
    static List<int32_t> GetCityIDS(std::string_view rIdString);

private:
    template <class Setting>
    void LoadLevels(FamilyBuildingType type, const TabFileEx& table);
    template <class Setting>
    Ref<Setting> Loaded(FamilyBuildingType type, std::string_view config) const;
    void LoadBuildingNames(const TabFileEx& table);
    void LoadHallMember(const TabFileEx& table, std::string_view config);
    void LoadHallMaintain(const TabFileEx& table, std::string_view config);
    void LoadBankBonus(const TabFileEx& table, std::string_view config);
    void LoadCultivate(const TabFileEx& table, std::string_view config);
    void LoadSkillSetting(const TabFileEx& table, std::string_view config);
    void LoadActivities(const TabFileEx& table);
    void LoadTransmit(const TabFileEx& table);
    void LoadBattleRewards(const TabFileEx& table);
    void LoadWines(const TabFileEx& table);
};
