// The tasks that the own player holds, the tracked list, and what they mean at an NPC.

#include "tasks/TaskManager.h"

#include "base/Numbers.h"
#include "base/Text.h"
#include "core/MessengerKeyDefine.h"
#include "items/ItemEvents.h"
#include "lua/LuaScriptMgr.h"
#include "map/MapManager.h"
#include "map/autoplay/AutoTaskManager.h"
#include "net/ProtocolFuns.h"
#include "tasks/TaskEvents.h"
#include "tasks/TaskTarget.h"
#include "tasks/TaskTypeSetting.h"
#include "tasks/daily/DailyTaskManager.h"
#include "tasks/dialogs/DialogData.h"
#include "tasks/targets/TalkTargets.h"
#include "tasks/targets/ValueTargets.h"
#include "ui/UILuaAgent.h"
#include "ui/UIManager.h"
#include "world/player/Player.h"

namespace {

namespace Event = MessengerKeyDefine;

// Mask for the low 16 bits of a refresh's `param`; the bits above them are dropped before the
// value is used as a save group.
constexpr int32_t kSaveGroupBits = 0xFFFF;
constexpr std::string_view kAutoTrack = "AutoTrack";
constexpr std::string_view kCdTimeTalk = "TalkWithNpc4CdTime";

// Gives 0 for a task that is over, and otherwise the group to load from: a `param` of 0x203E9
// gives 0x3E9, which is 1001.
int32_t SaveGroupOf(int32_t param) { return param & kSaveGroupBits; }

}  // namespace

// The handlers are bound to this manager, so they are kept in `mSubscriptions` and `UnInitMgr` can
// end them together. `OnTaskPropSel` receives the answer to the box that `OnTaskGiveItem` opens.
bool TaskManager::InitMgr() {
    mSubscriptions.Add<>(Event::Key_NetDisconnect, {this, &TaskManager::OnDisconect});
    mSubscriptions.Add<std::string>(Event::UIClose, {this, &TaskManager::OnUIClose});
    mSubscriptions.Add<List<uint32_t>>(Event::Key_TaskPropSel, {this, &TaskManager::OnTaskPropSel});
    return true;
}

void TaskManager::UnInitMgr() { mSubscriptions.RemoveAll(); }

// Runs on logout, server switch and disconnect. It announces nothing, and it leaves the player's
// track values alone, where `RemoveTracedTask` would set them to 0.
void TaskManager::Clear() {
    // The targets stay bound, as the server will load them again; only their waiting routines end.
    for (const auto& [taskId, task] : dicPlayerTasks)
        for (const Ref<TaskTarget>& target : task->curTargets) target->StopTargetRoutine();
    dicPlayerTasks.Clear();
    lstTrackTask.Clear();
}

// Goes from the refer to its task definition and then to a sub-task, and gives null if one of them
// is not found. Callers must check the result, as `OnRefresh` does.
Ref<Task> TaskManager::NewTask(int32_t referId) {
    const ReferData* refer = dicReferDatas.Find(referId);
    if (!refer) {
        Log::Error("Unkown ReferId: {0}", referId);
        return nullptr;
    }
    const TaskData* definition = dicTaskDatas.Find(refer->taskId);
    if (!definition) {
        Log::Error("Unkown TaskId: {0}", refer->taskId);
        return nullptr;
    }
    // `subTask` points at `drawn` while the daily tables supply the sub-task. When they give none,
    // the condition below turns the pointer to the stored definition, and a null there ends the
    // method.
    SubTaskData drawn;
    const SubTaskData* subTask = &drawn;
    if (DailyTaskManager::Instance().GetRandomSubTaskData(GetTaskTypeByLua(refer->taskId), refer->subTaskId, drawn)) {
        // A drawn sub-task without steps makes no task, so nothing is stored or announced.
        if (drawn.lstSteps.IsEmpty()) return nullptr;
    } else if (!(subTask = dicSubTaskDatas.Find(refer->subTaskId))) {
        return nullptr;
    }
    const Ref<Task> task = New<Task>(refer->taskId, subTask->id, referId, *definition, *subTask, *refer);
    // Stored before the broadcast, so that a listener can already find the task with `GetTask`.
    // Its progress is not loaded yet: `OnRefresh` does that after this method returns.
    dicPlayerTasks.Set(task->taskId, task);
    Messenger<int32_t>::Broadcast(Event::Key_NewTask, task->taskId);
    return task;
}

// The pointer leads into the held task, so it must not be kept past a change that may remove that
// task.
const List<Ref<TaskTarget>>* TaskManager::GetCurTarget(int32_t taskId) const {
    const Ref<Task>* task = dicPlayerTasks.Find(taskId);
    return task ? &(*task)->curTargets : nullptr;
}

bool TaskManager::CkeckTaskTarGetId(int32_t taskId, int32_t targetId) const {
    const List<Ref<TaskTarget>>* targets = GetCurTarget(taskId);
    return targets &&
           std::ranges::any_of(*targets, [&](const auto& target) { return target->CheckTaskTarget(targetId); });
}

// Walks copies of both lists, since an action may complete a target and so change the tracked
// tasks or a task's targets during the walk. A tracked id without a held task is skipped.
void TaskManager::ForeachTarget(const std::function<void(const Ref<TaskTarget>&)>& action) const {
    if (!action) return;
    for (const int32_t taskId : List<int32_t>(lstTrackTask))
        if (const Ref<Task> task = GetTask(taskId))
            for (const Ref<TaskTarget>& target : List<Ref<TaskTarget>>(task->curTargets)) action(target);
}

// A save group other than 0 means the task is held: it is made if needed, then its progress is
// loaded from that group. Group 0 ends it. Both ways go on to `OnRefreshTask`, even when no task
// could be made.
void TaskManager::OnRefresh(int32_t taskId, int32_t referId, int32_t param) {
    const int32_t saveGroup = SaveGroupOf(param);
    if (saveGroup != 0) {
        Ref<Task> task = GetTask(taskId);
        // The attribute counts only when the task is made here. A later refresh of a held task
        // does not track it again, so a player's choice to drop it from the list stands.
        if (!task && (task = NewTask(referId)) && task->taskData.attributes.GetOr(std::string(kAutoTrack)) == "true")
            OnTaskTrack(taskId);
        if (task) task->LoadData(saveGroup);
    } else if (const Ref<Task> task = GetTask(taskId)) {
        // The step is closed while the task is still held. The local `Ref` keeps the task alive
        // through the removal, and listeners to the step change then no longer find it.
        task->CloseCurStep("Finish");
        dicPlayerTasks.Remove(taskId);
        Messenger<int32_t, int32_t>::Broadcast(Event::Key_TaskStepChange, taskId, 0);
    }
    OnRefreshTask(taskId, referId, param);
    if (GetTaskType(taskId) == TASK_TYPE::emMain) Messenger<>::Broadcast(Event::Key_UpdateTaskProgress);
}

// The tracked check comes before the removal, so a tracked task that is over still sends its last
// refresh. Untracked tasks send none.
void TaskManager::OnRefreshTask(int32_t taskId, int32_t referId, int32_t param) {
    if (!IsBeTracked(taskId)) return;
    if (SaveGroupOf(param) == 0) RemoveTracedTask(taskId);
    Messenger<int32_t, int32_t, int32_t>::Broadcast(Event::Key_TaskRefresh, taskId, referId, param);
}

void TaskManager::OnTaskTrack(int32_t taskId) {
    if (!IsBeTracked(taskId)) AddTracedTask(taskId);
}

bool TaskManager::AddTracedTask(int32_t taskId) {
    if (IsBeTracked(taskId)) return false;
    // A full list gives up its oldest entry, as new ones are added at the end. The check after it
    // refuses the new task if that made no room.
    if (lstTrackTask.Count() >= MAX_TRACK_TASK) RemoveTracedTask(lstTrackTask.First());
    if (lstTrackTask.Count() >= MAX_TRACK_TASK) return false;
    // The slot follows the list's length, not the first free one.
    Player::me()->SetTaskValue(kTrackGroup, lstTrackTask.Count() + 1, taskId);
    lstTrackTask.Add(taskId);
    Messenger<>::Broadcast(Event::Key_RefreshTarckTask);
    return true;
}

// Clears each slot that holds the id, whether or not the local list has it. The result tells only
// whether the local list did.
bool TaskManager::RemoveTracedTask(int32_t taskId) {
    for (int32_t slot = 1; slot <= MAX_TRACK_TASK; ++slot)
        if (Player::me()->GetTaskValue(kTrackGroup, slot) == taskId) Player::me()->SetTaskValue(kTrackGroup, slot, 0);
    return lstTrackTask.Remove(taskId);
}

// Held tasks come first, and the first one with a positive answer wins. A new task is looked for
// only when none answers; `taskId` stays 0 if that fails too.
int32_t TaskManager::CheckTaskOnNpc(int32_t npcTempId, int32_t& taskId) const {
    taskId = 0;
    for (const auto& [id, task] : dicPlayerTasks) {
        if (const int32_t answer = task->CheckTaskOnNpc(npcTempId); answer > 0) {
            taskId = id;
            return answer;
        }
    }
    return CanAcceptTask(npcTempId, taskId) ? 2 : 0;
}

// Offers the stage after the last finished one. With `referIdx` 2 finished, key 3 of `referIds` is
// looked up; a task with no such key offers nothing. Held tasks are passed over.
bool TaskManager::CanAcceptTask(int32_t npcTempId, int32_t& taskId) const {
    taskId = 0;
    for (const auto& [id, definition] : dicTaskDatas) {
        if (dicPlayerTasks.ContainsKey(id)) continue;
        // With no stage finished the first one is on offer, as the server offers it.
        const int32_t* referId = definition.referIds.Find(std::max(GetFinishedIdx(id), 0) + 1);
        const ReferData* refer = referId ? dicReferDatas.Find(*referId) : nullptr;
        if (refer && refer->acceptNpcId == npcTempId) {
            taskId = id;
            return true;
        }
    }
    return false;
}

bool TaskManager::CheckExclusiveDialogOnNpc(int32_t npcTempId) const {
    return std::ranges::any_of(dicPlayerTasks,
                               [&](const auto& entry) { return entry.second->CheckExclusiveDialog(npcTempId); });
}

int32_t TaskManager::GetFinishedRefer(int32_t taskId) const {
    return Player::me()->GetTaskValue(kFinishedReferGroup, taskId);
}

// Gives -1 when nothing is finished. A finished refer that has no definition counts as the last
// stage, so the number of refers is returned and `CanAcceptTask` looks one past it.
int32_t TaskManager::GetFinishedIdx(int32_t taskId) const {
    const int32_t referId = GetFinishedRefer(taskId);
    if (referId == 0) return -1;
    if (const ReferData* refer = dicReferDatas.Find(referId)) return refer->referIdx;
    const TaskData* definition = dicTaskDatas.Find(taskId);
    return definition ? definition->referIds.Count() : 0;
}

// Tasks of type `emTime` open their own window instead of the dialog, and only for the refer at
// key 1. Another refer, or an unknown task, opens nothing.
void TaskManager::OnAccept(int32_t taskId, int32_t referId, int32_t tempId) {
    if (GetTaskType(taskId) != TASK_TYPE::emTime) {
        return Messenger<Ref<DialogData>>::Broadcast(
            Event::Key_AddDialogData, New<TaskAcceptOrFinishData>(eDialogType::TaskAccept, taskId, referId, tempId));
    }
    const TaskData* definition = dicTaskDatas.Find(taskId);
    const int32_t* first = definition ? definition->referIds.Find(1) : nullptr;
    if (!first || *first != referId) return;
    const Ref<LuaTable> data = LuaScriptMgr::GloablLuaEnv()->NewTable();
    data->Set("taskId", taskId);
    data->Set("referId", referId);
    data->Set("isOver", 0);
    UIManager::Instance().OpenUI("UITimerArrest", New<UILuaData>(data));
}

void TaskManager::OnAward(int32_t taskId, int32_t referId, int32_t tempId) {
    Messenger<Ref<DialogData>>::Broadcast(
        Event::Key_AddDialogData, New<TaskAcceptOrFinishData>(eDialogType::TaskReward, taskId, referId, tempId));
}

void TaskManager::OnTaskGiveItem(int32_t nTaskId) {
    List<ItemIndex> wanted;
    // Only tracked tasks are walked. A target refers to its task weakly, so the lock can fail and
    // such a target is passed over.
    ForeachTarget([&](const Ref<TaskTarget>& target) {
        const Ref<GiveItem> give = target.As<GiveItem>();
        const Ref<Task> owner = give ? give->task.Lock() : nullptr;
        if (owner && owner->taskId == nTaskId)
            for (const ItemIndex& item : give->giveItems) wanted.Add(item);
    });
    // The box is given the name of the event to which `InitMgr` subscribed `OnTaskPropSel`; the
    // chosen items come back that way.
    UIManager::ShowPropSelBox(std::string(Event::Key_TaskPropSel.Text()), true, wanted);
}

void TaskManager::OnTaskPropSel(const List<uint32_t>& itemIds) { ProtocolFuns::GiveItem(itemIds); }

// Called for the closing of any window, and acts only while an item is awaited. The item is
// cleared first, so a window closed by `StopTask` would end at the check above.
void TaskManager::OnUIClose(const std::string&) {
    if (itemIndexTask.IsEmpty()) return;
    itemIndexTask.Clear();
    AutoTaskManager::Instance().StopTask(false);
}

void TaskManager::SetCompleteTarget(int32_t funcId) {
    ForeachTarget([funcId](const Ref<TaskTarget>& target) {
        if (const Ref<RequireTaskValue> required = target.As<RequireTaskValue>()) required->TryComplete(funcId);
    });
}

int32_t TaskManager::GetCurMainTaskId() const {
    for (const auto& [id, task] : dicPlayerTasks)
        if (GetTaskType(id) == TASK_TYPE::emMain) return id;
    return 0;
}

// Each refer is an equal share of 100, and each step an equal share of its refer. With 4 refers,
// the third at step 3 of 5 gives 50 for two whole refers and 10 for two steps done, so 60.
float TaskManager::GetTaskProgress(int32_t taskId) const {
    constexpr float kWhole = 100;
    constexpr float kNearlyWhole = 99;
    constexpr float kCloseToWhole = 0.1f;
    const Ref<Task> task = GetTask(taskId);
    // A main task that is not held counts as done when its id is below the held main task's. With
    // no main task held, that id is 0 and the answer is 0.
    if (!task) return GetTaskType(taskId) == TASK_TYPE::emMain && taskId < GetCurMainTaskId() ? kWhole : 0;

    const auto refers = static_cast<float>(task->taskData.referIds.Count());
    const int32_t stepCount = task->subTaskData.lstSteps.Count();
    const auto steps = static_cast<float>(stepCount);
    // Below step 1 no step is running, and all steps of the refer count as done.
    const auto done = static_cast<float>(task->curStep < 1 ? stepCount : task->curStep - 1);
    int32_t position = 0;
    for (const auto& [index, referId] : task->taskData.referIds)
        if (referId == task->referId) position = index;
    float progress = kWhole / refers / steps * done;
    if (position > 0) progress += kWhole / refers * static_cast<float>(position - 1);
    // A held task whose steps are all done still awaits its end, so it shows 99 and not 100. The
    // tolerance absorbs the rounding of the divisions.
    if (task->curStep < 0 && std::abs(progress - kWhole) <= kCloseToWhole) return kNearlyWhole;
    return progress;
}

float TaskManager::GetCurMainTaskProgress() const {
    for (const int32_t taskId : lstTrackTask)
        if (GetTaskType(taskId) == TASK_TYPE::emMain) return GetTaskProgress(taskId);
    return 0;
}

// True for a row that belongs with the main task's group. `emQiYun` and `emCiTan` qualify while a
// timed talk target is current; other types, except the main one, qualify at step -1.
bool TaskManager::IsCompletedTask(const Ref<Task>& curTask, std::string_view taskItem, int32_t& order,
                                  int32_t& order2) {
    order = order2 = 0;
    if (!curTask) return false;
    const TaskTypeTemplate* mainType = TaskTypeSetting::Instance().Get(Underlying(TASK_TYPE::emMain));
    const int32_t mainOrder = mainType ? mainType->nOrder : 0;
    const TASK_TYPE type = GetTaskType(curTask->taskId);
    if (type == TASK_TYPE::emQiYun || type == TASK_TYPE::emCiTan) {
        if (curTask->curStep < 1 || curTask->curTargets.IsEmpty()) return false;
        if (std::ranges::none_of(curTask->curTargets,
                                 [](const auto& target) { return target->GetName() == kCdTimeTalk; }))
            return false;
        const List<std::string> parts = Text::Split(taskItem, '_');
        const std::optional<int32_t> group = parts.Count() >= 3 ? TryParse<int32_t>(parts[1]) : std::nullopt;
        if (!group) return false;
        order = mainOrder;
        // A row already in the main group keeps the number in its name and uses up none of the
        // counter. With `mainOrder` 1, "x_1_99998" gives `order2` 99998.
        if (*group == mainOrder) {
            order2 = TryParse<int32_t>(parts[2]).value_or(0);
            return true;
        }
    } else {
        if (type == TASK_TYPE::emMain || curTask->curStep != -1) return false;
        order = mainOrder;
    }
    // Runs from 99999 down to 99991 and then starts again, so numbers repeat after nine rows.
    order2 = nTaskOrder2;
    nTaskOrder2 = nTaskOrder2 == kLowestOrder2 ? kHighestOrder2 : nTaskOrder2 - 1;
    return true;
}

std::string TaskManager::GetMapName(int32_t mapId) const { return MapManager::Instance().GetWorldNameFromID(mapId); }
