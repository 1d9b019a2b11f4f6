/*
 * Loads the definitions of the task values and finds the one for a given id. A row either covers a
 * run of numbers, stored by full id in mDicIDProp, or a whole group, stored in mDicGroupIDProp.
 * GetTaskProp asks the first and falls back to the second.
 */
#include "tasks/TaskSetting.h"

#include "base/Log.h"
#include "base/Numbers.h"
#include "data/TabFileEx.h"

namespace {

constexpr int32_t kLargestNumber = 0xFFFF;

/// A number outside a group's range is held at its edge, so that the row still defines what it can.
uint32_t NumberOf(const TabRow& row, TabColumn column, std::string_view name) {
    const int32_t number = row.Int(column);
    // 70000 is held at 65535, the most that the low 16 bits of an id can take.
    const int32_t held = std::clamp(number, 0, kLargestNumber);
    if (held != number) Log::Error("task_def row {0}: {1} {2} is held at {3}", row.Number(), name, number, held);
    return static_cast<uint32_t>(held);
}

}  // namespace

void TaskSetting::LoadTaskDef(ByteView bytes) {
    const TabFileEx table(bytes);
    constexpr std::string_view kFirst = "TASK_ID_FIRST", kLast = "TASK_ID_LAST";
    const TabColumn groupColumn = table.Column("TASK_GROUP"), clientFlag = table.Column("CLIENT_FLAG"),
                    syncFlag = table.Column("SYNC_FLAG"), firstColumn = table.Column(kFirst),
                    lastColumn = table.Column(kLast);
    for (const TabRow& row : table.Rows(3)) {
        const int32_t group = row.Int(groupColumn);
        if (group < 0 || group > kLargestNumber) {
            Log::Error("task_def row {0}: the group {1} is left out", row.Number(), group);
            continue;
        }
        // One object is shared by all ids of the row, so a change through one id shows in the
        // others.
        const Ref<TaskProp> prop = New<TaskProp>();
        if (row.Int(clientFlag) == 1) prop->mFlag |= TaskProp::kClientWrites;
        if (row.Int(syncFlag) == 1) prop->mFlag |= TaskProp::kServerSyncs;
        prop->mDefFlag = 1;

        const uint32_t first = NumberOf(row, firstColumn, kFirst);
        const uint32_t last = NumberOf(row, lastColumn, kLast);
        const uint32_t groupBits = static_cast<uint32_t>(group) << 16;
        // A first number of 0 makes the row speak for the whole group; its last number is then not
        // used.
        if (first == 0) {
            mDicGroupIDProp.Set(static_cast<uint32_t>(group), prop);
            continue;
        }
        // With group 5, first 3 and last 4, the ids are 327683 and 327684. A last of 0 means the
        // first number alone, and a last below the first defines nothing. The 32-bit counter lets
        // the loop end after 65535, where a 16-bit one would wrap.
        for (uint32_t number = first; number <= (last == 0 ? first : last); ++number)
            mDicIDProp.Set(groupBits | number, prop);
    }
}

Ref<TaskProp> TaskSetting::GetTaskProp(uint32_t taskId) const {
    const Ref<TaskProp>* own = mDicIDProp.Find(taskId);
    // A number's own definition wins over its group's, whichever row came first.
    return own ? *own : mDicGroupIDProp.GetOr(taskId >> 16);
}
