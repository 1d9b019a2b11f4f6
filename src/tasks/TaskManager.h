#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/Dictionary.h"
#include "base/List.h"
#include "base/Log.h"
#include "core/Messenger.h"
#include "core/managers/ManagerBasic.h"
#include "core/values/ItemIndex.h"
#include "data/TableHandler.h"
#include "proto/PlayerEnums.h"
#include "tasks/Task.h"
#include "tasks/TaskData.h"
#include "tasks/TaskModelDisplay.h"
#include "tasks/TaskSetting.h"

class LuaEnv;
class TaskTarget;

/// The task definitions, and the tasks that the own player holds. The server owns all progress: it names the stage
/// of each held task and the group of task values in which that task's progress lies.
class REFLECTED TaskManager final : public Manager<TaskManager> {
public:
    /// The values of the attribute "TaskType".
    enum class TASK_TYPE : int32_t {
        emNone,
        emMain,
        emBranch,
        emAct,
        emFamily,
        emDaily,
        emRand,
        emHoliday,
        emPVP,
        emWuhuigu,
        emTeam,
        emTime,
        emFenjin,
        emFamilyDaily,
        emJob,
        emQiYun,
        emCiTan,
        emKanqi,
        emYangZhu,
        emDiGuo,
        emWoXin,
        emZhouChang,
        emYaBiao,
        emCarBurning,
        emTaoFaLing,
        emSingleYaBao,
        emXXXXX,
        emListenAnchor,
        emNewDaily,
        emNewFamilyDaily,
        emPrepareEmperorWar,
        emEmperorCollect,
    };
    enum class TASK_TAG_TYPE : int32_t { emNone, emPlot, emDaily, emFamily, emCountry, emOnHook };
    using TASK_SUBPROTOCOL = ::TASK_SUBPROTOCOL;

    /// The save groups of held tasks.
    static constexpr int32_t TaskGroupMin = 1001;
    static constexpr int32_t TaskGroupMax = 1020;
    /// Under a task's id: the refer of its last finished stage.
    static constexpr int32_t kFinishedReferGroup = 1000;
    /// Numbers 1 to 20: the tracked tasks.
    static constexpr int32_t kTrackGroup = 2062;
    static constexpr int32_t MAX_TRACK_TASK = 20;
    static constexpr std::string_view TaskAssetPath = "assets/buildres/task_publish/task/{0:x16}.xml";
    static constexpr std::string_view SubTaskAssetPath = "assets/buildres/task_publish/sub/{0:x16}.xml";
    static constexpr int32_t kMostTasks = 599;
    static constexpr int32_t kMostSubTasks = 699;

    Ref<TaskSetting> taskSetting = New<TaskSetting>();
    /// Filled once, by the task files and the daily tables, and never cleared.
    Dictionary<int32_t, TaskData> dicTaskDatas;
    Dictionary<int32_t, ReferData> dicReferDatas;
    Dictionary<int32_t, SubTaskData> dicSubTaskDatas;
    /// Set by the scripts while a task waits for an item to be chosen.
    ItemIndex itemIndexTask;
    /// Counts down the order of finished tasks in the task list.
    int32_t nTaskOrder2 = kHighestOrder2;

    bool InitMgr() override;
    void UnInitMgr() override;
    void OnLogout() override { Clear(); }
    void OnSwitchServer() override { Clear(); }
    void OnDisconect() { Clear(); }
    /// Forgets the held and tracked tasks, without closing their targets.
    void Clear();

    /// For "task_def".
    NOT_REFLECTED void OnLoadConfig(std::string_view, ByteView data) { taskSetting->LoadTaskDef(data); }
    /// The model pop-ups of steps (TaskModelDisplay.cpp), by refer id above the step's 8 bits.
    Dictionary<int32_t, Ref<TaskModelDisplayOnUIData>> mTaskModelDatas;
    /// For "task_modeldisplay".
    NOT_REFLECTED void LoadTaskModelDisplaySetting(std::string_view config, ByteView bytes);
    /// Shows the pop-up of the step, once ever.
    void DoTaskModel(int32_t refreId, int32_t step);
    /// Shows the first pop-up, unless the window is open.
    void DoTaskModelFirst();

    /// The definitions: the task files by their lowercase asset paths.
    NOT_REFLECTED void LoadTaskConfig(const TableSet& taskDic);
    NOT_REFLECTED bool LoadTask(int32_t taskId, const TableSet& taskDic);
    NOT_REFLECTED bool LoadSubTask(int32_t subTaskId, const TableSet& taskDic);
    /// Also stores the file's refers.
    TaskData ParseTaskData(int32_t taskId, std::string_view content);
    SubTaskData ParseSubTaskData(int32_t subTaskId, std::string_view content);
    static TaskDesc ParseRefSubDesc(std::string_view text);
    /// In the scripts' environment.
    static List<TaskAward> ParseTaskAward(std::string_view text);

    int32_t GetTaskTypeByLua(int32_t taskId) const;
    TASK_TYPE GetTaskType(int32_t taskId) const { return static_cast<TASK_TYPE>(GetTaskTypeByLua(taskId)); }
    int32_t GetTaskTagTypeByLua(int32_t taskId) const;
    TASK_TAG_TYPE GetTaskTagType(int32_t taskId) const {
        return static_cast<TASK_TAG_TYPE>(GetTaskTagTypeByLua(taskId));
    }
    std::string GetTaskTypeName(int32_t taskId) const;
    std::string GetTaskTypeIcon(int32_t taskId) const;
    std::string GetTaskColor(int32_t taskId) const;
    std::string GetManSubName(int32_t referId) const;
    std::string GetManSubDesc(int32_t referId) const;
    std::string GetManSubAwardDesc(int32_t referId) const;
    List<TaskAward> GetTaskFixAward(int32_t referId) const;

    const Dictionary<int32_t, Ref<Task>>& GetPlayerTasks() const { return dicPlayerTasks; }
    Ref<Task> GetTask(int32_t taskId) const { return dicPlayerTasks.GetOr(taskId); }
    Ref<Task> NewTask(int32_t referId);
    /// None for a task that is not held.
    const List<Ref<TaskTarget>>* GetCurTarget(int32_t taskId) const;
    bool CkeckTaskTarGetId(int32_t taskId, int32_t targetId) const;
    /// Over the current targets of the tracked tasks, in the tracked order.
    NOT_REFLECTED void ForeachTarget(const std::function<void(const Ref<TaskTarget>&)>& action) const;

    /// The server's notices. The low 16 bits of a refresh's `param` are the task's save group, 0 when it is over.
    void OnRefresh(int32_t taskId, int32_t referId, int32_t param);
    void OnAccept(int32_t taskId, int32_t referId, int32_t tempId);
    void OnAward(int32_t taskId, int32_t referId, int32_t tempId);

    void OnTaskTrack(int32_t taskId);
    bool AddTracedTask(int32_t taskId);
    bool RemoveTracedTask(int32_t taskId);
    bool IsBeTracked(int32_t taskId) const { return lstTrackTask.Contains(taskId); }
    const List<int32_t>& GetPlayerTaskTracks() const { return lstTrackTask; }
    void OnRefreshTask(int32_t taskId, int32_t referId, int32_t param);

    /// 1 when a held task ends a step or a stage at the NPC, 2 when it has an earlier step there or offers a new
    /// task, else 0; `taskId` names that task.
    int32_t CheckTaskOnNpc(int32_t npcTempId, int32_t& taskId) const;
    bool CanAcceptTask(int32_t npcTempId, int32_t& taskId) const;
    bool CheckExclusiveDialogOnNpc(int32_t npcTempId) const;
    int32_t GetFinishedRefer(int32_t taskId) const;
    int32_t GetFinishedIdx(int32_t taskId) const;

    /// A dialog script asked for the items that a task wants.
    void OnTaskGiveItem(int32_t nTaskId);
    NOT_REFLECTED void OnTaskPropSel(const List<uint32_t>& itemIds);
    void OnUIClose(const std::string& uiName);
    /// A window of function `funcId` opened or closed.
    void SetCompleteTarget(int32_t funcId);

    int32_t GetCurMainTaskId() const;
    float GetTaskProgress(int32_t taskId) const;
    float GetCurMainTaskProgress() const;
    /// The sort numbers of a finished task's row of the task list; `taskItem` is the row's name.
    bool IsCompletedTask(const Ref<Task>& curTask, std::string_view taskItem, int32_t& order, int32_t& order2);
    std::string GetMapName(int32_t mapId) const;

    /// The body of record 197: a sub-protocol, and its message.
    NOT_REFLECTED void ProtoProcess(ByteView body) override;
    NOT_REFLECTED bool ReciveTaskGroup(ByteView message);

    /// `accept` 1 accepts, 0 declines.
    static void SendAccpet(int32_t taskId, int32_t subTaskId, int32_t accept);
    /// `selIndx` 0 takes the award, -1 gives it up.
    static void SendAward(int32_t taskId, int32_t subTaskId, int32_t selIndx);
    static void SendGeneralAward(int32_t selectIdx);
    /// `nDark` 1 once the screen is dark, 0 once it is light.
    static void SendEnvCallBack(int32_t pro, int32_t nDark);
    static void SendAskAward(int32_t taskId, int32_t subTaskId);
    static void SendSelect(int32_t taskId, int32_t subTaskId);

private:
    static constexpr int32_t kHighestOrder2 = 99999;
    static constexpr int32_t kLowestOrder2 = 99991;

    void OnStageChoice(ByteView message);

    Dictionary<int32_t, Ref<Task>> dicPlayerTasks;
    List<int32_t> lstTrackTask;
    Subscriptions mSubscriptions;
};
