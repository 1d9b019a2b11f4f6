#pragma once

#include "base/Bytes.h"
#include "base/Dictionary.h"

/// What "task_def" says of a task value, or of a whole group.
struct TaskProp final : Object {
    static constexpr uint32_t kServerSyncs = 1;
    static constexpr uint32_t kClientWrites = 2;

    uint32_t mFlag = 0;
    /// Never set.
    uint32_t mDateSec = 0;
    int32_t mDefFlag = 0;

    bool IsEmpty() const { return mFlag == 0 && mDateSec == 0; }
};

/// A range of full task-value ids, both ends included.
struct TaskID {
    uint32_t mIdFirst = 0;
    uint32_t mIdLast = 0;

    explicit TaskID(uint32_t id) : mIdFirst(id), mIdLast(id) {}
    TaskID(uint32_t first, uint32_t last) : mIdFirst(first), mIdLast(last) {}

    bool operator==(uint32_t id) const { return id >= mIdFirst && id <= mIdLast; }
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
