/*
 * Loads the camp tables for offices, transports, donations, cities, civilisation, policies and
 * technologies, and answers lookups over their records. LoadCampData picks a branch by the table's
 * name, empties what that table fills, and has ReadRecords build one record for each data row.
 * Plain columns come from the tables of members, and a callback parses the remaining cells and
 * stores the record. The lookups search those containers, so they find nothing until the table has
 * been loaded. CanUse and GetDonataData also depend on the present state of the player.
 */
#include <tuple>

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
// CanUse compares the asked kind with this to choose which of the two rights below it requires.
constexpr int32_t kTigerTallyTransport = 2;
// This and the next number are looked up in an office's mPrivileges, so they must agree with the
// numbers written in the tbPrivileges column.
constexpr int32_t kTigerTallyRight = 10;
constexpr int32_t kGuardTransportRight = 9;
// The fallback for a technology's attribute values, which keeps a value that is not given apart
// from a real 0.
constexpr int32_t kMissingAttributeValue = -1;

// Empty pieces are skipped: "3,,5" gives 3 and 5, and an empty cell gives an empty list.
List<int32_t> Integers(std::string_view cell) {
    List<int32_t> numbers;
    for (const std::string& piece : Text::Split(cell, ',', Empty::Skip)) numbers.Add(Parse<int32_t>(piece));
    return numbers;
}

// A semicolon parts the entries and a comma the fields of one entry, so "1,100;2,50" hands the
// parser two lists of two fields each.
List<CurrencyData> Currencies(std::string_view cell) {
    List<CurrencyData> currencies;
    for (const std::string& entry : Text::Split(cell, ';', Empty::Skip))
        currencies.Add(ItemSetting::ParseCurrencyData(Text::Split(entry, ',')));
    return currencies;
}

// The parser is passed in because the callers' cells differ: office wages use
// ParseCommonMaterialData, and transport awards use ParseCommonItemData.
List<CommonMaterialData> Materials(std::string_view cell, CommonMaterialData (*parse)(const List<std::string>&)) {
    List<CommonMaterialData> materials;
    for (const std::string& entry : Text::Split(cell, ';', Empty::Skip)) materials.Add(parse(Text::Split(entry, ',')));
    return materials;
}

// An empty cell gives a default record without reaching the parser, so a policy or a technology
// may leave its item out.
CommonMaterialData Material(std::string_view cell) {
    return cell.empty() ? CommonMaterialData() : Utils::String2CommonMaterialData(cell);
}

// Each entry is a technology and its level: "12,3;15,1" becomes (12, 3) and (15, 1). The two parts
// are read by position, so an entry must hold both.
List<Vector2> TechnologyLevels(std::string_view cell) {
    List<Vector2> levels;
    for (const std::string& entry : Text::Split(cell, ';', Empty::Skip)) {
        const List<std::string> pair = Text::Split(entry, ',');
        // The numbers are parsed as integers and then stored as floats, which hold whole numbers
        // exactly up to 16,777,216.
        levels.Add(Vector2(static_cast<float>(Parse<int32_t>(pair[0])), static_cast<float>(Parse<int32_t>(pair[1]))));
    }
    return levels;
}

// Shared by the lookups that have no key to go by. No match gives an empty Ref, which callers must
// test for.
template <class Record>
Ref<Record> FirstOf(const List<Ref<Record>>& records, auto matches) {
    // Find gives a pointer to the list's own Ref, or null. The Ref is copied out, so the result
    // does not depend on the list staying alive.
    const Ref<Record>* found = records.Find(matches);
    return found ? *found : nullptr;
}

// Ids that arrive as 4, 4, 7, 4 leave 4, 7. Each call scans the list, which suits the small number
// of distinct ids better than a large set.
void AddOnce(List<int32_t>& ids, int32_t id) {
    if (!ids.Contains(id)) ids.Add(id);
}

}  // namespace

// The empty key is tested before the proxy is asked, so a city without a time frame counts as
// closed even when its Open column is set.
bool CampCityInfo::IsOpen() const { return bOpen && !szTimeKey.empty() && TimeFrameProxy::GetState(szTimeKey) > 0; }

namespace {

// Each record's plain columns, read through its tables of members; the cells of a format of their own follow by hand.
template <class Record>
using Numbers = TabField<Record, int32_t>;
template <class Record>
using Texts = TabField<Record, std::string>;

// In these tables the text must match the column's header, and the member beside it receives the
// cell. The two names often differ, as nPosition and nPos do here. A further plain column needs
// only another entry.
const Numbers<CampPositionSet> kOfficeNumbers[] = {{"nPosition", &CampPositionSet::nPos}};
const Texts<CampPositionSet> kOfficeTexts[] = {
    {"UIPosIcon", &CampPositionSet::mUIPosIcon}, {"PosTitleIcon", &CampPositionSet::mPosTitleIcon},
    {"PosName", &CampPositionSet::szName},       {"Desc", &CampPositionSet::szDesc},
    {"Effect", &CampPositionSet::mEffectAbName}, {"NoticDes", &CampPositionSet::szNoticDes},
};
// The nItemIndex column holds the transport kind that CanUse is asked about; the award table uses
// a column of the same name as its key.
const Numbers<GroupTransportMap> kTransportNumbers[] = {{"nItemIndex", &GroupTransportMap::nItemType},
                                                        {"nSelfCampId", &GroupTransportMap::nSelfCampId}};
const Numbers<GroupTransportAward> kTransportAwardNumbers[] = {{"nItemIndex", &GroupTransportAward::nType},
                                                               {"nAwardCount", &GroupTransportAward::nAwardCount}};
// Only the amount of the cost is here. Its currency is an enum, not an int32_t member, so the
// callback reads nCostType by hand.
const Numbers<DonataConfig> kDonationNumbers[] = {{"nCount", &DonataConfig::nCount},
                                                  {"nResourceType", &DonataConfig::nDonateType},
                                                  {"nCost", &DonataConfig::nCostNum},
                                                  {"nCampMoney", &DonataConfig::nGetCountryMoney}};
// Open is missing because it is a number in the table and a bool in the record; LoadCampData
// converts it.
const Numbers<CampCityInfo> kCityNumbers[] = {
    {"ID", &CampCityInfo::nId},
    {"nType", &CampCityInfo::nType},
    {"nCamp", &CampCityInfo::nCamp},
    {"nBidBasePrice", &CampCityInfo::nBidBasePrice},
    {"nBidFactor", &CampCityInfo::nBidFactor},
    {"nFamilyMoneyOutput", &CampCityInfo::nFamiyMoneyOutput},
    {"nMapId", &CampCityInfo::nMapId},
    {"nDailyExp", &CampCityInfo::nExp},
};
const Texts<CampCityInfo> kCityTexts[] = {{"szName", &CampCityInfo::szCityName},
                                          {"Pos", &CampCityInfo::targetPos},
                                          {"szTimeFrame", &CampCityInfo::szTimeKey}};
// CivilizationLevel becomes the key of mDicCivilization, while DevelopmentNum is what
// GetCivilizationByDevNum searches for.
const Numbers<CivilizationInfo> kCivilizationNumbers[] = {{"CivilizationLevel", &CivilizationInfo::nLevel},
                                                          {"NeedCivilizationValue", &CivilizationInfo::nNeedPoint},
                                                          {"DevelopmentNum", &CivilizationInfo::nDevNum}};
const Texts<CivilizationInfo> kCivilizationTexts[] = {
    {"Name", &CivilizationInfo::mName}, {"Img", &CivilizationInfo::mImg}, {"NoticeKey", &CivilizationInfo::mNotice}};
// PolicyID and Level together pick out a record in GetPolicyInfo, because one policy has a row for
// each of its levels.
const Numbers<PolicyInfo> kPolicyNumbers[] = {
    {"PolicyID", &PolicyInfo::nPolicyId},
    {"Level", &PolicyInfo::nLevel},
    {"DevelopmentCost", &PolicyInfo::nDevCost},
    {"ReleaseCost", &PolicyInfo::nPublishCost},
    {"BuffID", &PolicyInfo::nBuffID},
    {"ReleaseCDTime", &PolicyInfo::nPublistCDTime},
    {"Wood", &PolicyInfo::wood},
};
const Texts<PolicyInfo> kPolicyTexts[] = {{"Name", &PolicyInfo::mPolicyName},
                                          {"Des", &PolicyInfo::mDesc},
                                          {"Img", &PolicyInfo::mImg},
                                          {"Img2", &PolicyInfo::mImg2}};
// The speed-up award, the learning cost and the attribute columns need parsing of their own, which
// LoadTechnologies does.
const Numbers<TechnologyInfo> kTechnologyNumbers[] = {
    {"TechnologyID", &TechnologyInfo::nTechnologyID},
    {"Level", &TechnologyInfo::nLevel},
    {"DevelopmentCost", &TechnologyInfo::nDevelopmentCost},
    {"DevelopmentTime", &TechnologyInfo::nDevelopmentTime},
    {"NeedCivilizationLevel", &TechnologyInfo::nNeedCivilizationLevel},
    {"NeedTechnologyId", &TechnologyInfo::nNeedTechnologyId},
    {"NeedTechnologyLevel", &TechnologyInfo::nNeedTechnologyLevel},
    {"AddCivilizationValue", &TechnologyInfo::nAddCivilizationValue},
    {"AddSpeedTime", &TechnologyInfo::nAddSpeedTime},
};
const Texts<TechnologyInfo> kTechnologyTexts[] = {
    {"Name", &TechnologyInfo::mName}, {"Des", &TechnologyInfo::mDes}, {"Icon", &TechnologyInfo::mIcon}};

/// Makes a record of each data row, fills its plain columns from the tables of members, and hands it to `finish`.
template <class Record, class Finish, class... Fields>
void ReadRecords(const TabFileEx& table, Finish finish, const Fields&... fields) {
    // The columns are found once, before the loop, and the result is used for every row.
    const auto found = std::make_tuple(FindColumns(table, fields)...);
    for (const TabRow& row : table.Rows(kFirstDataRow)) {
        // Each row needs a new record, since the containers keep the Ref. A single reused record
        // would leave every entry showing the last row.
        const Ref<Record> record = New<Record>();
        // The fold calls ReadColumns once for each table of members passed in: for offices, first
        // the numbers and then the texts.
        std::apply([&](const auto&... columns) { (ReadColumns(row, *record, columns), ...); }, found);
        // This comes last so that the callback can rely on the plain columns, such as the id under
        // which it stores the record.
        finish(row, record);
    }
}

}  // namespace

// Each known table replaces its old records, because its container is emptied before the rows are
// read. If a row throws, the rows before it stay and the old records are already gone. A name that
// matches no branch changes nothing.
void CampManager::LoadCampData(std::string_view name, ByteView bytes) {
    const TabFileEx table(bytes);
    if (name == "PositionConfig") {
        mDicCampPosData.Clear();
        const TabColumn privileges = table.Column("tbPrivileges"), appoints = table.Column("tbPositionsCanAppoint"),
                        items = table.Column("tbDailyWageItem"), currency = table.Column("tbDailyWageCurrency"),
                        scale = table.Column("PosTitleOffset");
        ReadRecords<CampPositionSet>(
            table,
            [&](const TabRow& row, const Ref<CampPositionSet>& office) {
                // CheckSelfRight searches this list, so an empty cell makes an office without any
                // rights.
                office->mPrivileges = Integers(row.Text(privileges));
                office->mPosCanAppoint = Integers(row.Text(appoints));
                office->mDailyItems = Materials(row.Text(items), &ItemSetting::ParseCommonMaterialData);
                office->mDailyCurrency = Currencies(row.Text(currency));
                // The column is called an offset but is used as a scale. Its fallback of 1 equals
                // the member's own default.
                office->mPosTitleScale = row.Float(scale, 1);
                mDicCampPosData.Add(office->nPos, office);
            },
            kOfficeNumbers, kOfficeTexts);
    } else if (name == "GroupTransportMapConfig") {
        mTransportMapData.Clear();
        const TabColumn camps = table.Column("tbMapCampIds"), types = table.Column("tbMapType");
        ReadRecords<GroupTransportMap>(
            table,
            [&](const TabRow& row, const Ref<GroupTransportMap>& rule) {
                rule->listMapCampId = Integers(row.Text(camps));
                // CanUse requires the map's camp to be in this list, so a rule with an empty one
                // could never match. The exception ends the load at this row.
                if (rule->listMapCampId.IsEmpty())
                    throw FormatError(Format("row {0} names no camp whose maps it may be used on", row.Number()));
                rule->listMapType = Text::Split(row.Text(types), ',');
                mTransportMapData.Add(rule);
            },
            kTransportNumbers);
    } else if (name == "GroupTransportAwardConfig") {
        mDicGroupTransAward.Clear();
        const TabColumn items = table.Column("tbAwardItems");
        ReadRecords<GroupTransportAward>(
            table,
            [&](const TabRow& row, const Ref<GroupTransportAward>& award) {
                award->mAwardList = Materials(row.Text(items), &ItemSetting::ParseCommonItemData);
                mDicGroupTransAward.Add(award->nType, award);
            },
            kTransportAwardNumbers);
    } else if (name == "DonateConfig") {
        mDonateData.Clear();
        const TabColumn costType = table.Column("nCostType"), currency = table.Column("tbCurrency");
        ReadRecords<DonataConfig>(
            table,
            [&](const TabRow& row, const Ref<DonataConfig>& step) {
                step->nCostType = static_cast<eCurrencyType>(row.Int(costType));
                step->mGetMoneyData = Currencies(row.Text(currency));
                // The steps of all resources share one list; GetDonataData tells them apart by
                // resource and count.
                mDonateData.Add(step);
            },
            kDonationNumbers);
    } else if (name == "cityconfig") {
        mDicCityData.Clear();
        const TabColumn open = table.Column("Open"), currency = table.Column("tbCurrency");
        ReadRecords<CampCityInfo>(
            table,
            [&](const TabRow& row, const Ref<CampCityInfo>& city) {
                // Any number above 0 sets the flag. IsOpen still asks for the time frame as well.
                city->bOpen = row.Int(open) > 0;
                city->productMoneyData = Currencies(row.Text(currency));
                mDicCityData.Add(city->nId, city);
            },
            kCityNumbers, kCityTexts);
    } else if (name == "Civilization") {
        mDicCivilization.Clear();
        ReadRecords<CivilizationInfo>(
            table,
            [&](const TabRow&, const Ref<CivilizationInfo>& level) { mDicCivilization.Add(level->nLevel, level); },
            kCivilizationNumbers, kCivilizationTexts);
    } else if (name == "Policy") {
        LoadPolicies(table);
    } else if (name == "Technology") {
        LoadTechnologies(table);
    }
    // No table fills the technology zones: "TechnologyZone" reaches here and is passed over.
}

void CampManager::LoadPolicies(const TabFileEx& table) {
    // The ids are collected from the same rows as the records, so both lists are emptied together.
    // Otherwise an id could remain whose policy is gone.
    lisPolicyId.Clear();
    lisPolicy.Clear();
    const TabColumn material = table.Column("MaterialItem"), cost = table.Column("DonationAwardForOne"),
                    technologies = table.Column("NeedTechnology"), side = table.Column("SelfOrEnemy");
    ReadRecords<PolicyInfo>(
        table,
        [&](const TabRow& row, const Ref<PolicyInfo>& policy) {
            policy->mIndex = Material(row.Text(material));
            policy->mCostMoneyList = Currencies(row.Text(cost));
            policy->mNeedTechnologyList = TechnologyLevels(row.Text(technologies));
            // 0 marks a policy for the own camp, and any other number one against an enemy.
            policy->isSelf = row.Int(side) == 0;
            // The plain columns are already filled here, so nPolicyId is valid. The id goes in
            // once, but the record of every level is kept.
            AddOnce(lisPolicyId, policy->nPolicyId);
            lisPolicy.Add(policy);
        },
        kPolicyNumbers, kPolicyTexts);
}

void CampManager::LoadTechnologies(const TabFileEx& table) {
    lisTechnologyInfo.Clear();
    AllTechnologyID.Clear();
    const TabColumn award = table.Column("AddSpeedAward"), cost = table.Column("LearnCost"),
                    attribute = table.Column("szMagicAttributeName"), first = table.Column("nValue1"),
                    second = table.Column("nValue2"), third = table.Column("nValue3");
    ReadRecords<TechnologyInfo>(
        table,
        [&](const TabRow& row, const Ref<TechnologyInfo>& technology) {
            technology->mAddSpeedAward = Material(row.Text(award));
            technology->mLearnCost = Currencies(row.Text(cost));
            // The attribute's name is turned into its id, and three values go with it. With
            // nValue1 at 50 and the other two not given, the values are 50, -1 and -1.
            technology->mMagic =
                MagicAttrib(MagicDesc::GetIdFormString(row.Text(attribute)), row.Int(first, kMissingAttributeValue),
                            row.Int(second, kMissingAttributeValue), row.Int(third, kMissingAttributeValue));
            AddOnce(AllTechnologyID, technology->nTechnologyID);
            lisTechnologyInfo.Add(technology);
        },
        kTechnologyNumbers, kTechnologyTexts);
}

void CampManager::ShowCampInfo() { RemoteProcedureCall::CallServerScript("CampCmd", "ShowCampViewInfo"); }

// A position that has no office gives false, just as an office without the right does, so callers
// need not check the position first.
bool CampManager::CheckSelfRight(int32_t nPos, int32_t nRight) const {
    const Ref<CampPositionSet> office = GetCampPosSet(nPos);
    return office && office->mPrivileges.Contains(nRight);
}

// The player's office must hold the right, and then one single rule must fit the kind, the
// player's camp, the map's camp and the map's type together. With a rule for camp 1 on maps of
// camps 1 and 3, a player of camp 1 may pass on a map of camp 3 but not on one of camp 2.
bool CampManager::CanUse(int32_t nType) const {
    const Ref<Npc>& npc = Player::me()->npc;
    const Ref<MapSettingInfo>& map = LevelManager::Instance().loadMapInfo;
    // Without an entity, or before a map is shown, there is nowhere to use it.
    if (!npc || !map) return false;
    // Kind 2 needs right 10, and any other kind needs right 9.
    const int32_t right = nType == kTigerTallyTransport ? kTigerTallyRight : kGuardTransportRight;
    if (!CheckSelfRight(npc->CampPos, right)) return false;
    // An empty list gives false, so no transport can be used before its table is loaded.
    return mTransportMapData.Any([&](const Ref<GroupTransportMap>& rule) {
        return rule->nItemType == nType && rule->nSelfCampId == npc->camp &&
               rule->listMapCampId.Contains(map->nCampId) && rule->listMapType.Contains(map->mapType);
    });
}

Ref<DonataConfig> CampManager::GetDonataData(int32_t nType) const {
    // One counter serves all resources. After two donations the step sought is the one with nCount
    // 3, whichever resource is asked for.
    const int32_t donated = Player::me()->GetTaskValue(nTaskGroupId, nPlayerDonateCountID);
    return FirstOf(mDonateData, [&](const Ref<DonataConfig>& step) {
        return step->nDonateType == nType && step->nCount == donated + 1;
    });
}

// Closed cities are included, since IsOpen is not asked. A camp without cities gives an empty
// list.
List<Ref<CampCityInfo>> CampManager::GetCityByCamp(int32_t nCamp) const {
    List<Ref<CampCityInfo>> cities;
    for (const Ref<CampCityInfo>& city : mDicCityData.Values())
        if (city->nCamp == nCamp) cities.Add(city);
    return cities;
}

// The dictionary is keyed by city id, not map id, so the values have to be searched.
Ref<CampCityInfo> CampManager::GetCityByMapId(int32_t nId) const {
    return FirstOf(mDicCityData.Values(), [nId](const Ref<CampCityInfo>& city) { return city->nMapId == nId; });
}

// The match is exact: if the levels have the numbers 3 and 5, asking for 4 finds none.
// GetCivilization goes by level instead.
Ref<CivilizationInfo> CampManager::GetCivilizationByDevNum(int32_t nNum) const {
    return FirstOf(mDicCivilization.Values(),
                   [nNum](const Ref<CivilizationInfo>& level) { return level->nDevNum == nNum; });
}

// Both numbers must match. A level beyond the last row gives an empty Ref, not the highest level
// there is.
Ref<PolicyInfo> CampManager::GetPolicyInfo(int32_t nId, int32_t nLevel) const {
    return FirstOf(lisPolicy,
                   [&](const Ref<PolicyInfo>& policy) { return policy->nPolicyId == nId && policy->nLevel == nLevel; });
}

// Like GetPolicyInfo, this scans the rows of all levels and does not fall back to a lower one.
Ref<TechnologyInfo> CampManager::GetTechnology(int32_t nId, int32_t nLevel) const {
    return FirstOf(lisTechnologyInfo, [&](const Ref<TechnologyInfo>& technology) {
        return technology->nTechnologyID == nId && technology->nLevel == nLevel;
    });
}
