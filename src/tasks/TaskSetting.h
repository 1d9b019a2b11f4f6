#pragma once

#include "base/Bytes.h"
#include "base/Dictionary.h"

/// What "task_def" says of a task value, or of a whole group.
struct TaskProp final : Object {
    static constexpr uint32_t kServerSyncs = 1;
    static constexpr uint32_t kClientWrites = 2;

    uint32_t mFlag = 0;
    int32_t mDefFlag = 0;
};

/// The definitions of the task values.
class TaskSetting final : public Object {
public:
    /// Runs on the table thread.
    void LoadTaskDef(ByteView bytes);

    /// That of the id itself, or else that of its group, if any.
    Ref<TaskProp> GetTaskProp(uint32_t taskId) const;

private:
    Dictionary<uint32_t, Ref<TaskProp>> mDicIDProp;
    Dictionary<uint32_t, Ref<TaskProp>> mDicGroupIDProp;
};
