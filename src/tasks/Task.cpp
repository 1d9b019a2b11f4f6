/*
 * Moves a task through its steps: closes the targets of the old step, starts or loads those of the
 * new one, and tells whether an NPC matters to the task now. Steps count from 1; SetCurStep turns
 * a number without a step into -1, the state in which CheckTaskOnNpc looks for the reply NPC.
 */
#include "tasks/Task.h"

#include "base/Log.h"
#include "core/Messenger.h"
#include "map/LevelManager.h"
#include "map/links/LinkManager.h"
#include "map/links/NpcPosLink.h"
#include "tasks/TaskEvents.h"
#include "tasks/TaskTarget.h"
#include "world/player/Player.h"

Task::Task(int32_t taskId, int32_t subTaskId, int32_t referId, TaskData taskData, SubTaskData subTaskData,
           ReferData referData)
    : taskId(taskId),
      subTaskId(subTaskId),
      referId(referId),
      taskData(std::move(taskData)),
      subTaskData(std::move(subTaskData)),
      referData(std::move(referData)) {}

// saveGroup must be set first, since SetCurStep loads the targets from it.
void Task::LoadData(int32_t group) {
    saveGroup = group;
    acceptDate = Player::me()->GetTaskValue(saveGroup, SaveIdAccepDate);
    SetCurStep(Player::me()->GetTaskValue(saveGroup, SaveIdCurStep), true);
}

void Task::SetCurStep(int32_t step, bool loading) {
    CloseCurStep("finish");
    const int32_t oldStep = curStep;
    curStep = step;
    curTargets = {};
    if (const TaskStep* current = GetCurStep()) {
        // Saved targets lie one after another: if the first reports 2 slots used, the second loads
        // from kFirstTargetSlot + 2. The order of lstTargets therefore decides which values a
        // target gets.
        int32_t next = kFirstTargetSlot;
        for (const Ref<TaskTarget>& target : current->lstTargets) {
            target->task = this;
            curTargets.Add(target);
            if (loading)
                next += target->LoadTarget(saveGroup, next);
            else
                target->Start();
        }
    } else {
        curStep = -1;
    }
    // Sent last, so that listeners find the new targets in place, and not sent when the step stays
    // the same.
    if (curStep != oldStep)
        Messenger<int32_t, int32_t>::Broadcast(MessengerKeyDefine::Key_TaskStepChange, taskId, curStep);
}

void Task::CloseCurStep(const std::string& reason) {
    // Each target's close may unhook it from this task; the list is this task's own.
    for (const Ref<TaskTarget>& target : List<Ref<TaskTarget>>(curTargets)) target->Close(reason);
    curTargets = {};
    npcMenus = {};
}

const TaskStep* Task::GetCurStep() const {
    // With three steps, 3 gives the element at index 2, while -1, 0 and 4 give null.
    if (curStep < 1 || curStep > subTaskData.lstSteps.Count()) return nullptr;
    return &subTaskData.lstSteps[curStep - 1];
}

// Answers 0 when the NPC has nothing for this task now, 1 for the reply NPC or the last step, and
// 2 for an earlier step. In npcMenus, map 0 stands for any map.
int32_t Task::CheckTaskOnNpc(int32_t npcTempId) const {
    if (curStep == -1 && npcTempId == referData.replyNpcId) return IsReplyNpcHere() ? 1 : 0;
    if (!GetCurStep() || IsAnyTargetDone()) return 0;
    const int32_t* mapId = npcMenus.Find(npcTempId);
    if (!mapId || (*mapId != 0 && *mapId != LevelManager::Instance().currentMapId)) return 0;
    return curStep == subTaskData.lstSteps.Count() ? 1 : 2;
}

bool Task::CheckExclusiveDialog(int32_t npcTempId) const {
    return GetCurStep() && !IsAnyTargetDone() && npcExclusiveDialogs.ContainsKey(npcTempId);
}

bool Task::IsAnyTargetDone() const {
    return std::ranges::any_of(curTargets, [](const Ref<TaskTarget>& target) { return target->IsDone(); });
}

bool Task::IsReplyNpcHere() const {
    if (referData.replyDynamicDesc.empty()) return true;
    const LinkInfo link = LinkManager::GetLinkInfo(referData.replyDynamicDesc);
    // A link that names no place says nothing of the map, and the NPC counts wherever it is met.
    if (!link.szInfo) return true;
    try {
        const NpcPosInfo place = NpcPosLink::ParseLink(*link.szInfo);
        const int32_t mapId = LinkManager::Instance().GetCampMapId(place.varMap, place.campType, link.szOrig);
        // A map id of zero or less sets no limit.
        return mapId <= 0 || mapId == LevelManager::Instance().currentMapId;
    } catch (const Error& error) {
        // The flag is latched, so repeated queries log a malformed link once per task; the NPC
        // then counts on every map.
        if (!std::exchange(mReplyLinkLogged, true))
            Log::Error("Task {0}: the reply link {1} is malformed: {2}", taskId, referData.replyDynamicDesc,
                       error.what());
        return true;
    }
}
