#pragma once

#include <optional>
#include <string>

#include "base/Dictionary.h"
#include "base/List.h"
#include "base/Marks.h"
#include "base/Ref.h"
#include "tasks/TaskAward.h"

class TaskTarget;

/// A stage's description, split at its step markers.
struct REFLECTED TaskDesc {
    std::string mainDesc;
    /// One text for each step; none when the description has no marker.
    std::optional<List<std::string>> lstStepsDesc;
};

/// A task, as its file or the daily tables define it.
struct REFLECTED TaskData {
    int32_t id = 0;
    std::string name;
    std::string desc;
    /// 0 for a task of a file; the daily award for a daily task.
    int32_t awardID = 0;
    /// "TaskType" and "AutoTrack" among them.
    Dictionary<std::string, std::string> attributes;
    /// Position (from 1, in file order) to refer id.
    Dictionary<int32_t, int32_t> referIds;
};

/// One stage of a task: the sub-task played in it, who gives it and who takes it back.
struct REFLECTED ReferData {
    int32_t referId = 0;
    /// Its position in the task's `referIds`.
    int32_t referIdx = 0;
    int32_t taskId = 0;
    int32_t subTaskId = 0;
    /// NPC templates; 0 for none.
    int32_t acceptNpcId = 0;
    int32_t replyNpcId = 0;
    std::string replyDesc;
    /// A link naming the reply NPC's position, from which its map is found.
    std::string replyDynamicDesc;
    std::string name;
    TaskDesc taskDesc;
    List<TaskAward> fixAward;
};

/// The targets of one step. They are made once, with the definitions, and shared by every task that plays them.
struct REFLECTED TaskStep {
    std::string stepName;
    List<Ref<TaskTarget>> lstTargets;
};

/// The steps that a stage plays.
struct REFLECTED SubTaskData {
    int32_t id = 0;
    std::string name;
    std::string desc;
    /// Shown when the stage is handed in.
    std::string prizeDesc;
    /// Step n is entry n - 1.
    List<TaskStep> lstSteps;
};
