/*
 * Turns the table rows of one daily task into entries of the shared TaskManager dictionaries, and
 * keeps a pool of steps from which the current draw is answered. Rows come from DailyTaskManager
 * by the task's type: entries marked as single become sub-tasks with a fixed step, the others go
 * into taskId2Step. GetRandomSubTaskData later matches the player's task values against that pool,
 * so ReadSubTaskStep has to run before it. MakeStep and FirstTargetName resolve target ids in the
 * target table of the same type.
 */
#include "tasks/daily/DailyTaskBase.h"

#include "base/Log.h"
#include "tasks/TaskManager.h"
#include "tasks/TaskTarget.h"
#include "tasks/daily/DailyTaskManager.h"
#include "world/player/Player.h"

namespace {

/// The entries of a type in table order, those that are stages of their own or the others.
List<const TaskGroup*> EntriesOf(int32_t type, bool singleTask) {
    // The pointers lead into the manager's own map, so they hold only while that map is unchanged.
    // A type without entries gives an empty list, and the loops over it do nothing.
    List<const TaskGroup*> entries;
    if (const DailyTaskManager::GroupMap* groups = DailyTaskManager::Instance().GetTaskGroup(type))
        for (const auto& [id, entry] : *groups)
            if (entry.bSingleTask == singleTask) entries.Add(&entry);
    return entries;
}

ReferData MakeRefer(int32_t referId, int32_t position, int32_t taskId, std::string name, TaskDesc desc) {
    ReferData refer;
    refer.referId = referId;
    refer.referIdx = position;
    refer.taskId = taskId;
    // A stage and its sub-task share one id, so the stage leads straight to the sub-task that
    // ReadSubTask stores under the entry's id.
    refer.subTaskId = referId;
    refer.name = std::move(name);
    refer.taskDesc = std::move(desc);
    return refer;
}

}  // namespace

DailyTaskBase::DailyTaskBase(std::string name, int32_t taskMainId, int32_t taskSubId, int32_t taskType,
                             int32_t taskGroupId, int32_t taskStepCount, int32_t awardId)
    : mTaskName(std::move(name)),
      mTaskMainId(taskMainId),
      mTaskSubId(taskSubId),
      mTaskType(taskType),
      mTaskGroupId(taskGroupId),
      mTaskStepCount(taskStepCount),
      mAwardId(awardId) {}

void DailyTaskBase::ReadTask() {
    TaskManager& tasks = TaskManager::Instance();
    TaskData task;
    task.id = mTaskMainId;
    task.name = mTaskName;
    task.awardID = mAwardId;
    task.attributes = {
        {"Order", "linear"},  {"Repeat", "true"}, {"Context", ""}, {"Share", "false"}, {"TaskType", ToText(mTaskType)},
        {"AutoTrack", "true"}};

    task.referIds.Set(1, mTaskSubId);
    tasks.dicReferDatas.Set(mTaskSubId,
                            MakeRefer(mTaskSubId, 1, mTaskMainId, mTaskName, TaskManager::ParseRefSubDesc("")));
    for (const TaskGroup* entry : EntriesOf(mTaskType, true)) {
        // Taken before the insertion, the count gives the next free position: with the drawn stage
        // at 1, two single entries land at 2 and 3. The refer data must carry the same number.
        const int32_t position = task.referIds.Count() + 1;
        task.referIds.Set(position, entry->nTaskId);
        tasks.dicReferDatas.Set(entry->nTaskId,
                                MakeRefer(entry->nTaskId, position, mTaskMainId, FirstTargetName(*entry),
                                          TaskManager::ParseRefSubDesc(entry->szDesc)));
    }
    if (!tasks.dicTaskDatas.TryAdd(mTaskMainId, std::move(task)))
        Log::Error("The daily task {0} has the id of task {1}, which is kept", mTaskName, mTaskMainId);
}

void DailyTaskBase::ReadSubTask() {
    TaskManager& tasks = TaskManager::Instance();
    for (const TaskGroup* entry : EntriesOf(mTaskType, true)) {
        SubTaskData subTask;
        subTask.id = entry->nTaskId;
        subTask.name = FirstTargetName(*entry);
        subTask.desc = entry->szDesc;
        // The sub-task gets exactly one step, which holds all targets of the entry that could be
        // made.
        subTask.lstSteps.Add(MakeStep(*entry));
        if (!tasks.dicSubTaskDatas.TryAdd(entry->nTaskId, std::move(subTask)))
            Log::Error("The daily task {0} has the id of sub-task {1}, which is kept", mTaskName, entry->nTaskId);
    }
}

void DailyTaskBase::ReadSubTaskStep() {
    for (const TaskGroup* entry : EntriesOf(mTaskType, false)) taskId2Step.Set(entry->nTaskId, MakeStep(*entry));
}

SubTaskData DailyTaskBase::GetRandomSubTaskData(int32_t subTaskId) const {
    if (subTaskId != mTaskSubId) {
        if (const SubTaskData* defined = TaskManager::Instance().dicSubTaskDatas.Find(subTaskId)) return *defined;
        Log::Error("Unkown SubTaskId: {0}", subTaskId);
        return {};
    }
    SubTaskData drawn;
    drawn.id = subTaskId;
    // With a step count of 3 this reads the task values 10, 11 and 12 of the group. A value that
    // matches no entry id in the pool adds nothing, so the result can have fewer steps than the
    // count.
    for (int32_t number = kFirstStepNumber; number < kFirstStepNumber + mTaskStepCount; ++number)
        if (const TaskStep* step = taskId2Step.Find(Player::me()->GetTaskValue(mTaskGroupId, number)))
            drawn.lstSteps.Add(*step);
    return drawn;
}

std::string DailyTaskBase::FirstTargetName(const TaskGroup& entry) const {
    const DailyTaskManager::TargetMap* targets = DailyTaskManager::Instance().GetTaskTarget(mTaskType);
    // First needs at least one target id; LoadTaskGroups ensures that by dropping entries without
    // targets. A missing table or row ends in an empty name.
    const Ref<TaskTargetBase> first = targets ? targets->GetOr(entry.targets.First()) : nullptr;
    return first ? first->szName : std::string();
}

TaskStep DailyTaskBase::MakeStep(const TaskGroup& entry) const {
    TaskStep step;
    step.stepName = FirstTargetName(entry);
    const DailyTaskManager::TargetMap* targets = DailyTaskManager::Instance().GetTaskTarget(mTaskType);
    for (const int32_t targetId : entry.targets) {
        const Ref<TaskTargetBase> row = targets ? targets->GetOr(targetId) : nullptr;
        if (!row) {
            Log::Error("The daily task {0} has no target {1} for entry {2}", mTaskName, targetId, entry.nTaskId);
            continue;
        }
        std::string className;
        List<std::string> parameters;
        DailyTaskManager::GetTargetParams(row, className, parameters);
        const Ref<TaskTarget> target = TaskTarget::Create(className);
        if (!target) {
            Log::Info("Init DailyTask Error: not found target {0}", className);
            continue;
        }
        // A target joins the step only after its InitTarget went through, so one bad row costs its
        // own target and not the whole step.
        if (Guarded(Format("The target {0} of daily entry {1}", targetId, entry.nTaskId),
                    [&] { target->InitTarget(parameters); }))
            step.lstTargets.Add(target);
    }
    return step;
}
