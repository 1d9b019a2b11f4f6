#pragma once

#include <array>

#include "actors/CharacterRelation.h"
#include "base/Log.h"
#include "base/Math.h"
#include "core/managers/ManagerBasic.h"
#include "core/values/CostData.h"
#include "core/values/MagicAttrib.h"
#include "world/npc/NpcEnums.h"

class LuaTable;
class Npc;
class TabFileEx;

/// Reads the words for how two camps stand to each other.
class REFLECTED CampRelation final : public Singleton<CampRelation> {
public:
    enum class CampRelatonType : int32_t { Unknown = -1, None, Self, Hostile, Neutral, Allied, Count };

    CampRelatonType ParseCampRelationType(std::string_view word) const;
};

/// One office of a camp: what it may do, whom it may appoint, its daily wage and its title.
struct REFLECTED CampPositionSet final : Object {
    int32_t nPos = 0;
    List<int32_t> mPrivileges;
    List<int32_t> mPosCanAppoint;
    List<CommonMaterialData> mDailyItems;
    List<CurrencyData> mDailyCurrency;
    std::string mUIPosIcon;
    /// Shown over the head.
    std::string mPosTitleIcon;
    std::string szName;
    std::string szDesc;
    /// The bundle of the title's effect.
    std::string mEffectAbName;
    std::string szNoticDes;
    float mPosTitleScale = 1;
};

/// Where a group transport of one kind may be used.
struct REFLECTED GroupTransportMap final : Object {
    int32_t nItemType = 0;
    int32_t nSelfCampId = 0;
    /// The camps that own the maps.
    List<int32_t> listMapCampId;
    List<std::string> listMapType;
};

struct REFLECTED GroupTransportAward final : Object {
    int32_t nType = 0;
    int32_t nAwardCount = 0;
    List<CommonMaterialData> mAwardList;
};

/// The price of one donation to the camp, and what it gives.
struct REFLECTED DonataConfig final : Object {
    /// Which donation of the player's it prices: 1 for the first.
    int32_t nCount = 0;
    int32_t nDonateType = 0;
    eCurrencyType nCostType{};
    int32_t nCostNum = 0;
    /// The camp's money gained.
    int32_t nGetCountryMoney = 0;
    /// What the donor gets.
    List<CurrencyData> mGetMoneyData;
};

/// A city that families fight over.
struct REFLECTED CampCityInfo final : Object {
    int32_t nId = 0;
    std::string szCityName;
    int32_t nType = 0;
    int32_t nCamp = 0;
    int32_t nBidBasePrice = 0;
    int32_t nBidFactor = 0;
    /// The family money it produces.
    int32_t nFamiyMoneyOutput = 0;
    bool bOpen = false;
    int32_t nMapId = 0;
    /// Daily experience.
    int32_t nExp = 0;
    std::string targetPos;
    List<CurrencyData> productMoneyData;
    /// The time-frame class that opens it.
    std::string szTimeKey;

    /// Set open, and its time frame has opened.
    bool IsOpen() const;
};

/// One level of a camp's civilisation.
struct REFLECTED CivilizationInfo final : Object {
    int32_t nLevel = 0;
    std::string mName;
    int32_t nNeedPoint = 0;
    int32_t nDevNum = 0;
    std::string mImg;
    std::string mNotice;
};

/// One policy at one level.
struct REFLECTED PolicyInfo final : Object {
    int32_t nPolicyId = 0;
    int32_t nLevel = 0;
    int32_t nDevCost = 0;
    /// The material item.
    CommonMaterialData mIndex;
    List<CurrencyData> mCostMoneyList;
    int32_t nPublishCost = 0;
    int32_t nBuffID = 0;
    int32_t nPublistCDTime = 0;
    /// x is a technology, y its level.
    List<Vector2> mNeedTechnologyList;
    std::string mPolicyName;
    std::string mDesc;
    std::string mImg;
    std::string mImg2;
    /// Acts on the own camp rather than on an enemy.
    bool isSelf = false;
    int32_t wood = 0;
};

/// One technology at one level.
struct REFLECTED TechnologyInfo final : Object {
    int32_t nTechnologyID = 0;
    int32_t nLevel = 0;
    int32_t nDevelopmentCost = 0;
    int32_t nDevelopmentTime = 0;
    int32_t nNeedCivilizationLevel = 0;
    int32_t nNeedTechnologyId = 0;
    int32_t nNeedTechnologyLevel = 0;
    int32_t nAddCivilizationValue = 0;
    int32_t nAddSpeedTime = 0;
    CommonMaterialData mAddSpeedAward;
    List<CurrencyData> mLearnCost;
    std::string mName;
    std::string mDes;
    std::string mIcon;
    MagicAttrib mMagic;
};

/// No table fills it.
struct REFLECTED TechNologyZoneInfo {
    int32_t nZoneID = 0;
    int32_t nTechnologyID = 0;
    int32_t nFromZoneID = 0;
};

/// The camps, and the tables that say who may attack whom.
class REFLECTED CampManager final : public Manager<CampManager> {
public:
    enum class CampType : int32_t { Unknown = -1, System, Normal, Activity };

    struct REFLECTED CampBaseData {
        int32_t id = 0;
        std::string name;
        CampType campType = CampType::System;
    };

    /// As the scripts give them.
    Dictionary<int32_t, std::string> mDicCampName;

    NOT_REFLECTED void OnLoadConfig(std::string_view name, ByteView bytes);
    /// A bad row is logged and ends the table, which gives false; the rows before it stay.
    NOT_REFLECTED bool LoadNpcRelationConfig(ByteView bytes, CampRelation::CampRelatonType relation);
    NOT_REFLECTED bool LoadPlayerRelationConfig(ByteView bytes, CampRelation::CampRelatonType relation);

    /// `Unknown` when a camp is not listed, and `None` when their types have no relation.
    CampRelation::CampRelatonType DetermineCampRelation(const Ref<Npc>& selfNpc, const Ref<Npc>& targetNpc) const;
    /// Towards a player, a pet stands as its owner does.
    CharacterRelation::RelationType DetermineCharacterRelation(const Ref<Npc>& selfNpc,
                                                               const Ref<Npc>& targetNpc) const;

    /// An empty record for a camp that is not listed.
    CampBaseData GetCampBaseData(int32_t campId) const { return mDicCampBaseData.GetOr(campId); }
    const List<int32_t>& GetNormalCampList() const { return mNormalCampList; }

    static int32_t MakeKey(int32_t left, int32_t right) { return left << 16 | right; }
    /// These give `Unknown` for any word that the tables do not use.
    static CampType ParseCampType(std::string_view word);
    static NpcKind ParseNpcKind(std::string_view word);
    static FightModeType ParseFightModeType(std::string_view word);

    /// The scripts' record of the city on that map, with "OwnerFamilyId" (0 while no family holds it) and
    /// "OwnerFamilyName"; none for a map that is no city, or a city they know nothing of.
    static Ref<LuaTable> GetCityDataByMapId(int32_t mapId);

    /// The task-value group of the player's camp counters, and their numbers in it.
    static constexpr int32_t nTaskGroupId = 36;
    static constexpr int32_t nCurHufuTransCountID = 1;
    static constexpr int32_t nCurHufuTransTimeID = 2;
    static constexpr int32_t nCurYuLinJunTransCountID = 3;
    static constexpr int32_t nCurYuLinJunTransTimeID = 4;
    static constexpr int32_t nPlayerDonateCountID = 5;
    static constexpr int32_t nPlayerDonateLastTime = 6;

    Dictionary<int32_t, Ref<CampCityInfo>> mDicCityData;
    List<Ref<DonataConfig>> mDonateData;
    List<Ref<GroupTransportMap>> mTransportMapData;
    Dictionary<int32_t, Ref<GroupTransportAward>> mDicGroupTransAward;
    Dictionary<int32_t, Ref<CampPositionSet>> mDicCampPosData;
    Dictionary<int32_t, Ref<CivilizationInfo>> mDicCivilization;
    /// In the order they first appear, once each.
    List<int32_t> lisPolicyId;
    List<Ref<PolicyInfo>> lisPolicy;
    List<Ref<TechnologyInfo>> lisTechnologyInfo;
    List<int32_t> AllTechnologyID;

    /// Asks the server for the camp overview, which goes to the scripts.
    static void ShowCampInfo();
    Ref<CampPositionSet> GetCampPosSet(int32_t pos) const { return mDicCampPosData.GetOr(pos); }
    bool CheckSelfRight(int32_t nPos, int32_t nRight) const;
    /// Whether the player may use a group transport of that kind on the map shown.
    bool CanUse(int32_t nType) const;
    /// The price of the player's next donation of that resource; none once every step is used.
    Ref<DonataConfig> GetDonataData(int32_t nType) const;
    List<Ref<CampCityInfo>> GetCityByCamp(int32_t nCamp) const;
    Ref<CampCityInfo> GetCityByMapId(int32_t nId) const;
    Ref<CivilizationInfo> GetCivilization(int32_t nId) const { return mDicCivilization.GetOr(nId); }
    Ref<CivilizationInfo> GetCivilizationByDevNum(int32_t nNum) const;
    Ref<PolicyInfo> GetPolicyInfo(int32_t nId, int32_t nLevel) const;
    Ref<TechnologyInfo> GetTechnology(int32_t nId, int32_t nLevel) const;

private:
    /// By the relation of the camps, then by the side that acts, then by its target. All start neutral.
    template <auto kCount>
    using RelationTables =
        std::array<std::array<std::array<CharacterRelation::RelationType, static_cast<size_t>(kCount)>,
                              static_cast<size_t>(kCount)>,
                   static_cast<size_t>(CampRelation::CampRelatonType::Count)>;

    bool LoadCampConfig(ByteView bytes);
    /// Offices, transports, donations, cities, civilisation, policies and technologies.
    void LoadCampData(std::string_view name, ByteView bytes);
    void LoadPolicies(const TabFileEx& table);
    void LoadTechnologies(const TabFileEx& table);
    bool LoadCampRelationConfig(ByteView bytes);

    List<int32_t> mNormalCampList;
    Dictionary<int32_t, CampBaseData> mDicCampBaseData;
    Dictionary<int32_t, CampRelation::CampRelatonType> mDicCampRelation;  // by the `MakeKey` of two camp types
    RelationTables<NpcKind::kind_num> mDicNpcRelation{};
    RelationTables<FightModeType::Count> mDicPlayerRelation{};
};
