/*
 * Parses the two tables of the family bounty: the pool of tasks, kept by task id, and the items
 * paid for reporting. The tables come together as a set or singly by name, and both ways end in
 * the same two loaders. Plain columns are bound to fields by two constant arrays, while the needed
 * item and the rewards are packed texts that are split here. A needed or finishing item of the
 * wrong length throws out of the loader, but a task reward of the wrong length is only logged and
 * passed over.
 */
#include "social/family/FamilyBountySetting.h"

#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "data/TabFileEx.h"

namespace {

constexpr int32_t kTaskPoolFirstRow = 3;
constexpr int32_t kFinishRewardFirstRow = 2;
constexpr int32_t kItemFields = 6;
constexpr int32_t kCurrencyFields = 2;

/// Six comma-separated numbers, as "NeedItem" and "FinishedReward" write an item; anything else ends the table.
std::array<int32_t, kItemFields> SixNumbers(std::string_view text) {
    const List<std::string> parts = Text::Split(text, ',');
    if (parts.Count() != kItemFields) throw FormatError(Format("\"{0}\" is not six comma-separated numbers", text));
    std::array<int32_t, kItemFields> numbers{};
    for (int32_t index = 0; index < kItemFields; ++index) numbers[index] = Parse<int32_t>(parts[index]);
    return numbers;
}

// The number of fields alone tells the kind of a reward: "1,500;2,3,4,5,6,7" adds a currency of
// type 1 and count 500, then an item of type 2 and count 7.
void ReadRewards(std::string_view text, FamilyBountyTask& task) {
    for (const std::string& entry : Text::Split(text, ';')) {
        const List<std::string> fields = Text::Split(entry, ',');
        if (fields.Count() == kItemFields) {
            const std::array<int32_t, kItemFields> n = SixNumbers(entry);
            task.item.Add({n[0], n[1], n[2], n[3], n[4], n[5]});
        } else if (fields.Count() == kCurrencyFields) {
            task.material.Add({Parse<int32_t>(fields[0]), Parse<int32_t>(fields[1])});
        } else {
            Log::Error("bounty reward config has error,{0} can not prase as reward", entry);
        }
    }
}

// A further number column needs only its field and a line here; the loader reads whatever is
// listed.
constexpr TabField<FamilyBountyTask, int32_t> kNumbers[] = {
    {"TaskPoolLevel", &FamilyBountyTask::taskPoolLevel}, {"TaskId", &FamilyBountyTask::taskId},
    {"TaskType", &FamilyBountyTask::taskType},           {"TaskLevel", &FamilyBountyTask::taskLevel},
    {"TaskCount", &FamilyBountyTask::taskCount},         {"OpenUI2", &FamilyBountyTask::openUI2},
};
// Column "OpenUI1" fills openUI, whose name has no number. "OpenUI2" is a number and stands in the
// array above.
constexpr TabField<FamilyBountyTask, std::string> kTexts[] = {
    {"TaskName", &FamilyBountyTask::taskName},
    {"OpenUI1", &FamilyBountyTask::openUI},
    {"OpenUI3", &FamilyBountyTask::openUI3},
    {"IconName", &FamilyBountyTask::iconName},
};

}  // namespace

void FamilyBountySetting::StartLoad(const TableSet& tables) {
    // A table that the set lacks is skipped, and the other still loads.
    if (const Bytes* pool = tables.Find("taskpool")) LoadTaskPool(*pool);
    if (const Bytes* finish = tables.Find("FinishedReward")) LoadFinishedReward(*finish);
}

void FamilyBountySetting::OnLoadConfig(std::string_view name, ByteView bytes) {
    if (name == "taskpool")
        LoadTaskPool(bytes);
    else if (name == "FinishedReward")
        LoadFinishedReward(bytes);
}

void FamilyBountySetting::LoadTaskPool(ByteView bytes) {
    const TabFileEx table(bytes);
    // Columns are looked up once for the table, not again for each row.
    const auto numbers = FindColumns(table, kNumbers);
    const auto texts = FindColumns(table, kTexts);
    const TabColumn needItem = table.Column("NeedItem");
    const TabColumn reward = table.Column("TaskReward");
    for (const TabRow& row : table.Rows(kTaskPoolFirstRow)) {
        const Ref<FamilyBountyTask> task = New<FamilyBountyTask>();
        FamilyBountyTask& fields = *task;
        for (const auto& [column, field] : numbers) fields.*field = row.Int(column);
        for (const auto& [column, field] : texts) fields.*field = row.String(column);
        // A task may need no item. The check must stay, since SixNumbers throws on an empty text;
        // the item's fields then keep their 0.
        if (const std::string_view need = row.Text(needItem); !need.empty()) {
            const std::array<int32_t, kItemFields> n = SixNumbers(need);
            // The order of the fields is the order in the cell: "1,2,3,4,5,6" gives type 1, level
            // 5 and count 6.
            std::tie(fields.needItemType, fields.genre, fields.detailType, fields.particular, fields.level,
                     fields.needItemCount) = std::tuple_cat(n);
        }
        if (const std::string_view rewards = row.Text(reward); !rewards.empty()) ReadRewards(rewards, fields);
        // The key is the id read from the row, so this must come after the number columns are
        // filled.
        taskSettings_.Set(task->taskId, task);
    }
}

void FamilyBountySetting::LoadFinishedReward(ByteView bytes) {
    const TabFileEx table(bytes);
    const TabColumn column = table.Column("FinishedReward");
    for (const TabRow& row : table.Rows(kFinishRewardFirstRow)) {
        // Unlike the needed item, this cell may not be empty: it would throw, and only the rows
        // before it would be in the list.
        const std::array<int32_t, kItemFields> n = SixNumbers(row.Text(column));
        finishRewards_.Add({n[0], n[1], n[2], n[3], n[4], n[5]});
    }
}

Ref<FamilyBountyTask> FamilyBountySetting::GetTask(int32_t id) const { return taskSettings_.GetOr(id); }
