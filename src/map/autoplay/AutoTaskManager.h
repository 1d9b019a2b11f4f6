#pragma once

#include "base/Delegate.h"
#include "base/List.h"
#include "core/managers/ManagerBasic.h"
#include "map/autoplay/AutoTaskInfo.h"

class RunningRoutine;
class Routine;
class UIInfo;
class UITaskItem;

/// Plays a task for the player: while the player is idle it follows the trace link of the chosen task again and again,
/// which walks, talks, fights or gathers. It pauses for dialogs, cut scenes, listed windows and the other automatic
/// play, and on dungeon maps hands over to the dungeon's own automatic task, which asks the scripts for its next goal.
class REFLECTED AutoTaskManager final : public Manager<AutoTaskManager> {
public:
    /// Installed by the task tracker: clicks its first task of that type, and says whether there was one.
    NOT_REFLECTED static inline Delegate<bool(int32_t)> StartTaskByTaskType;
    /// No click and no dungeon request before this engine time.
    static inline float nextForceDirtyTime = 0;

    bool autoTask = false;
    bool dngAutoTask = false;
    /// Set by the task tracker while it asks the player something.
    bool isStopTask = false;

    bool InitMgr() override;
    void UnInitMgr() override;
    void OnLogout() override { StopTask(true); }
    void LogicUpdate() override;

    /// Refused while following the captain, and for the task that already runs unless `resume`.
    void StartTask(const AutoTaskInfo& info, bool resume);
    /// Has the tracker click its first task of the type.
    bool StartTask(int32_t taskType);
    /// On a dungeon map only `all` stops it.
    void StopTask(bool all);
    /// The task waiting to take over, else the current one.
    const AutoTaskInfo& GetAutoTaskInfo() const { return autoTaskInfoNext.IsEmpty() ? autoTaskInfo : autoTaskInfoNext; }

    /// For an entry of the tracker that was built again while the automatic task runs.
    void StartTaskLate(const Ref<UITaskItem>& taskitem, bool isNewTask);
    void StopTaskLate();

    /// The argument is not used.
    bool StartDngTask(const List<std::string>& val = {});
    void StopDngTask(bool broadCastMsg);
    void StopDngTaskForSeconds(float fSecond);

    /// Follows the link once. False, and the automatic task stopped, when it cannot be followed.
    bool OnDoTask(const AutoTaskInfo& info);

    /// The windows that pause the automatic task, separated by '|'.
    void LoadCheckUIConfig(std::string_view uiNameStr);
    bool CheckPauseTaskUI();
    void CloseAllAuto();
    void RestoreAutoTask();
    void StopTaskForSeconds(float /*seconds*/) {}
    void StopAutoMainTask(int32_t /*taskId*/) {}
    void OnTaskChange(int32_t taskId, int32_t referId, int32_t param);
    /// Told by the dialog that the player took a stage offered: with the task followed handed in, its next stage is on
    /// its way, and is waited for rather than taken for the end of the chain.
    void AwaitOfferedStage();

private:
    /// `onTick` for the logic tick's, rather than a task notice's.
    void UpdateTask(bool onTick);
    /// Waits out dialogs, cut scenes, pausing windows and the player's own doings.
    bool IsReadyToClick();
    /// The stop, without what it stops besides.
    void EndTask();
    void UpdateDngTask();
    bool MustWait() const;
    Routine LateClick(Ref<UITaskItem> taskitem, bool isNewTask);
    void Promote();

    List<std::string> uiNameArray;
    /// Fetched on first use.
    std::optional<List<Ref<UIInfo>>> uiInfoArray;
    Ref<RunningRoutine> mLateClick;
    AutoTaskInfo autoTaskInfo;
    AutoTaskInfo autoTaskInfoNext;
    float mStopDngTaskTime = 0;
    float mStopTaskTime = 0;
    /// A stage taken from an offer, not yet come.
    bool mStageAwaited = false;
};
