#pragma once

#include <string>

#include "base/Dictionary.h"
#include "base/Object.h"
#include "tasks/TaskData.h"
#include "tasks/daily/DailyTaskRecords.h"

/// Writes one daily task into the task definitions, so that it is held and played as any other task, and draws its
/// steps for the day from the task values that the server sets.
class DailyTaskBase final : public Object {
public:
    DailyTaskBase(std::string name, int32_t taskMainId, int32_t taskSubId, int32_t taskType, int32_t taskGroupId,
                  int32_t taskStepCount, int32_t awardId);

    /// The task, with the drawn stage first and a stage for each entry of its own.
    void ReadTask();
    /// The stages of the entries of their own.
    void ReadSubTask();
    /// The steps that the server draws from.
    void ReadSubTaskStep();

    /// Today's steps, in the order of the task values, for the drawn stage; else the defined sub-task. An unknown
    /// one is logged and has no steps.
    SubTaskData GetRandomSubTaskData(int32_t subTaskId) const;

    std::string mTaskName;
    int32_t mTaskMainId = 0;
    int32_t mTaskSubId = 0;
    int32_t mTaskType = 0;
    int32_t mTaskGroupId = 0;
    int32_t mTaskStepCount = 0;
    int32_t mAwardId = 0;
    /// By entry id.
    Dictionary<int32_t, TaskStep> taskId2Step;

    /// The number of the first task value that names a drawn step.
    static constexpr int32_t kFirstStepNumber = 10;

private:
    /// The targets of an entry, in order; a target that cannot be made is logged and left out.
    TaskStep MakeStep(const TaskGroup& entry) const;
    /// The display name of the entry's first target.
    std::string FirstTargetName(const TaskGroup& entry) const;
};
