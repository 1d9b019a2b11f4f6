/*
 * Reads the family's configuration tables into typed records and answers questions about them.
 * OnLoadConfig picks a loader by table name; each loader finds its columns once and then walks the
 * rows. A building's level table creates its setting object, and further tables for the hall, the
 * bank and the military house add to that object, so they must come after the level table or
 * Loaded throws. Building names may come before or after, because both sides fill them in.
 * Military skill rows live in one shared map, merged from two tables by skill id and level, which
 * lets GetSkillData work without a setting object.
 */
#include "social/family/FamilySettingMgr.h"

#include <algorithm>
#include <array>

#include "activities/UIHelperActions.h"
#include "base/Errors.h"
#include "base/Immortal.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "combat/attributes/MagicDesc.h"
#include "data/TabFileEx.h"
#include "items/tables/ItemSetting.h"
#include "social/family/FamilyManager.h"
#include "social/family/IFamily.h"
#include "ui/UIHelper.h"

namespace {

using Type = FamilyBuildingType;

/// Tables with a second header row.
constexpr int32_t kAfterDescriptions = 3;
// Colour texts count each channel up to 255, while Color takes fractions up to 1.
constexpr float kFullChannel = 255;

// Pairs a column heading with the member it fills. FindColumns looks the headings up once per
// table and ReadColumns copies a row's cells, so a further plain column needs just one more entry
// in the lists below.
template <class Record>
using IntColumn = TabField<Record, int32_t>;
template <class Record>
using TextColumn = TabField<Record, std::string>;

// The order matters: a column's position here is the index in UpgradeData::requireLevels, so the
// bank's requirement, for example, is requireLevels[1]. Reordering the names would silently swap
// the requirements.
constexpr std::string_view kRequireColumns[] = {"nHallLevelRequire",          "nBankLevelRequire",
                                                "nTavernLevelRequire",        "nShopLevelRequire",
                                                "nMilitaryHouseLevelRequire", "nNewTavernLevelRequire"};

// Headings are looked up exactly as written here, unusual spellings such as nCiltivateExp
// included.
constexpr IntColumn<MilitaryHouseSkillData> kCultivateNumbers[] = {
    {"nMilitaryHouseLevel", &MilitaryHouseSkillData::militaryHouseLevel},
    {"nPlayerLevel", &MilitaryHouseSkillData::playerLevel},
    {"nWeeklyContributionSum", &MilitaryHouseSkillData::weeklyContributionSum},
    {"nLevelUpExp", &MilitaryHouseSkillData::levelUpExp},
    {"nCiltivateExp", &MilitaryHouseSkillData::cultivateExp},
    {"nFamilyCurrencyCost", &MilitaryHouseSkillData::familyCurrencyCost},
    {"nCurrencyType", &MilitaryHouseSkillData::currencyType},
    {"nCurrencyCost", &MilitaryHouseSkillData::currencyCost},
};

constexpr TextColumn<MilitaryHouseSkillData> kSkillTexts[] = {
    {"nMilitaryHouseSkillTypeName", &MilitaryHouseSkillData::skillTypeName},
    {"szSimpleDesc", &MilitaryHouseSkillData::simpleDesc},
    {"szLearnCondition", &MilitaryHouseSkillData::learnCondition},
    {"szSkillIcon", &MilitaryHouseSkillData::skillIcon},
};

constexpr TextColumn<FamilyActivityData> kActivityTexts[] = {
    {"szName", &FamilyActivityData::actName},
    {"Icon", &FamilyActivityData::icon},
    {"NameIcon", &FamilyActivityData::nameIcon},
    {"szDescription", &FamilyActivityData::actDesc},
    {"TimeParam1", &FamilyActivityData::timeParam1},
    {"TimeParam2", &FamilyActivityData::timeParam2},
    {"DayParam1", &FamilyActivityData::dayParam1},
    {"DayParam2", &FamilyActivityData::dayParam2},
    {"SignParam", &FamilyActivityData::signParam},
    {"SignBtnName", &FamilyActivityData::signBtnName},
    {"ButtonNoticeType", &FamilyActivityData::tipsType},
};

/// Each of the names' columns, found once for the table.
template <size_t Count>
std::array<TabColumn, Count> ColumnsOf(const TabFileEx& table, const std::string_view (&names)[Count]) {
    // The array's length is deduced from the list of names, so the result has one column per name,
    // in the same order.
    std::array<TabColumn, Count> columns;
    for (size_t index = 0; index < Count; ++index) columns[index] = table.Column(names[index]);
    return columns;
}

/// Four whole numbers and nothing else.
std::optional<ItemIndex> ExactItemIndex(std::string_view text) {
    // "1,2,3,4" gives an index; "1,2,3" and "1,2,x,4" give nothing. Loading goes on either way,
    // since TryParse reports bad text instead of throwing.
    const List<std::string> parts = Text::Split(text, ',');
    if (parts.Count() != 4) return std::nullopt;
    std::array<int32_t, 4> numbers{};
    for (size_t index = 0; index < numbers.size(); ++index) {
        const std::optional<int32_t> number = TryParse<int32_t>(parts[static_cast<int32_t>(index)]);
        if (!number) return std::nullopt;
        numbers[index] = *number;
    }
    return ItemIndex::CreateNew(numbers[0], numbers[1], numbers[2], numbers[3]);
}

}  // namespace

// ---- Building settings

void BaseBuildingSetting::LoadUpgradeData(const TabFileEx& data) {
    const TabColumn levelColumn = data.Column("nLevel"), money = data.Column("nMoneyNeed"),
                    wood = data.Column("nWoodNeed"), desc = data.Column("szDesc");
    // Columns are resolved before the loop, so rows are read by column and not by heading.
    const auto required = ColumnsOf(data, kRequireColumns);
    for (const TabRow& row : data.Rows()) {
        const int32_t level = row.Int(levelColumn);
        // This is a reference to the dictionary's slot, so the assignment below stores the new
        // record. A repeated level overwrites the fields of the existing one.
        Ref<UpgradeData>& upgrade = mUpgradeDataDict.GetOrAdd(level);
        if (!upgrade) upgrade = New<UpgradeData>();
        upgrade->upgradeLevel = level;
        upgrade->moneyNeed = row.Int(money);
        upgrade->woodNeed = row.Int(wood);
        for (size_t building = 0; building < required.size(); ++building)
            upgrade->requireLevels[building] = row.Int(required[building]);
        mDescDict.Set(level, row.String(desc));
        // Takes the highest level seen, so the rows need not be sorted: levels 2, 5, 3 give 5.
        MaxLevel = std::max(MaxLevel, level);
    }
}

// The To... methods give the setting as its concrete kind, or null when the building is of another
// kind, so the result needs a check before use.
Ref<FamilyHallSettingData> BaseBuildingSetting::ToHall() {
    return Ref<BaseBuildingSetting>(this).As<FamilyHallSettingData>();
}
Ref<FamilyBankSettingData> BaseBuildingSetting::ToBank() {
    return Ref<BaseBuildingSetting>(this).As<FamilyBankSettingData>();
}
Ref<FamilyMilitarySettingData> BaseBuildingSetting::ToFamilyMilitary() {
    return Ref<BaseBuildingSetting>(this).As<FamilyMilitarySettingData>();
}
Ref<FamilyShopSettingData> BaseBuildingSetting::ToFamilyShop() {
    return Ref<BaseBuildingSetting>(this).As<FamilyShopSettingData>();
}
Ref<FamilyTavernSettingData> BaseBuildingSetting::ToFamilyTarvern() {
    return Ref<BaseBuildingSetting>(this).As<FamilyTavernSettingData>();
}
Ref<FamilyNewTavernSettingData> BaseBuildingSetting::ToFamilyNewTarvern() {
    return Ref<BaseBuildingSetting>(this).As<FamilyNewTavernSettingData>();
}

Ref<FamilyHallSettingData::HallDataDetail> FamilyHallSettingData::HallDataAt(int32_t level) {
    // Member limits and upkeep come from two tables that both ask here for a level's record.
    // Whichever is read first creates it, and the other adds its part.
    Ref<HallDataDetail>& detail = mHallDataDict.GetOrAdd(level);
    if (!detail) {
        detail = New<HallDataDetail>();
        detail->level = level;
    }
    return detail;
}

List<int32_t> FamilyBankSettingData::Parse2Array(std::string_view s) {
    List<int32_t> numbers;
    // Empty parts are skipped, so "10,,20," gives 10 and 20 and an empty cell gives an empty list.
    // Other text must parse as a whole number.
    for (const std::string& part : Text::Split(s, ',', Text::Empty::Skip)) numbers.Add(Parse<int32_t>(part));
    return numbers;
}

Dictionary<int32_t, Dictionary<int32_t, Ref<MilitaryHouseSkillData>>>& FamilyMilitarySettingData::mSkillDataMap() {
    // Shared by the whole program rather than held by one setting, so the rows outlive a setting
    // object that is replaced when the level table is read again.
    return Immortal<Dictionary<int32_t, Dictionary<int32_t, Ref<MilitaryHouseSkillData>>>, FamilyMilitarySettingData>();
}

Ref<MilitaryHouseSkillData> FamilyMilitarySettingData::GetSkillData(int32_t sklId, int32_t skillLevel) {
    // Looks up without inserting, so asking for an unknown skill leaves the map unchanged. An
    // unknown skill and an unknown level both give null.
    const auto* levels = mSkillDataMap().Find(sklId);
    return levels ? levels->GetOr(skillLevel) : nullptr;
}

void FamilyMilitarySettingData::CachedMaxLevel(int32_t skillId, int32_t level) {
    // The recorded maximum only rises: with 5 recorded, level 3 leaves 5 and level 8 makes it 8.
    const int32_t recorded = GetSkillMaxLevel(skillId);
    mSkillMaxLevelDict.Set(skillId, std::max(recorded, level));
}

Ref<MilitaryHouseSkillData> FamilyMilitarySettingData::SkillRowAt(int32_t skillId, int32_t level) {
    // The outer key is the skill, the inner one the level. LoadCultivate and LoadSkillSetting both
    // come through here, so their columns meet in one row whichever table is read first.
    Ref<MilitaryHouseSkillData>& row = mSkillDataMap().GetOrAdd(skillId).GetOrAdd(level);
    if (!row) {
        row = New<MilitaryHouseSkillData>();
        row->skillId = skillId;
        row->level = level;
    }
    // A skill has one row per level and can appear in two tables, so its id is added only if
    // absent. This list belongs to the setting, unlike the shared map, and is therefore checked
    // even when the row already existed.
    if (!mAllSkillDataList.Contains(skillId)) mAllSkillDataList.Add(skillId);
    return row;
}

// ---- Loading

void FamilySettingMgr::OnLoadConfig(std::string_view config, ByteView data) {
    // Names are compared exactly, including case, and a name that matches none of them is ignored.
    // For BankBonus, HallMaintain, HallMember, MilitaryHouseCultivate and
    // MilitaryHouseSkillSetting the building's level table must have been loaded already.
    const TabFileEx table(data);
    if (config == "ShopLevel") return LoadLevels<FamilyShopSettingData>(Type::Shop, table);
    if (config == "NewTavernLevel") return LoadLevels<FamilyNewTavernSettingData>(Type::NewTarvern, table);
    if (config == "TavernLevel") return LoadLevels<FamilyTavernSettingData>(Type::Tavern, table);
    if (config == "MilitaryHouseLevel") return LoadLevels<FamilyMilitarySettingData>(Type::MilitaryHouse, table);
    if (config == "BankLevel") return LoadLevels<FamilyBankSettingData>(Type::Bank, table);
    if (config == "HallLevel") return LoadLevels<FamilyHallSettingData>(Type::Hall, table);
    if (config == "familyactivity") return LoadActivities(table);
    if (config == "BankBonus") return LoadBankBonus(table, config);
    if (config == "familybuilding") return LoadBuildingNames(table);
    if (config == "HallMaintain") return LoadHallMaintain(table, config);
    if (config == "HallMember") return LoadHallMember(table, config);
    if (config == "MilitaryHouseCultivate") return LoadCultivate(table, config);
    if (config == "MilitaryHouseSkillSetting") return LoadSkillSetting(table, config);
    if (config == "familyTrasmitExperience") return LoadTransmit(table);
    if (config == "familybattleawardshow") return LoadBattleRewards(table);
    if (config == "family_wine") return LoadWines(table);
}

template <class Setting>
void FamilySettingMgr::LoadLevels(FamilyBuildingType type, const TabFileEx& table) {
    // Starts from a fresh object, so reading a level table again also drops what the further
    // tables had added to the old one; those have to be read again after it.
    const Ref<Setting> setting = New<Setting>();
    setting->LoadUpgradeData(table);
    // Covers the case where the names were read first. If they come later, LoadBuildingNames fills
    // them into the stored setting.
    if (const Ref<BuildNameInfo> name = mDicBuildName.GetOr(static_cast<int32_t>(type))) {
        setting->BuildingName = name->szName;
        setting->BuildingIconName = name->szIconName;
    }
    mBuildingSettingDict.Set(static_cast<int32_t>(type), setting);
}

template <class Setting>
Ref<Setting> FamilySettingMgr::Loaded(FamilyBuildingType type, std::string_view config) const {
    const Ref<BaseBuildingSetting> setting = GetBaseBuildingSetting(static_cast<int32_t>(type));
    const Ref<Setting> typed = setting.template As<Setting>();
    // A missing building and one of the wrong kind both end here. Throwing names the table that
    // came too early, where returning null would only fail later in the loader.
    if (!typed) throw StateError(Format("{0} extends a building whose level table is not read", config));
    return typed;
}

void FamilySettingMgr::LoadBuildingNames(const TabFileEx& table) {
    // Emptied first, so a second read does not meet the ids of the first one.
    mDicBuildName.Clear();
    const TabColumn index = table.Column("nIndex"), name = table.Column("szName"), icon = table.Column("szIconName");
    // Starts below the second header row, whose descriptions would otherwise be read as a
    // building.
    for (const TabRow& row : table.Rows(kAfterDescriptions)) {
        const Ref<BuildNameInfo> info = New<BuildNameInfo>();
        info->nIndex = row.Int(index);
        info->szName = row.String(name);
        info->szIconName = row.String(icon);
        mDicBuildName.Add(info->nIndex, info);
        // Covers the case where the level table was read first; a building not loaded yet picks
        // its name up in LoadLevels.
        if (const Ref<BaseBuildingSetting> setting = GetBaseBuildingSetting(info->nIndex)) {
            setting->BuildingName = info->szName;
            setting->BuildingIconName = info->szIconName;
        }
    }
}

void FamilySettingMgr::LoadHallMember(const TabFileEx& table, std::string_view config) {
    const Ref<FamilyHallSettingData> hall = Loaded<FamilyHallSettingData>(Type::Hall, config);
    // Every group starts as never open, and the rows can only replace that by a level that opens
    // it. A group that no row opens keeps kNeverOpen.
    for (int32_t group = 0; group < Family::kGroupCount; ++group)
        hall->mGroupOpenMinLevel.Set(group, FamilyHallSettingData::kNeverOpen);
    const TabColumn levelColumn = table.Column("nLevel"), most = table.Column("nMaxMemberCount");
    const auto states = table.NumberedColumns<Family::kGroupCount>("bGroupState{0}");
    for (const TabRow& row : table.Rows()) {
        const int32_t level = row.Int(levelColumn);
        const Ref<FamilyHallSettingData::HallDataDetail> detail = hall->HallDataAt(level);
        detail->maxMemberCnt = row.Int(most);
        for (int32_t group = 0; group < Family::kGroupCount; ++group) {
            // Only the value 1 means open; any other number closes the group at this level.
            const bool open = row.Int(states[group], 1) == 1;
            detail->groupState[group] = open;
            if (open) {
                // Keeps the lowest opening level whatever the row order. If a group is open at
                // levels 5, 3 and 4, the value goes to 5, then 3, and stays 3.
                int32_t& lowest = hall->mGroupOpenMinLevel[group];
                lowest = std::min(lowest, level);
            }
        }
    }
}

void FamilySettingMgr::LoadHallMaintain(const TabFileEx& table, std::string_view config) {
    const Ref<FamilyHallSettingData> hall = Loaded<FamilyHallSettingData>(Type::Hall, config);
    const TabColumn level = table.Column("nLevel"), money = table.Column("nMoneyCost"),
                    wood = table.Column("nWoodCost");
    for (const TabRow& row : table.Rows()) {
        // Adds upkeep to the level's record without touching the member limit and group states
        // from LoadHallMember.
        const Ref<FamilyHallSettingData::HallDataDetail> detail = hall->HallDataAt(row.Int(level));
        detail->maintainMoneyCost = row.Int(money);
        detail->maintainWoodCost = row.Int(wood);
    }
}

void FamilySettingMgr::LoadBankBonus(const TabFileEx& table, std::string_view config) {
    const Ref<FamilyBankSettingData> bank = Loaded<FamilyBankSettingData>(Type::Bank, config);
    // The bank object is kept between reads of this table, so levels that are gone from the table
    // must be cleared out.
    bank->mBonusDict.Clear();
    const TabColumn least = table.Column("nMinBonusPercent"), most = table.Column("nMaxBonusPercent"),
                    need = table.Column("nMinWeeklyContributionNeed"), percents = table.Column("BonusPercents"),
                    needs = table.Column("ContributionNeeds"), moneyIcon = table.Column("BonusMoneyIcon"),
                    getIcon = table.Column("GetMoneyIcon"), level = table.Column("nLevel");
    for (const TabRow& row : table.Rows()) {
        const Ref<FamilyBankSettingData::BonusData> bonus = New<FamilyBankSettingData::BonusData>();
        bonus->minBonusPercent = row.Int(least);
        bonus->maxBonusPercent = row.Int(most);
        bonus->minContributionNeed = row.Int(need);
        // Both lists are split at commas and stay independent; nothing here checks that they have
        // the same length.
        bonus->bonusPercents = FamilyBankSettingData::Parse2Array(row.String(percents));
        bonus->contributionNeeds = FamilyBankSettingData::Parse2Array(row.String(needs));
        bonus->mBounMoneyIcon = row.String(moneyIcon);
        bonus->mGetMoneyIcon = row.String(getIcon);
        // Stored under the bank level of the row; a later row with the same level takes the place
        // of the earlier one.
        bank->mBonusDict.Set(row.Int(level), bonus);
    }
}

void FamilySettingMgr::LoadCultivate(const TabFileEx& table, std::string_view config) {
    const Ref<FamilyMilitarySettingData> military = Loaded<FamilyMilitarySettingData>(Type::MilitaryHouse, config);
    const TabColumn id = table.Column("nSkillId"), level = table.Column("nSkillLevel"),
                    name = table.Column("szSkillName"), attribute = table.Column("szMagicAttributeName"),
                    first = table.Column("nValue1"), second = table.Column("nValue2"), third = table.Column("nValue3");
    const auto numbers = FindColumns(table, kCultivateNumbers);
    for (const TabRow& row : table.Rows()) {
        // Gets the shared row for this skill and level, which may already carry texts and type
        // from LoadSkillSetting. Only the columns of this table are written.
        const Ref<MilitaryHouseSkillData> skill = military->SkillRowAt(row.Int(id), row.Int(level));
        skill->skillName = row.String(name);
        ReadColumns(row, *skill, numbers);
        // The attribute's name becomes its id, followed by its three values. FamilyProxy puts this
        // attribute on the character when the skill reaches the level and takes it off when the
        // level changes.
        skill->attrib = {MagicDesc::GetIdFormString(row.String(attribute)), row.Int(first), row.Int(second),
                         row.Int(third)};
    }
}

void FamilySettingMgr::LoadSkillSetting(const TabFileEx& table, std::string_view config) {
    const Ref<FamilyMilitarySettingData> military = Loaded<FamilyMilitarySettingData>(Type::MilitaryHouse, config);
    const TabColumn id = table.Column("nMilitaryHouseSkillId"), level = table.Column("nSkillLevel"),
                    type = table.Column("nMilitaryHouseSkillType"), item = table.Column("szItemIndex");
    const auto texts = FindColumns(table, kSkillTexts);
    for (const TabRow& row : table.Rows()) {
        // The id column has another heading here than in the cultivation table, but the numbers
        // must agree, because id and level decide which row is completed.
        const Ref<MilitaryHouseSkillData> skill = military->SkillRowAt(row.Int(id), row.Int(level));
        skill->skillType = row.Int(type);
        ReadColumns(row, *skill, texts);
        List<int32_t>& ofType = military->mSkillIdTypeDict.GetOrAdd(skill->skillType);
        // The type's list holds skills, not rows: a skill with ten levels is met ten times but
        // listed once, in the order of first appearance.
        if (!ofType.Contains(skill->skillId)) ofType.Add(skill->skillId);
        // A cell that is not exactly four whole numbers means the level costs no item.
        skill->costItem = ExactItemIndex(row.String(item));
    }
}

void FamilySettingMgr::LoadActivities(const TabFileEx& table) {
    const TabColumn id = table.Column("nFamilyActId"), kind = table.Column("FamilyType"),
                    time = table.Column("TimeType"), day = table.Column("DayType"), sign = table.Column("SignType");
    const auto texts = FindColumns(table, kActivityTexts);
    // The three enum members take the table's numbers as they are, so the numbers in the table and
    // the enum values have to be kept in step.
    for (const TabRow& row : table.Rows(kAfterDescriptions)) {
        const Ref<FamilyActivityData> activity = New<FamilyActivityData>();
        activity->actId = row.Int(id);
        activity->FamilyType = row.Int(kind);
        activity->timeType = static_cast<FamilyActivityData::eActTimeType>(row.Int(time));
        activity->dateType = static_cast<FamilyActivityData::eActDateType>(row.Int(day));
        activity->signType = static_cast<FamilyActivityData::eActBtnClickEventType>(row.Int(sign));
        ReadColumns(row, *activity, texts);
        mAllActDataList.Add(activity);
    }
}

void FamilySettingMgr::LoadTransmit(const TabFileEx& table) {
    const TabColumn level = table.Column("TransmitLevel"), transmitedLevel = table.Column("TransmitedLevel"),
                    difference = table.Column("LevelDifference"), sprite = table.Column("Sprite"),
                    time = table.Column("TransmitTime"), cd = table.Column("TransmitCDTime");
    // One record holds the whole table. Each row replaces all of it, so the values of the last row
    // are the ones that remain.
    for (const TabRow& row : table.Rows())
        mFamilyTransmitInfo = {.mTransmitLevel = row.Int(level, -1),
                               .mTransmitedLevel = row.Int(transmitedLevel, -1),
                               .mLevelDifference = row.Int(difference, -1),
                               .mSprite = row.String(sprite),
                               .mTransmitTime = row.Float(time, -1),
                               .mTransmitCD = row.Float(cd, -1)};
}

void FamilySettingMgr::LoadBattleRewards(const TabFileEx& table) {
    const TabColumn point = table.Column("point"), award = table.Column("award");
    for (const TabRow& row : table.Rows()) {
        const Ref<FBBattleRewardShow> step = New<FBBattleRewardShow>();
        step->nPoint = row.Int(point);
        // Rewards are separated by semicolons and the fields of one reward by commas: "a,b;c,d;"
        // gives two rewards, as the empty part after the last semicolon is skipped.
        for (const std::string& part : Text::Split(row.String(award), ';', Text::Empty::Skip))
            step->rewardList.Add(ItemSetting::ParseCommonItemData(Text::Split(part, ',')));
        dicFBBattleRewardShow.Add(step);
    }
    // GetCurBattleShowInfo relies on rising points, and GetRewardIndex returns positions in this
    // sorted order, so the sort must follow the last added step.
    dicFBBattleRewardShow.Sort(
        [](const Ref<FBBattleRewardShow>& x, const Ref<FBBattleRewardShow>& y) { return x->CompareTo(y) < 0; });
}

void FamilySettingMgr::LoadWines(const TabFileEx& table) {
    // Cleared for the same reason as the building names: ids from an earlier read must not remain.
    mDicWineInfo.Clear();
    const TabColumn id = table.Column("WineId"), item = table.Column("Gdpl"), name = table.Column("name"),
                    limit = table.Column("BuyLimit"), first = table.Column("Des1"), second = table.Column("Des2"),
                    price = table.Column("Price");
    for (const TabRow& row : table.Rows(kAfterDescriptions)) {
        const Ref<FamilyWineInfo> wine = New<FamilyWineInfo>();
        wine->nId = row.Int(id);
        wine->mIndex = UIHelper::String2ItemIndex(row.String(item));
        wine->mName = row.String(name);
        wine->nBuyLimit = row.Int(limit);
        wine->szDes1 = row.String(first);
        wine->szDes2 = row.String(second);
        // One price cell can list several currencies, separated by semicolons.
        wine->mMoneyList = UIHelper::String2CurrencyDatas(row.String(price), ";");
        mDicWineInfo.Add(wine->nId, wine);
    }
}

// ---- Look-ups

int32_t FamilySettingMgr::FBBattleRewardShow::CompareTo(const Ref<FBBattleRewardShow>& obj) const {
    // The result is -1, 0 or 1 by points alone, so two steps with equal points rank the same even
    // if their rewards differ. A null argument throws.
    if (!obj) throw ArgumentError("Compare Error");
    return nPoint < obj->nPoint ? -1 : nPoint > obj->nPoint ? 1 : 0;
}

bool FamilySettingMgr::CheckBuildCanUpgrade(int32_t rBuildType, int32_t rLevel) {
    const Ref<IFamily> scripts = FamilyManager::Scripts();
    // The rule itself is in the scripts. As long as they are not available, no building counts as
    // upgradable.
    return scripts && scripts->CheckBuildCanUpgrade(rBuildType, rLevel);
}

List<Ref<FamilyActivityData>> FamilySettingMgr::GetActDataList(int32_t nType) const {
    List<Ref<FamilyActivityData>> activities;
    // Keeps the order of the table. A type without activities gives an empty list, not null.
    for (const Ref<FamilyActivityData>& activity : mAllActDataList)
        if (activity->FamilyType == nType) activities.Add(activity);
    return activities;
}

Ref<FamilyActivityData> FamilySettingMgr::GetActDataById(int32_t nId) const {
    // Walks the list from the start, so the first of several activities with the same id wins;
    // null means there is none.
    for (const Ref<FamilyActivityData>& activity : mAllActDataList)
        if (activity->actId == nId) return activity;
    return nullptr;
}

int32_t FamilySettingMgr::GetWineInfoId(const ItemIndex& index) const {
    // Searches by item, while the dictionary is keyed by wine id, hence the walk over all entries.
    // 0 means that no wine has this item, so callers should treat it as no id.
    for (const auto& [id, wine] : mDicWineInfo)
        if (wine->mIndex == index) return wine->nId;
    return 0;
}

int32_t FamilySettingMgr::GetRewardIndex(const Ref<FBBattleRewardShow>& info) const {
    // Expects a step taken from this list, such as the one GetCurBattleShowInfo returns. -1 means
    // it is not there and must not be used as an index.
    for (int32_t index = 0; index < dicFBBattleRewardShow.Count(); ++index)
        if (dicFBBattleRewardShow[index] == info) return index;
    return -1;
}

Ref<FamilySettingMgr::FBBattleRewardShow> FamilySettingMgr::GetCurBattleShowInfo(int32_t point) const {
    const List<Ref<FBBattleRewardShow>>& steps = dicFBBattleRewardShow;
    // The lines below read the last step, which needs at least one entry.
    if (steps.IsEmpty()) return nullptr;
    // The last step has no upper end: everything from its points upwards belongs to it.
    if (point >= steps[steps.Count() - 1]->nPoint) return steps[steps.Count() - 1];
    // Finds the first step above the points and goes back one. With steps at 100, 200 and 300, 250
    // stops at 300 and gives the step of 200, and exactly 200 gives 200 as well. At 50 the first
    // step already lies above, and the limit of 0 returns that step, although it is not reached
    // yet.
    for (int32_t index = 0; index < steps.Count(); ++index)
        if (steps[index]->nPoint > point) return steps[std::max(index - 1, 0)];
    return steps[steps.Count() - 1];
}

Color FamilySettingMgr::SwitchStringToColor(std::string_view rColorString) {
    // No text means no tint, not an error.
    if (rColorString.empty()) return Color::White();
    const List<std::string> parts = Text::Split(rColorString, ',');
    // Two parts or fewer throw; parts after the third are ignored, so a given alpha has no effect.
    if (parts.Count() < 3) throw FormatError(Format("\"{0}\" is no colour", rColorString));
    // "255,51,0" becomes 1, 0.2, 0, and the colour is always fully opaque. The channels are not
    // limited, so a number above 255 gives a fraction above 1.
    return {Parse<float>(parts[0]) / kFullChannel, Parse<float>(parts[1]) / kFullChannel,
            Parse<float>(parts[2]) / kFullChannel, 1};
}

List<int32_t> FamilySettingMgr::GetCityIDS(std::string_view rIdString) {
    List<int32_t> ids;
    // Returns before the split, so an empty text is never handed to Parse.
    if (rIdString.empty()) return ids;
    // Does not ask the split to skip empty parts as Parse2Array does, so a number is expected on
    // both sides of every comma: "1,5,9" gives 1, 5, 9 in that order, duplicates kept.
    for (const std::string& part : Text::Split(rIdString, ',')) ids.Add(Parse<int32_t>(part));
    return ids;
}
