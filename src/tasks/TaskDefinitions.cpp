// The task definitions: reading the task files, and what other features look up in them.

#include <charconv>

#include "base/Format.h"
#include "base/Numbers.h"
#include "lua/LuaEnv.h"
#include "lua/LuaScriptMgr.h"
#include "tasks/AwardLiterals.h"
#include "tasks/TaskFiles.h"
#include "tasks/TaskManager.h"
#include "tasks/TaskTarget.h"
#include "tasks/TaskTypeSetting.h"

namespace {

constexpr std::string_view kUnknown = "G_UNKNOWN";
constexpr std::string_view kWhite = "FFFFFFFF";
constexpr std::string_view kTaskType = "TaskType";

constexpr std::string_view kIdPlace = "{0:x16}";

/// As `Format(pattern, id)` with the id in sixteen lowercase hexadecimal digits, which it is for every file. The
/// path is written into one text kept for all the files of a load.
std::string_view PathOf(std::string_view pattern, int32_t id) {
    constexpr int32_t kDigits = 16;
    thread_local std::string path;
    const size_t place = pattern.find(kIdPlace);
    path.assign(pattern.substr(0, place));
    char digits[kDigits];
    std::ranges::fill(digits, '0');
    char hex[kDigits];
    const auto [end, problem] = std::to_chars(std::begin(hex), std::end(hex), static_cast<uint64_t>(id), kDigits);
    std::copy(std::begin(hex), end, std::end(digits) - (end - std::begin(hex)));
    path.append(digits, kDigits);
    path.append(pattern.substr(place + kIdPlace.size()));
    return path;
}

/// A file that cannot be read is logged and left out; the next one is still read.
template <class Read>
void ReadFile(std::string_view kind, int32_t id, const Read& read) {
    try {
        read();
    } catch (const Error& error) {
        Log::Error("The {0} {1} is left out: {2}", kind, id, error.what());
    }
}

/// The interpreter that award texts run in: the scripts' own once they have started, one of its own before that,
/// which sees no script.
Ref<LuaEnv> AwardEnv() {
    [[clang::no_destroy]] static Ref<LuaEnv> ownEnv;
    if (Ref<LuaEnv> env = LuaScriptMgr::GloablLuaEnv()) return env;
    return ownEnv ? ownEnv : (ownEnv = New<LuaEnv>());
}

/// The awards of a text, written over those that `awards` held.
void ReadAwards(std::string_view text, List<TaskAward>& awards) {
    if (text.empty()) return awards.Clear();
    if (!ReadAwardLiterals(text, awards)) awards = TaskAward::Evaluate(text, *AwardEnv());
}

/// A grid that names no kind makes nothing; one whose parameters its kind cannot read is logged and left out.
Ref<TaskTarget> MakeTarget(int32_t subTaskId, const TaskFiles::Grid& grid) {
    const Ref<TaskTarget> target = TaskTarget::Create(grid.className);
    if (!target) return nullptr;
    try {
        target->InitTarget(grid.parameters);
        return target;
    } catch (const Error& error) {
        Log::Error("Sub-task {0}: a target {1} is left out: {2}", subTaskId, grid.className, error.what());
        return nullptr;
    }
}

/// Writes a task file into a task record and the refers into the manager's store, over what an earlier load left.
class StoredTask final : public TaskFiles::TaskRecords {
public:
    /// Into the store of tasks, or, with none, into a record of its own.
    StoredTask(int32_t taskId, Dictionary<int32_t, TaskData>* tasks, Dictionary<int32_t, ReferData>& refers)
        : mTaskId(taskId), mTasks(tasks), mRefers(refers) {}

    TaskData& Task() override { return mTasks ? mTasks->GetOrAdd(mTaskId) : mOwn; }
    ReferData& Refer(int32_t referId, std::string_view awardText) override {
        ReferData& refer = mRefers.GetOrAdd(referId);
        ReadAwards(awardText, refer.fixAward);
        return refer;
    }
    TaskData& Own() { return mOwn; }

private:
    int32_t mTaskId;
    Dictionary<int32_t, TaskData>* mTasks;
    Dictionary<int32_t, ReferData>& mRefers;
    TaskData mOwn;
};

/// The same for a sub-task, whose targets are made as their grids are read.
class StoredSubTask final : public TaskFiles::SubTaskRecords {
public:
    StoredSubTask(int32_t subTaskId, Dictionary<int32_t, SubTaskData>* subTasks)
        : mSubTaskId(subTaskId), mSubTasks(subTasks) {}

    SubTaskData& SubTask() override { return mSubTasks ? mSubTasks->GetOrAdd(mSubTaskId) : mOwn; }
    void Target(SubTaskData& subTask, int32_t step, const TaskFiles::Grid& grid) override {
        if (const Ref<TaskTarget> target = MakeTarget(mSubTaskId, grid)) subTask.lstSteps[step].lstTargets.Add(target);
    }
    SubTaskData& Own() { return mOwn; }

private:
    int32_t mSubTaskId;
    Dictionary<int32_t, SubTaskData>* mSubTasks;
    SubTaskData mOwn;
};

void CheckTaskType(int32_t taskId, const TaskData& task) {
    if (!task.attributes.ContainsKey(kTaskType)) Log::Error("Task {0} has no TaskType", taskId);
}

}  // namespace

void TaskManager::LoadTaskConfig(const TableSet& taskDic) {
    int32_t tasks = 0;
    int32_t subTasks = 0;
    for (int32_t id = 1; id <= kMostTasks; ++id) tasks += LoadTask(id, taskDic) ? 1 : 0;
    for (int32_t id = 1; id <= kMostSubTasks; ++id) subTasks += LoadSubTask(id, taskDic) ? 1 : 0;
    Log::Info("Task System Inited! {0} task(s) and {1} subtask(s) loaded!", tasks, subTasks);
}

// The stores are written in place: a record that an earlier load left keeps its storage.
bool TaskManager::LoadTask(int32_t taskId, const TableSet& taskDic) {
    const Bytes* content = taskDic.Find(PathOf(TaskAssetPath, taskId));
    if (!content) return false;
    ReadFile("task", taskId, [&] {
        StoredTask records(taskId, &dicTaskDatas, dicReferDatas);
        TaskFiles::ReadTask(taskId, AsText(*content), records);
        CheckTaskType(taskId, dicTaskDatas[taskId]);
    });
    return true;
}

bool TaskManager::LoadSubTask(int32_t subTaskId, const TableSet& taskDic) {
    const Bytes* content = taskDic.Find(PathOf(SubTaskAssetPath, subTaskId));
    if (!content) return false;
    ReadFile("sub-task", subTaskId, [&] {
        StoredSubTask records(subTaskId, &dicSubTaskDatas);
        TaskFiles::ReadSubTask(subTaskId, AsText(*content), records);
    });
    return true;
}

TaskData TaskManager::ParseTaskData(int32_t taskId, std::string_view content) {
    StoredTask records(taskId, nullptr, dicReferDatas);
    TaskFiles::ReadTask(taskId, content, records);
    CheckTaskType(taskId, records.Own());
    return std::move(records.Own());
}

SubTaskData TaskManager::ParseSubTaskData(int32_t subTaskId, std::string_view content) {
    StoredSubTask records(subTaskId, nullptr);
    TaskFiles::ReadSubTask(subTaskId, content, records);
    return std::move(records.Own());
}

TaskDesc TaskManager::ParseRefSubDesc(std::string_view text) { return TaskFiles::SplitStepDescs(text); }

List<TaskAward> TaskManager::ParseTaskAward(std::string_view text) {
    List<TaskAward> awards;
    ReadAwards(text, awards);
    return awards;
}

int32_t TaskManager::GetTaskTypeByLua(int32_t taskId) const {
    const TaskData* task = dicTaskDatas.Find(taskId);
    const std::string* type = task ? task->attributes.Find(std::string(kTaskType)) : nullptr;
    return type ? TryParse<int32_t>(*type).value_or(0) : 0;
}

int32_t TaskManager::GetTaskTagTypeByLua(int32_t taskId) const {
    const TaskTypeTemplate* type = TaskTypeSetting::Instance().Get(GetTaskTypeByLua(taskId));
    return type ? type->nTagType : 0;
}

std::string TaskManager::GetTaskTypeName(int32_t taskId) const {
    const TaskTypeTemplate* type = TaskTypeSetting::Instance().Get(GetTaskTypeByLua(taskId));
    return type ? type->szTag : std::string(kUnknown);
}

std::string TaskManager::GetTaskTypeIcon(int32_t taskId) const {
    const TaskTypeTemplate* type = TaskTypeSetting::Instance().Get(GetTaskTypeByLua(taskId));
    return type ? type->szTagIcon : std::string();
}

std::string TaskManager::GetTaskColor(int32_t taskId) const {
    const TaskTypeTemplate* type = TaskTypeSetting::Instance().Get(GetTaskTypeByLua(taskId));
    return type ? type->colorStr : std::string(kWhite);
}

std::string TaskManager::GetManSubName(int32_t referId) const {
    const ReferData* refer = dicReferDatas.Find(referId);
    return refer ? refer->name : std::string(kUnknown);
}

std::string TaskManager::GetManSubDesc(int32_t referId) const {
    const ReferData* refer = dicReferDatas.Find(referId);
    return refer ? refer->taskDesc.mainDesc : std::string(kUnknown);
}

std::string TaskManager::GetManSubAwardDesc(int32_t referId) const {
    const ReferData* refer = dicReferDatas.Find(referId);
    const SubTaskData* subTask = refer ? dicSubTaskDatas.Find(refer->subTaskId) : nullptr;
    return subTask ? subTask->prizeDesc : std::string(kUnknown);
}

List<TaskAward> TaskManager::GetTaskFixAward(int32_t referId) const {
    const ReferData* refer = dicReferDatas.Find(referId);
    return refer ? refer->fixAward : List<TaskAward>();
}
