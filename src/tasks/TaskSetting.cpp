#include "tasks/TaskSetting.h"

#include "base/Numbers.h"
#include "data/TabFileEx.h"

void TaskSetting::LoadTaskDef(ByteView bytes) {
    const TabFileEx table(bytes);
    for (const TabRow& row : table.Rows(3)) {
        const Ref<TaskProp> prop = New<TaskProp>();
        if (row.Int("CLIENT_FLAG") == 1) prop->mFlag |= TaskProp::kClientWrites;
        if (row.Int("SYNC_FLAG") == 1) prop->mFlag |= TaskProp::kServerSyncs;
        prop->mDefFlag = 1;

        const uint32_t group = row.Int("TASK_GROUP");
        const uint32_t first = CheckedCast<uint16_t>(row.Int("TASK_ID_FIRST"));
        const uint32_t last = CheckedCast<uint16_t>(row.Int("TASK_ID_LAST"));
        if (first == 0) {
            mDicGroupIDProp.Set(group, prop);
            continue;
        }
        for (uint32_t number = first; number <= (last == 0 ? first : last); ++number)
            mDicIDProp.Set(group << 16 | number, prop);
    }
}

Ref<TaskProp> TaskSetting::GetTaskProp(uint32_t taskId) const {
    const Ref<TaskProp>* own = mDicIDProp.Find(taskId);
    return own ? *own : mDicGroupIDProp.GetOr(taskId >> 16);
}
