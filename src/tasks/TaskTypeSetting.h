#pragma once

#include <string>

#include "base/Dictionary.h"
#include "base/Marks.h"
#include "core/Singleton.h"
#include "data/TableHandler.h"

/// A row of "task_type".
struct REFLECTED TaskTypeTemplate {
    int32_t nTypeID = 0;
    int32_t nTagType = 0;
    std::string szTag;
    std::string szComment;
    std::string szTypeName;
    /// The tracker sorts the type's tasks by it.
    int32_t nOrder = 100;
    /// Eight hexadecimal digits.
    std::string colorStr = "FFFFFFFF";
    std::string szTagIcon;
    /// Whether the tracker shows the finish title once the last step is reached.
    bool bShowFinish = false;
};

/// Where the tracker sorts a teaching task.
struct REFLECTED TeachTaskInfo {
    int32_t nId = 0;
    int32_t nSort = 0;
};

/// The task types, and the order of the teaching tasks.
class REFLECTED TaskTypeSetting final : public Singleton<TaskTypeSetting> {
public:
    NOT_REFLECTED void LoadTaskType(std::string_view config, ByteView bytes);
    NOT_REFLECTED void LoadTeachTaskInfo(ByteView bytes);

    /// None without a row.
    const TaskTypeTemplate* Get(int32_t typeID) const { return type2Template.Find(typeID); }
    const TeachTaskInfo* GetTeachTaskInfo(int32_t taskId) const { return mTeachTaskInfo.Find(taskId); }

    Dictionary<int32_t, TaskTypeTemplate> type2Template;
    Dictionary<int32_t, TeachTaskInfo> mTeachTaskInfo;
};
