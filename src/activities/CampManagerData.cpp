#include "activities/CampManager.h"
#include "activities/TimeFrameProxy.h"
#include "base/Errors.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "combat/attributes/MagicDesc.h"
#include "core/Utils.h"
#include "data/TabFileEx.h"
#include "items/tables/ItemSetting.h"
#include "map/LevelManager.h"
#include "map/MapRecords.h"
#include "net/RemoteProcedureCall.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace {

using Text::Empty;

// The camp tables keep a second header row, of descriptions.
constexpr int32_t kFirstDataRow = 3;
constexpr int32_t kTigerTallyTransport = 2;
constexpr int32_t kTigerTallyRight = 10;
constexpr int32_t kGuardTransportRight = 9;
constexpr int32_t kMissingAttributeValue = -1;

List<int32_t> Integers(std::string_view cell) {
    List<int32_t> numbers;
    for (const std::string& piece : Text::Split(cell, ',', Empty::Skip)) numbers.Add(Parse<int32_t>(piece));
    return numbers;
}

List<CurrencyData> Currencies(std::string_view cell) {
    List<CurrencyData> currencies;
    for (const std::string& entry : Text::Split(cell, ';', Empty::Skip))
        currencies.Add(ItemSetting::ParseCurrencyData(Text::Split(entry, ',')));
    return currencies;
}

List<CommonMaterialData> Materials(std::string_view cell, CommonMaterialData (*parse)(const List<std::string>&)) {
    List<CommonMaterialData> materials;
    for (const std::string& entry : Text::Split(cell, ';', Empty::Skip)) materials.Add(parse(Text::Split(entry, ',')));
    return materials;
}

CommonMaterialData Material(std::string_view cell) {
    return cell.empty() ? CommonMaterialData() : Utils::String2CommonMaterialData(cell);
}

List<Vector2> TechnologyLevels(std::string_view cell) {
    List<Vector2> levels;
    for (const std::string& entry : Text::Split(cell, ';', Empty::Skip)) {
        const List<std::string> pair = Text::Split(entry, ',');
        levels.Add(Vector2(static_cast<float>(Parse<int32_t>(pair[0])), static_cast<float>(Parse<int32_t>(pair[1]))));
    }
    return levels;
}

template <class Record>
Ref<Record> FirstOf(const List<Ref<Record>>& records, auto matches) {
    const Ref<Record>* found = records.Find(matches);
    return found ? *found : nullptr;
}

void AddOnce(List<int32_t>& ids, int32_t id) {
    if (!ids.Contains(id)) ids.Add(id);
}

}  // namespace

bool CampCityInfo::IsOpen() const { return bOpen && !szTimeKey.empty() && TimeFrameProxy::GetState(szTimeKey) > 0; }

void CampManager::LoadCampData(std::string_view name, ByteView bytes) {
    const TabFileEx table(bytes);
    const std::vector<TabRow> rows = table.Rows(kFirstDataRow);
    if (name == "PositionConfig") {
        mDicCampPosData.Clear();
        for (const TabRow& row : rows) {
            const Ref<CampPositionSet> office = New<CampPositionSet>();
            office->nPos = row.Int("nPosition");
            office->mPrivileges = Integers(row.String("tbPrivileges"));
            office->mPosCanAppoint = Integers(row.String("tbPositionsCanAppoint"));
            office->mDailyItems = Materials(row.String("tbDailyWageItem"), &ItemSetting::ParseCommonMaterialData);
            office->mDailyCurrency = Currencies(row.String("tbDailyWageCurrency"));
            office->mUIPosIcon = row.String("UIPosIcon");
            office->mPosTitleIcon = row.String("PosTitleIcon");
            office->szName = row.String("PosName");
            office->szDesc = row.String("Desc");
            office->mEffectAbName = row.String("Effect");
            office->szNoticDes = row.String("NoticDes");
            office->mPosTitleScale = row.Float("PosTitleOffset", 1);
            mDicCampPosData.Add(office->nPos, office);
        }
    } else if (name == "GroupTransportMapConfig") {
        mTransportMapData.Clear();
        for (const TabRow& row : rows) {
            const Ref<GroupTransportMap> rule = New<GroupTransportMap>();
            rule->nItemType = row.Int("nItemIndex");
            rule->nSelfCampId = row.Int("nSelfCampId");
            rule->listMapCampId = Integers(row.String("tbMapCampIds"));
            if (rule->listMapCampId.IsEmpty())
                throw FormatError(Format("row {0} names no camp whose maps it may be used on", row.Number()));
            rule->listMapType = Text::Split(row.String("tbMapType"), ',');
            mTransportMapData.Add(rule);
        }
    } else if (name == "GroupTransportAwardConfig") {
        mDicGroupTransAward.Clear();
        for (const TabRow& row : rows) {
            const Ref<GroupTransportAward> award = New<GroupTransportAward>();
            award->nType = row.Int("nItemIndex");
            award->nAwardCount = row.Int("nAwardCount");
            award->mAwardList = Materials(row.String("tbAwardItems"), &ItemSetting::ParseCommonItemData);
            mDicGroupTransAward.Add(award->nType, award);
        }
    } else if (name == "DonateConfig") {
        mDonateData.Clear();
        for (const TabRow& row : rows) {
            const Ref<DonataConfig> step = New<DonataConfig>();
            step->nCount = row.Int("nCount");
            step->nDonateType = row.Int("nResourceType");
            step->nCostNum = row.Int("nCost");
            step->nCostType = static_cast<eCurrencyType>(row.Int("nCostType"));
            step->nGetCountryMoney = row.Int("nCampMoney");
            step->mGetMoneyData = Currencies(row.String("tbCurrency"));
            mDonateData.Add(step);
        }
    } else if (name == "cityconfig") {
        mDicCityData.Clear();
        for (const TabRow& row : rows) {
            const Ref<CampCityInfo> city = New<CampCityInfo>();
            city->nId = row.Int("ID");
            city->szCityName = row.String("szName");
            city->nType = row.Int("nType");
            city->nCamp = row.Int("nCamp");
            city->nBidBasePrice = row.Int("nBidBasePrice");
            city->nBidFactor = row.Int("nBidFactor");
            city->nFamiyMoneyOutput = row.Int("nFamilyMoneyOutput");
            city->bOpen = row.Int("Open") > 0;
            city->nMapId = row.Int("nMapId");
            city->nExp = row.Int("nDailyExp");
            city->targetPos = row.String("Pos");
            city->szTimeKey = row.String("szTimeFrame");
            city->productMoneyData = Currencies(row.String("tbCurrency"));
            mDicCityData.Add(city->nId, city);
        }
    } else if (name == "Civilization") {
        mDicCivilization.Clear();
        for (const TabRow& row : rows) {
            const Ref<CivilizationInfo> level = New<CivilizationInfo>();
            level->nLevel = row.Int("CivilizationLevel");
            level->mName = row.String("Name");
            level->nNeedPoint = row.Int("NeedCivilizationValue");
            level->nDevNum = row.Int("DevelopmentNum");
            level->mImg = row.String("Img");
            level->mNotice = row.String("NoticeKey");
            mDicCivilization.Add(level->nLevel, level);
        }
    } else if (name == "Policy") {
        LoadPolicies(rows);
    } else if (name == "Technology") {
        LoadTechnologies(rows);
    }
    // No table fills the technology zones: "TechnologyZone" reaches here and is passed over.
}

void CampManager::LoadPolicies(const std::vector<TabRow>& rows) {
    lisPolicyId.Clear();
    lisPolicy.Clear();
    for (const TabRow& row : rows) {
        const Ref<PolicyInfo> policy = New<PolicyInfo>();
        policy->nPolicyId = row.Int("PolicyID");
        policy->nLevel = row.Int("Level");
        policy->nDevCost = row.Int("DevelopmentCost");
        policy->mIndex = Material(row.String("MaterialItem"));
        policy->mCostMoneyList = Currencies(row.String("DonationAwardForOne"));
        policy->nPublishCost = row.Int("ReleaseCost");
        policy->nBuffID = row.Int("BuffID");
        policy->nPublistCDTime = row.Int("ReleaseCDTime");
        policy->mNeedTechnologyList = TechnologyLevels(row.String("NeedTechnology"));
        policy->mPolicyName = row.String("Name");
        policy->mDesc = row.String("Des");
        policy->mImg = row.String("Img");
        policy->mImg2 = row.String("Img2");
        policy->isSelf = row.Int("SelfOrEnemy") == 0;
        policy->wood = row.Int("Wood");
        AddOnce(lisPolicyId, policy->nPolicyId);
        lisPolicy.Add(policy);
    }
}

void CampManager::LoadTechnologies(const std::vector<TabRow>& rows) {
    lisTechnologyInfo.Clear();
    AllTechnologyID.Clear();
    for (const TabRow& row : rows) {
        const Ref<TechnologyInfo> technology = New<TechnologyInfo>();
        technology->nTechnologyID = row.Int("TechnologyID");
        technology->nLevel = row.Int("Level");
        technology->nDevelopmentCost = row.Int("DevelopmentCost");
        technology->nDevelopmentTime = row.Int("DevelopmentTime");
        technology->nNeedCivilizationLevel = row.Int("NeedCivilizationLevel");
        technology->nNeedTechnologyId = row.Int("NeedTechnologyId");
        technology->nNeedTechnologyLevel = row.Int("NeedTechnologyLevel");
        technology->nAddCivilizationValue = row.Int("AddCivilizationValue");
        technology->nAddSpeedTime = row.Int("AddSpeedTime");
        technology->mAddSpeedAward = Material(row.String("AddSpeedAward"));
        technology->mLearnCost = Currencies(row.String("LearnCost"));
        technology->mName = row.String("Name");
        technology->mDes = row.String("Des");
        technology->mIcon = row.String("Icon");
        technology->mMagic = MagicAttrib(
            MagicDesc::GetIdFormString(row.String("szMagicAttributeName")), row.Int("nValue1", kMissingAttributeValue),
            row.Int("nValue2", kMissingAttributeValue), row.Int("nValue3", kMissingAttributeValue));
        AddOnce(AllTechnologyID, technology->nTechnologyID);
        lisTechnologyInfo.Add(technology);
    }
}

void CampManager::ShowCampInfo() { RemoteProcedureCall::CallServerScript("CampCmd", "ShowCampViewInfo"); }

bool CampManager::CheckSelfRight(int32_t nPos, int32_t nRight) const {
    const Ref<CampPositionSet> office = GetCampPosSet(nPos);
    return office && office->mPrivileges.Contains(nRight);
}

bool CampManager::CanUse(int32_t nType) const {
    const Ref<Npc>& npc = Player::me()->npc;
    const Ref<MapSettingInfo>& map = LevelManager::Instance().loadMapInfo;
    // Without an entity, or before a map is shown, there is nowhere to use it.
    if (!npc || !map) return false;
    const int32_t right = nType == kTigerTallyTransport ? kTigerTallyRight : kGuardTransportRight;
    if (!CheckSelfRight(npc->CampPos, right)) return false;
    return mTransportMapData.Any([&](const Ref<GroupTransportMap>& rule) {
        return rule->nItemType == nType && rule->nSelfCampId == npc->camp &&
               rule->listMapCampId.Contains(map->nCampId) && rule->listMapType.Contains(map->mapType);
    });
}

Ref<DonataConfig> CampManager::GetDonataData(int32_t nType) const {
    const int32_t donated = Player::me()->GetTaskValue(nTaskGroupId, nPlayerDonateCountID);
    return FirstOf(mDonateData, [&](const Ref<DonataConfig>& step) {
        return step->nDonateType == nType && step->nCount == donated + 1;
    });
}

List<Ref<CampCityInfo>> CampManager::GetCityByCamp(int32_t nCamp) const {
    List<Ref<CampCityInfo>> cities;
    for (const Ref<CampCityInfo>& city : mDicCityData.Values())
        if (city->nCamp == nCamp) cities.Add(city);
    return cities;
}

Ref<CampCityInfo> CampManager::GetCityByMapId(int32_t nId) const {
    return FirstOf(mDicCityData.Values(), [nId](const Ref<CampCityInfo>& city) { return city->nMapId == nId; });
}

Ref<CivilizationInfo> CampManager::GetCivilizationByDevNum(int32_t nNum) const {
    return FirstOf(mDicCivilization.Values(),
                   [nNum](const Ref<CivilizationInfo>& level) { return level->nDevNum == nNum; });
}

Ref<PolicyInfo> CampManager::GetPolicyInfo(int32_t nId, int32_t nLevel) const {
    return FirstOf(lisPolicy,
                   [&](const Ref<PolicyInfo>& policy) { return policy->nPolicyId == nId && policy->nLevel == nLevel; });
}

Ref<TechnologyInfo> CampManager::GetTechnology(int32_t nId, int32_t nLevel) const {
    return FirstOf(lisTechnologyInfo, [&](const Ref<TechnologyInfo>& technology) {
        return technology->nTechnologyID == nId && technology->nLevel == nLevel;
    });
}
