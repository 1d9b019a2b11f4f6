#pragma once

#include <string>

#include "base/Dictionary.h"
#include "base/List.h"
#include "base/Marks.h"
#include "tasks/TaskData.h"

class TaskTarget;

/// A task that the own player holds: the stage that the server named, and the step that its save group names.
class REFLECTED Task final : public Object {
public:
    /// The numbers of the save group; the current step's targets use those from 5 on.
    static constexpr int32_t SaveIdTaskID = 1;
    static constexpr int32_t SaveIdRefID = 2;
    static constexpr int32_t SaveIdCurStep = 3;
    static constexpr int32_t SaveIdAccepDate = 4;
    static constexpr int32_t kFirstTargetSlot = 5;

    Task(int32_t taskId, int32_t subTaskId, int32_t referId, TaskData taskData, SubTaskData subTaskData,
         ReferData referData);

    int32_t taskId;
    int32_t subTaskId;
    int32_t referId;
    TaskData taskData;
    SubTaskData subTaskData;
    ReferData referData;
    /// From 1; -1 when the save group names no step, and the stage waits for its reply NPC; 0 before the first load.
    int32_t curStep = 0;
    List<Ref<TaskTarget>> curTargets;
    /// NPC template to the map on which its entry counts, 0 for every map.
    Dictionary<int32_t, int32_t> npcMenus;
    Dictionary<int32_t, bool> npcExclusiveDialogs;
    int32_t saveGroup = 0;
    int32_t acceptDate = 0;

    void LoadData(int32_t group);
    /// Leaves the current step, and binds and loads the targets of `step`, or starts them without `loading`.
    void SetCurStep(int32_t step, bool loading);
    void CloseCurStep(const std::string& reason);
    /// None when `curStep` names no step.
    const TaskStep* GetCurStep() const;

    void AddNpcMenu(int32_t npcTempId, int32_t mapId) { npcMenus.Set(npcTempId, mapId); }
    void RemoveNpcMenu(int32_t npcTempId) { npcMenus.Remove(npcTempId); }
    void AddExclusiveDialog(int32_t npcTempId) { npcExclusiveDialogs.Set(npcTempId, true); }
    void RemoveExclusiveDialog(int32_t npcTempId) { npcExclusiveDialogs.Remove(npcTempId); }

    /// 1 when the NPC ends the current step or takes the stage back, 2 when it has an earlier step's entry, else 0.
    int32_t CheckTaskOnNpc(int32_t npcTempId) const;
    bool CheckExclusiveDialog(int32_t npcTempId) const;

private:
    bool IsAnyTargetDone() const;
    bool IsReplyNpcHere() const;

    /// The NPCs ask on every tick; a malformed reply link is told of once.
    mutable bool mReplyLinkLogged = false;
};
