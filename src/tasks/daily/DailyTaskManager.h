#pragma once

#include <optional>

#include "base/Dictionary.h"
#include "core/managers/ManagerBasic.h"
#include "core/values/CostData.h"
#include "data/TableHandler.h"
#include "tasks/daily/DailyTaskRecords.h"

class DailyTaskBase;
class Task;
class TaskTarget;
struct SubTaskData;

/// The daily tasks: repeatable tasks whose steps come from tables, and which the server draws anew each day by
/// writing step ids into task values. Also what their awards and the monster hunt give and cost.
class REFLECTED DailyTaskManager final : public Manager<DailyTaskManager> {
public:
    /// By entry id.
    using GroupMap = Dictionary<int32_t, TaskGroup>;
    /// By target id.
    using TargetMap = Dictionary<int32_t, Ref<TaskTargetBase>>;
    /// By award kind.
    using AwardKinds = Dictionary<int32_t, Ref<DailyTaskAward>>;

    /// Makes the task definitions of each daily task, once every table is there.
    void OnConfigLoadFinish() override;

    /// For the daily tables; any other name, "levelgroup" included, is passed over.
    NOT_REFLECTED void OnLoadConfig(std::string_view config, ByteView bytes);

    Ref<DailyTaskData> GetDailyTaskData(int32_t type) const { return mDailyTaskDatas.GetOr(type); }
    NOT_REFLECTED const GroupMap* GetTaskGroup(int32_t type) const { return mTaskId2Group.Find(type); }
    NOT_REFLECTED const TargetMap* GetTaskTarget(int32_t type) const { return mTargetId2Target.Find(type); }
    /// A new target made from the row, or none when the type has no such row or the row names no kind (logged).
    Ref<TaskTarget> GetTaskTarget(int32_t type, int32_t targetId) const;
    /// The class name of the row's kind and its parameters, as a task file would give them. Without a row, both are
    /// empty.
    static void GetTargetParams(const Ref<TaskTargetBase>& row, std::string& targetName, List<std::string>& lstParams);
    /// False, with an empty sub-task, for a type that is no daily task: the definitions then answer. Else today's
    /// steps for the daily's own sub-task, or the sub-task of another id.
    NOT_REFLECTED bool GetRandomSubTaskData(int32_t type, int32_t subTaskId, SubTaskData& subTaskData) const;
    /// -1 when no daily task belongs to the activity.
    int32_t GetAwardIDByActivityID(int32_t activityId) const;

    // ---- Awards and the monster hunt (DailyTaskAwards.cpp), at the own player's level

    Ref<DailyTaskAward> GetDailyTaskAwardByIdAndType(int32_t id, int32_t type) const;
    std::optional<AwardKinds> GetDailyTaskAwardDicById(int32_t id) const;
    /// The items of the award's item kind, or none.
    std::optional<List<CommonMaterialData>> GetFixedTaskAward(int32_t id) const;
    /// The task's fixed awards, and a text of the currencies that its daily award gives, each after `strSep`.
    void GetTaskAwardDatas(const Ref<Task>& task, List<CommonMaterialData>& awards, std::string& desc,
                           std::string_view strSep) const;
    /// What one step gives, as items that stand for experience and currencies.
    void GetTaskStepAwardByAwardId(int32_t awardID, List<CommonMaterialData>& awards) const;
    List<CommonMaterialData> GetTaskAllFinishAwardByAwardId(int32_t awardID) const;
    /// Amounts by currency, or none when any kind has no row for the level.
    std::optional<Dictionary<int32_t, int64_t>> GetTaskECAwards(int32_t taskId) const;
    std::optional<Dictionary<int32_t, int64_t>> GetTaskECAwardsByType(int32_t type) const;

    Ref<DailyKillMonsterInfo> GetMonsterInfo(int32_t type, int32_t taskId) const;
    /// The row of the level's range, else the type's last row.
    Ref<DailyKillMonsterStepInfo> GetMonsterStepInfo(int32_t type, int32_t level) const;
    /// The last row from whose level on the level lies.
    Ref<DailyKillMonsterDefineInfo> GetMonsterDefineInfo(int32_t type, int32_t level) const;

    List<Ref<DailyKillMonsterInfo>> DailyKillMonstersList;
    Dictionary<int32_t, List<Ref<DailyKillMonsterStepInfo>>> DailyKillMonsterStepList;
    Dictionary<int32_t, List<Ref<DailyKillMonsterDefineInfo>>> DailyKillMonsterDefineList;

private:
    void LoadDailyTasks(ByteView bytes);
    void LoadTaskGroups(ByteView bytes);
    void LoadTaskTargets(ByteView bytes);
    void LoadAwards(ByteView bytes);
    void LoadKillMonsters(ByteView bytes);
    void LoadKillMonsterSteps(ByteView bytes);
    void LoadKillMonsterDefines(ByteView bytes);
    const AwardKinds* AwardsOf(int32_t awardId) const { return mDailyTaskAwards.Find(awardId); }
    std::optional<Dictionary<int32_t, int64_t>> CurrencyAwards(int32_t awardId) const;

    Dictionary<int32_t, Ref<DailyTaskData>> mDailyTaskDatas;
    Dictionary<int32_t, GroupMap> mTaskId2Group;
    Dictionary<int32_t, TargetMap> mTargetId2Target;
    Dictionary<int32_t, Ref<DailyTaskBase>> mTaskBases;
    Dictionary<int32_t, AwardKinds> mDailyTaskAwards;
};
