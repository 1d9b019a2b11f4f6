// What daily tasks give, and what the monster hunt gives and costs. The server grants all of it; these only describe.

#include <limits>

#include "base/Numbers.h"
#include "core/Utils.h"
#include "data/TabFileEx.h"
#include "items/CurrencyMgr.h"
#include "items/UIHelperItems.h"
#include "tasks/Task.h"
#include "tasks/TaskManager.h"
#include "tasks/UIHelperAwards.h"
#include "tasks/daily/DailyTaskManager.h"
#include "ui/UIHelper.h"
#include "world/player/Player.h"

namespace {

// The loaders below start at this row, so earlier rows never become records.
constexpr int32_t kFirstDataRow = 3;

/// The kinds of award that a level row's value stands for.
enum AwardKind : int32_t {
    kExperience = 1,
    kCopper = 2,
    kFamilyDonation = 3,
    kFamilyMoney = 4,
    kItems = 5,
    kMartialMerit = 7,
};

/// The currency of a kind, or `EC_UnKnown`.
eCurrencyType CurrencyOf(int32_t kind) {
    // Items and unlisted kinds, such as 6, answer `EC_UnKnown`, which the callers use to pass over
    // what is not a currency.
    switch (kind) {
        case kExperience: return eCurrencyType::EC_TYPE_Exp;
        case kCopper: return eCurrencyType::EC_TYPE_TONGQIAN;
        case kFamilyDonation: return eCurrencyType::EC_Type_FAMILYDONATE;
        case kFamilyMoney: return eCurrencyType::EC_Type_FAMILYMONEY;
        case kMartialMerit: return eCurrencyType::EC_Type_WUXUN;
        default: return eCurrencyType::EC_UnKnown;
    }
}

int32_t PlayerLevel() { return Player::me()->GetLevel(); }
// Text that does not parse as a number counts as 0.
int32_t AmountOf(const DailyTaskAward::nLevelData& row) { return TryParse<int32_t>(row.nValue).value_or(0); }
/// A multiplier of the player's base award experience.
int64_t ExperienceOf(const DailyTaskAward::nLevelData& row) {
    // Widened before multiplying: 3,000 times a base of 1,000,000 is 3,000,000,000, more than 32
    // bits with a sign can hold.
    return int64_t{AmountOf(row)} * Player::me()->GetBaseAwardExp();
}
// Holds an amount at the 32-bit limits instead of letting it wrap: 3,000,000,000 becomes
// 2,147,483,647.
int32_t Saturated(int64_t amount) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(amount, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

/// None for an empty cell.
std::optional<CurrencyData> OptionalCurrency(const TabRow& row, TabColumn column) {
    const std::string_view cell = row.Text(column);
    // Keeps an empty cell apart from a stated amount; each caller decides what the absence means.
    if (cell.empty()) return std::nullopt;
    return Utils::String2CurrencyData(cell);
}

using LevelData = DailyTaskAward::nLevelData;

// Pairs a column's heading with the member it fills. The tables below work the same way and cover
// only whole-number columns; the loaders read text, currencies and items one by one.
constexpr TabField<LevelData, int32_t> kLevelNumbers[] = {
    {"PlayerLevelMin", &LevelData::nPlayerLevelMin},
    {"PlayerLevelMax", &LevelData::nPlayerLevelMax},
};

constexpr TabField<DailyKillMonsterInfo, int32_t> kHuntNumbers[] = {
    {"TaskType", &DailyKillMonsterInfo::nTaskType},
    {"TaskID", &DailyKillMonsterInfo::nTaskID},
    {"ShowStarCount", &DailyKillMonsterInfo::nShowStarCount},
    {"AwardExp", &DailyKillMonsterInfo::nExpAwardRate},
    {"AwardFamilyMoney", &DailyKillMonsterInfo::nFamilyMoney},
    {"UnAbleUpdate", &DailyKillMonsterInfo::nUnAbleUpdate},
};

constexpr TabField<DailyKillMonsterStepInfo, int32_t> kHuntStepNumbers[] = {
    {"TaskType", &DailyKillMonsterStepInfo::nTaskType},
    {"LevelLow", &DailyKillMonsterStepInfo::nLevelLow},
    {"LevelHigh", &DailyKillMonsterStepInfo::nLevelHigh},
    {"AwardExp", &DailyKillMonsterStepInfo::nExpAwardRate},
    {"AwardFamilyMoney", &DailyKillMonsterStepInfo::nFamilyMoney},
};

constexpr TabField<DailyKillMonsterDefineInfo, int32_t> kHuntDefineNumbers[] = {
    {"TaskType", &DailyKillMonsterDefineInfo::nTaskType},
    {"Level", &DailyKillMonsterDefineInfo::nLevel},
};

}  // namespace

Ref<DailyTaskAward::nLevelData> DailyTaskAward::GetdataByLevel(int32_t level) const {
    // Both bounds belong to the range, and the first row that fits wins: with rows 1 to 20 and 20
    // to 40, level 20 gets the first. Null when no row covers the level.
    const Ref<nLevelData>* found = nData.Find(
        [level](const Ref<nLevelData>& row) { return row->nPlayerLevelMin <= level && level <= row->nPlayerLevelMax; });
    return found ? *found : nullptr;
}

List<CommonMaterialData> DailyKillMonsterDefineInfo::GetAllFinishItems() const {
    // Works on a copy, because adding the money to the stored list would make it grow with each
    // call.
    List<CommonMaterialData> items = mAllFinishItem;
    for (const CurrencyData& money : mAllFinishAwardMoney)
        items.Add(CurrencyMgr::Instance().GetCurrencyCommonData(money.currencyType, money.materialNum));
    return items;
}

// ---- Tables

void DailyTaskManager::LoadAwards(ByteView bytes) {
    const TabFileEx table(bytes);
    const auto numbers = FindColumns(table, kLevelNumbers);
    const TabColumn id = table.Column("ID"), type = table.Column("Type"), value = table.Column("Value1"),
                    probability = table.Column("Value2");
    for (const TabRow& row : table.Rows(kFirstDataRow)) {
        const int32_t awardId = row.Int(id);
        const int32_t awardType = row.Int(type);
        // Rows that share ID and type gather in one award: three rows with ID 12 and type 1 make a
        // single award with three level rows. The reference points at the slot in the table, so
        // the assignment below fills it.
        Ref<DailyTaskAward>& award = mDailyTaskAwards.GetOrAdd(awardId).GetOrAdd(awardType);
        if (!award) award = New<DailyTaskAward>(awardId, awardType);
        const Ref<LevelData> level = New<LevelData>();
        ReadColumns(row, *level, numbers);
        // Kept as text because its meaning depends on the type: a number for the currencies, an
        // item list for `kItems`.
        level->nValue = row.String(value);
        level->nProbability = row.Float(probability);
        award->nData.Add(level);
    }
}

void DailyTaskManager::LoadKillMonsters(ByteView bytes) {
    // Emptied first, so that loading again replaces the rows instead of doubling them.
    DailyKillMonstersList.Clear();
    const TabFileEx table(bytes);
    const auto numbers = FindColumns(table, kHuntNumbers);
    const TabColumn star = table.Column("ShowStar"), money = table.Column("AwardMoney");
    for (const TabRow& row : table.Rows(kFirstDataRow)) {
        const Ref<DailyKillMonsterInfo> info = New<DailyKillMonsterInfo>();
        ReadColumns(row, *info, numbers);
        info->szShowStar = row.String(star);
        info->AwardMoney = Utils::String2CurrencyDatas(row.Text(money));
        DailyKillMonstersList.Add(info);
    }
}

void DailyTaskManager::LoadKillMonsterSteps(ByteView bytes) {
    DailyKillMonsterStepList.Clear();
    const TabFileEx table(bytes);
    const auto numbers = FindColumns(table, kHuntStepNumbers);
    const TabColumn money = table.Column("AwardMoney"), cost = table.Column("Cost");
    for (const TabRow& row : table.Rows(kFirstDataRow)) {
        const Ref<DailyKillMonsterStepInfo> step = New<DailyKillMonsterStepInfo>();
        ReadColumns(row, *step, numbers);
        // An empty cell becomes a default currency here, so a step does not tell a missing award
        // or cost from a default one.
        step->AwardMoney = OptionalCurrency(row, money).value_or(CurrencyData());
        step->mCost = OptionalCurrency(row, cost).value_or(CurrencyData());
        // Rows of a type stay in table order, on which `GetMonsterStepInfo` relies for its first
        // match and for its fallback to the last row.
        DailyKillMonsterStepList.GetOrAdd(step->nTaskType).Add(step);
    }
}

void DailyTaskManager::LoadKillMonsterDefines(ByteView bytes) {
    DailyKillMonsterDefineList.Clear();
    const TabFileEx table(bytes);
    const auto numbers = FindColumns(table, kHuntDefineNumbers);
    const TabColumn refresh = table.Column("RefreshCost"), quickFinish = table.Column("QuicklyFinishCost"),
                    doubleAward = table.Column("DoubleAwardCost"), money = table.Column("AllFinishAwardMoney"),
                    items = table.Column("AllFinishAwardItem");
    for (const TabRow& row : table.Rows(kFirstDataRow)) {
        const Ref<DailyKillMonsterDefineInfo> define = New<DailyKillMonsterDefineInfo>();
        ReadColumns(row, *define, numbers);
        // These three costs stay empty for an empty cell, so a reader must test for a value before
        // using one.
        define->mRefreshCost = OptionalCurrency(row, refresh);
        define->mQuickFinishCost = OptionalCurrency(row, quickFinish);
        define->mDoubleAwardCost = OptionalCurrency(row, doubleAward);
        define->mAllFinishAwardMoney = Utils::String2CurrencyDatas(row.Text(money));
        define->mAllFinishItem = Utils::String2CommonMaterialDatas(row.Text(items));
        // Within a type the table must list its rows by rising level, because
        // `GetMonsterDefineInfo` stops at the first row above the level asked for.
        DailyKillMonsterDefineList.GetOrAdd(define->nTaskType).Add(define);
    }
}

// ---- Awards

Ref<DailyTaskAward> DailyTaskManager::GetDailyTaskAwardByIdAndType(int32_t id, int32_t type) const {
    const AwardKinds* kinds = AwardsOf(id);
    // Null for an unknown id as well as for a type that the id does not have.
    return kinds ? kinds->GetOr(type) : nullptr;
}

std::optional<DailyTaskManager::AwardKinds> DailyTaskManager::GetDailyTaskAwardDicById(int32_t id) const {
    // The dictionary is a copy, but the awards in it are the table's own, so changing one changes
    // it for everybody.
    return mDailyTaskAwards.TryGet(id);
}

std::optional<List<CommonMaterialData>> DailyTaskManager::GetFixedTaskAward(int32_t id) const {
    const Ref<DailyTaskAward> items = GetDailyTaskAwardByIdAndType(id, kItems);
    const Ref<DailyTaskAward::nLevelData> row = items ? items->GetdataByLevel(PlayerLevel()) : nullptr;
    // None when the id gives no items or no row covers the player's level. An item text that
    // yields no entries still answers a list, an empty one.
    if (!row) return std::nullopt;
    return Utils::String2CommonMaterialDatas(row->nValue);
}

void DailyTaskManager::GetTaskAwardDatas(const Ref<Task>& task, List<CommonMaterialData>& awards, std::string& desc,
                                         std::string_view strSep) const {
    // Both results start empty, so nothing from an earlier call remains in them.
    awards = {};
    desc.clear();
    UIHelper::ParseTaskAward(task->referData.fixAward, awards, desc, " ");
    const AwardKinds* kinds = AwardsOf(task->taskData.awardID);
    if (!kinds) return;
    for (const auto& [kind, award] : *kinds) {
        const Ref<DailyTaskAward::nLevelData> row = award->GetdataByLevel(PlayerLevel());
        // Ends the listing, not just this kind: what was added before stays, and the kinds after
        // it are left out.
        if (!row) return;
        // Items have no currency and are passed over. For the others the separator goes in front:
        // with ", " and 500 copper, the text grows by ", ", the currency's label and 500.
        const eCurrencyType currency = CurrencyOf(kind);
        if (currency == eCurrencyType::EC_UnKnown) continue;
        // The experience shown is the multiplier itself.
        desc = Format("{0}{1}{2}{3}", desc, strSep, UIHelper::ParseCurrency2LabelName(currency), AmountOf(*row));
    }
}

void DailyTaskManager::GetTaskStepAwardByAwardId(int32_t awardID, List<CommonMaterialData>& awards) const {
    awards = {};
    const AwardKinds* kinds = AwardsOf(awardID);
    if (!kinds) return;
    const CurrencyMgr& currencies = CurrencyMgr::Instance();
    for (const auto& [kind, award] : *kinds) {
        const Ref<DailyTaskAward::nLevelData> row = award->GetdataByLevel(PlayerLevel());
        if (!row) return;
        // Experience is worked out in full here: a multiplier of 3 and a base of 2,000 show 6,000.
        // Family money and items match neither branch and add no entry.
        if (kind == kExperience)
            awards.Add(currencies.GetCurrencyCommonData(CurrencyOf(kind), Saturated(ExperienceOf(*row))));
        else if (kind == kFamilyDonation || kind == kCopper || kind == kMartialMerit)
            awards.Add(currencies.GetCurrencyCommonData(CurrencyOf(kind), AmountOf(*row)));
    }
}

List<CommonMaterialData> DailyTaskManager::GetTaskAllFinishAwardByAwardId(int32_t awardID) const {
    // Turns the absence of an item award into an empty list, so the caller need not test for it.
    if (const std::optional<List<CommonMaterialData>> items = GetFixedTaskAward(awardID)) return *items;
    return {};
}

std::optional<Dictionary<int32_t, int64_t>> DailyTaskManager::CurrencyAwards(int32_t awardId) const {
    const AwardKinds* kinds = AwardsOf(awardId);
    // None means that the id has no awards. An award that gives just items gets past this test and
    // answers an empty dictionary instead.
    if (!kinds || kinds->IsEmpty()) return std::nullopt;
    Dictionary<int32_t, int64_t> amounts;
    for (const auto& [kind, award] : *kinds) {
        const Ref<DailyTaskAward::nLevelData> row = award->GetdataByLevel(PlayerLevel());
        // One kind without a row for the player's level voids the whole answer, whereas the
        // listing methods above keep what they have gathered.
        if (!row) return std::nullopt;
        const eCurrencyType currency = CurrencyOf(kind);
        // The keys are numbers of `eCurrencyType`, not award kinds. The amounts are 64 bits wide,
        // so experience needs no limiting here.
        if (kind == kExperience)
            amounts.Set(Underlying(currency), ExperienceOf(*row));
        else if (currency != eCurrencyType::EC_UnKnown)
            amounts.Set(Underlying(currency), AmountOf(*row));
    }
    return amounts;
}

std::optional<Dictionary<int32_t, int64_t>> DailyTaskManager::GetTaskECAwards(int32_t taskId) const {
    const Ref<Task> task = TaskManager::Instance().GetTask(taskId);
    // An unknown task answers the same as a task without awards.
    if (!task) return std::nullopt;
    return CurrencyAwards(task->taskData.awardID);
}

std::optional<Dictionary<int32_t, int64_t>> DailyTaskManager::GetTaskECAwardsByType(int32_t type) const {
    const Ref<DailyTaskData> daily = GetDailyTaskData(type);
    if (!daily) return std::nullopt;
    return CurrencyAwards(daily->awardId);
}

// ---- The monster hunt

Ref<DailyKillMonsterInfo> DailyTaskManager::GetMonsterInfo(int32_t type, int32_t taskId) const {
    // A task id is looked up together with its type; a row that matches just one of them does not
    // count.
    const Ref<DailyKillMonsterInfo>* found = DailyKillMonstersList.Find(
        [&](const Ref<DailyKillMonsterInfo>& info) { return info->nTaskType == type && info->nTaskID == taskId; });
    return found ? *found : nullptr;
}

Ref<DailyKillMonsterStepInfo> DailyTaskManager::GetMonsterStepInfo(int32_t type, int32_t level) const {
    const List<Ref<DailyKillMonsterStepInfo>>* steps = DailyKillMonsterStepList.Find(type);
    if (!steps || steps->IsEmpty()) return nullptr;
    const Ref<DailyKillMonsterStepInfo>* found = steps->Find([level](const Ref<DailyKillMonsterStepInfo>& step) {
        // Both bounds belong to the range, and a negative upper bound leaves it open: a row from
        // 60 to -1 covers level 95.
        return step->nLevelLow <= level && (step->nLevelHigh >= level || step->nLevelHigh < 0);
    });
    // A level that no row covers gets the type's last row: with rows 10 to 19 and 20 to 29, level
    // 35 takes the second.
    return found ? *found : steps->Last();
}

Ref<DailyKillMonsterDefineInfo> DailyTaskManager::GetMonsterDefineInfo(int32_t type, int32_t level) const {
    const List<Ref<DailyKillMonsterDefineInfo>>* defines = DailyKillMonsterDefineList.Find(type);
    if (!defines || defines->IsEmpty()) return nullptr;
    // The row wanted is the one before the first that lies above the level. With rows at 10, 20
    // and 30, level 25 finds index 2 and takes index 1, the row at 20; level 20 takes the same
    // row. Level 35 finds none above and takes the last row, and level 5 finds index 0 and gets
    // null.
    const int32_t above =
        defines->FindIndex([level](const Ref<DailyKillMonsterDefineInfo>& define) { return define->nLevel > level; });
    if (above < 0) return defines->Last();
    // Below the first row's level the tables say nothing.
    return above == 0 ? nullptr : (*defines)[above - 1];
}
