/*
 * Reads the achievement tables into shared dictionaries and answers look-ups from them. An
 * achievement points to its system, son type and award by id, and those ids are resolved at
 * look-up time, so the tables may be loaded in any order but must all be in before the window
 * asks. Look-ups that return lists build and sort new ones, leaving the dictionaries' own order
 * alone.
 */
#include "activities/achievements/AchieveSetting.h"

#include "base/Errors.h"
#include "base/Log.h"
#include "core/Utils.h"
#include "data/TabFileEx.h"

namespace {

constexpr int32_t kFirstRow = 2;
/// The extra awards' second row describes the columns.
constexpr int32_t kFirstExtraAwardRow = 3;
constexpr uint32_t kLowByte = 0xFF;

// Pairs each column name with the member it fills; LoadAchievement hands these to FindColumns and
// ReadColumns, so a further plain number needs just another entry here.
constexpr TabField<Achievement, int32_t> kAchievementNumbers[] = {
    {"AchivementId", &Achievement::achieveID}, {"Level", &Achievement::nLevel},
    {"System", &Achievement::nSystem},         {"Type", &Achievement::nType},
    {"awardID", &Achievement::awardId},        {"StarLevel", &Achievement::starLevel},
    {"AEValue", &Achievement::AEValue},        {"achieve_lastsonName_Order", &Achievement::order},
};

constexpr TabField<Achievement, std::string> kAchievementTexts[] = {
    {"Achivement", &Achievement::achieveName},
    {"Desc", &Achievement::mDesc},
};

// Keeps the lowest eight bits, so 258 becomes 2 and -1 becomes 255.
uint8_t LowByte(int64_t cell) { return static_cast<uint8_t>(static_cast<uint64_t>(cell) & kLowByte); }

// Serves both weight tables, which differ in the names of their id and weight columns. It adds to
// the dictionary and does not empty it.
void ReadItems(ByteView bytes, Dictionary<int32_t, Ref<AchieveItem>>& items, std::string_view idName,
               std::string_view weightName) {
    const TabFileEx table(bytes);
    const TabColumn id = table.Column(idName), name = table.Column("name"), weight = table.Column(weightName);
    for (const TabRow& row : table.Rows(kFirstRow)) {
        const Ref<AchieveItem> item = New<AchieveItem>();
        item->mID = row.Int(id);
        item->mName = row.Text(name);
        item->weight = row.Int(weight);
        items.Add(item->mID, item);
    }
}

// Sorts upward by the member that `key` points to, so one function serves both weights and orders.
template <class T>
void SortBy(List<Ref<T>>& list, int32_t T::*key) {
    list.Sort([key](const Ref<T>& a, const Ref<T>& b) {
        // A null entry has no key to compare, so it stops the sort with an error instead of being
        // dereferenced.
        if (!a || !b) throw Error("比较异常");
        return (*a).*key < (*b).*key;
    });
}

}  // namespace

// The dictionary is built at the first call, so it exists whichever loader or look-up comes first.
// It is returned by reference, and what a loader puts in is what the look-ups see.
Dictionary<int32_t, Ref<AchieveItem>>& AchieveSetting::dicAchieveWeight() {
    static Dictionary<int32_t, Ref<AchieveItem>> systems;
    return systems;
}

Dictionary<int32_t, Ref<AchieveItem>>& AchieveSetting::dicAchieveSonWeight() {
    static Dictionary<int32_t, Ref<AchieveItem>> sonTypes;
    return sonTypes;
}

Dictionary<int32_t, Ref<Achievement>>& AchieveSetting::dicAchievements() {
    static Dictionary<int32_t, Ref<Achievement>> achievements;
    return achievements;
}

Dictionary<int32_t, AchieveCoreData>& AchieveSetting::dicAchieveAwards() {
    static Dictionary<int32_t, AchieveCoreData> awards;
    return awards;
}

Dictionary<int32_t, AchieveItemData>& AchieveSetting::dicAchieveItemAwards() {
    static Dictionary<int32_t, AchieveItemData> awards;
    return awards;
}

// ---- Tables

void AchieveSetting::LoadAchievement(std::string_view, ByteView bytes) {
    const TabFileEx table(bytes);
    dicAchievements().Clear();
    // Columns are resolved by name once, before the loop, and the rows then use the results.
    const auto numbers = FindColumns(table, kAchievementNumbers);
    const auto texts = FindColumns(table, kAchievementTexts);
    const TabColumn count = table.Column("ValueParmevent1"), show = table.Column("showValue"),
                    hide = table.Column("Hide");
    for (const TabRow& row : table.Rows(kFirstRow)) {
        const Ref<Achievement> achievement = New<Achievement>();
        ReadColumns(row, *achievement, numbers);
        ReadColumns(row, *achievement, texts);
        // Falls back to 1, the same goal as the field's own default.
        achievement->nNumeber = row.Int(count, 1);
        // Any number above 0 sets the flag; 0 and negative numbers leave it off.
        achievement->showValue = row.Int(show) > 0;
        achievement->hide = row.Int(hide) > 0;
        dicAchievements().Add(achievement->achieveID, achievement);
    }
}

void AchieveSetting::LoadAchievementaward(std::string_view, ByteView bytes) {
    const TabFileEx table(bytes);
    dicAchieveAwards().Clear();
    const TabColumn genre = table.Column("TitleGenre"), detail = table.Column("TitleDetail"),
                    level = table.Column("TitleLevel"), parameter = table.Column("TitleParam"),
                    id = table.Column("AwardID");
    for (const TabRow& row : table.Rows(kFirstRow)) {
        // The end time and status are not in this table and stay 0. The parameter is read as a
        // 64-bit number first, since an unsigned value such as 3000000000 does not fit a signed
        // 32-bit one.
        const AchieveCoreData award{
            .byTitleGenre = LowByte(row.Int(genre)),
            .byTitleDetailType = LowByte(row.Int(detail)),
            .byTitleLevel = LowByte(row.Int(level)),
            // The whole parameter: a title's parameter may pass 255.
            .dwTitleParam = static_cast<uint32_t>(row.Long(parameter)),
        };
        dicAchieveAwards().Add(row.Int(id), award);
    }
}

void AchieveSetting::LoadAchievementaward_ex(std::string_view, ByteView bytes) {
    const TabFileEx table(bytes);
    dicAchieveItemAwards().Clear();
    const TabColumn id = table.Column("AwardId"), desc = table.Column("Desc"), item = table.Column("GDPL"),
                    number = table.Column("Number"), reward = table.Column("MoneyReward");
    for (const TabRow& row : table.Rows(kFirstExtraAwardRow)) {
        AchieveItemData award;
        award.AwardId = row.Int(id);
        award.Desc = row.Text(desc);
        // Item and currency are each optional. With an empty item cell the material keeps its
        // defaults and the "Number" cell is not read.
        if (const std::string_view gdpl = row.Text(item); !gdpl.empty())
            award.CommonMaterialData = {Utils::String2ItemIndex(gdpl), row.Int(number)};
        if (const std::string_view money = row.Text(reward); !money.empty())
            award.CurrencyData = Utils::String2CurrencyData(money);
        dicAchieveItemAwards().Add(award.AwardId, award);
    }
}

void AchieveSetting::LoadAchieveSonWeight(std::string_view, ByteView bytes) {
    ReadItems(bytes, dicAchieveSonWeight(), "typeid", "achieve_son_weight");
}

void AchieveSetting::LoadAchieveWeight(std::string_view, ByteView bytes) {
    // Emptied first because ReadItems only adds; otherwise systems from an earlier load would
    // remain.
    dicAchieveWeight().Clear();
    ReadItems(bytes, dicAchieveWeight(), "systemid", "achieve_weight");
}

// ---- Look-ups

Ref<Achievement> AchieveSetting::GetAchievementById(int32_t id) {
    const Ref<Achievement> achievement = dicAchievements().GetOr(id);
    if (!achievement) Log::Error("Dont have this id:{0}", id);
    return achievement;
}

List<Ref<AchieveItem>> AchieveSetting::GetCurAchieveSystems() {
    // The list is a copy, so sorting it does not disturb the dictionary.
    List<Ref<AchieveItem>> systems = dicAchieveWeight().Values();
    SortBy(systems, &AchieveItem::weight);
    return systems;
}

// Systems and son types have no direct link in the tables; the relation is derived from the
// achievements that name both.
List<Ref<AchieveItem>> AchieveSetting::GetSonAchieveBySystem(int32_t systemId) {
    List<Ref<AchieveItem>> sonTypes;
    for (const Ref<Achievement>& achievement : dicAchievements().Values()) {
        if (achievement->nSystem != systemId || achievement->hide) continue;
        // A type without a record in the weight table has no name or weight, so it is left out.
        const Ref<AchieveItem> sonType = dicAchieveSonWeight().GetOr(achievement->nType);
        // Three achievements of types 5, 7 and 5 give two entries. The comparison works on the
        // references, as one type id yields the same object each time.
        if (sonType && !sonTypes.Contains(sonType)) sonTypes.Add(sonType);
    }
    SortBy(sonTypes, &AchieveItem::weight);
    return sonTypes;
}

List<Ref<Achievement>> AchieveSetting::GetAchievementBySonType(int32_t typeId) {
    List<Ref<Achievement>> achievements;
    for (const Ref<Achievement>& achievement : dicAchievements().Values())
        if (achievement->nType == typeId) achievements.Add(achievement);
    SortBy(achievements, &Achievement::order);
    return achievements;
}

// A missing award is not logged here, unlike in GetAchieveRewardEX, so the caller must check the
// result.
std::optional<AchieveCoreData> AchieveSetting::GetAchieveReward(int32_t awardId) {
    return dicAchieveAwards().TryGet(awardId);
}

std::optional<AchieveItemData> AchieveSetting::GetAchieveRewardEX(int32_t awardId) {
    std::optional<AchieveItemData> award = dicAchieveItemAwards().TryGet(awardId);
    if (!award) Log::Error("Cannot find the dicAchieveItemAwards id:{0}", awardId);
    return award;
}
