/*
 * Adapts the shared task entry to the task list window, with its own title colours, the fixed
 * award in parsed form and a selectable button. Binding runs through the base class, which calls
 * back into the title override here, and the awards are read afterwards from the task it bound. A
 * click only broadcasts the task's id; the selected look changes through `SelectThis` alone.
 */
#include "tasks/windows/tracker/UITaskListItem.h"

#include "core/Messenger.h"
#include "data/StringsMgr.h"
#include "map/autoplay/AutoTaskInfo.h"
#include "tasks/Task.h"
#include "tasks/TaskEvents.h"
#include "tasks/TaskManager.h"
#include "tasks/UIHelperAwards.h"
#include "ui/UIHelper.h"
#include "widgets/controls/WidgetButton.h"

namespace {

using TASK_TYPE = TaskManager::TASK_TYPE;

constexpr int32_t kFinished = -1;

std::string_view ColorOf(TASK_TYPE type) {
    switch (type) {
        case TASK_TYPE::emMain: return "a54587";
        case TASK_TYPE::emBranch: return "4383a5";
        default: return "64a25b";
    }
}

/// Kinds whose entries are named after their current step.
bool NamedByStep(TASK_TYPE type) {
    return type == TASK_TYPE::emDaily || type == TASK_TYPE::emTeam || type == TASK_TYPE::emFenjin;
}

}  // namespace

void UITaskListItem::OnCreate() {
    // The handler is given by name, so renaming `OnClickTask` means changing this string too.
    UIHelper::AddBtnClickEvent(TaskClickBtn, this, "OnClickTask", {Any(Owner())});
    SelectThis(false);
}

std::string UITaskListItem::TaskName() const { return mCurTask ? mCurTask->referData.name : ""; }

void UITaskListItem::InitTask(int32_t taskId, bool /*isNewTask*/, bool /*isAutoTask*/) {
    // Must come first: it sets `mCurTask`, which the awards are read from.
    UITaskItem::InitTask(taskId, false, false);
    RefreshAwards();
}

void UITaskListItem::RefreshAwards() {
    if (mCurTask) UIHelper::ParseTaskAward(mCurTask->referData.fixAward, commonMaterialData, resourceAward, " ");
}

void UITaskListItem::RefreshTaskTitle() {
    if (!mCurTask) return ResetTaskInfo();
    const Task& task = *mCurTask;
    const TASK_TYPE type = TaskManager::Instance().GetTaskType(task.taskId);
    const std::string_view color = ColorOf(type);
    if (task.curStep == kFinished) return SetTitle(StringsMgr::Get("taskitem_finish", color, task.referData.name));
    // Rules out every step below 1 before the step is used as an index.
    if (task.curStep == 0 || task.curStep < kFinished)
        return SetTitle(StringsMgr::Get("taskitem_errortask", task.referData.name));

    const List<TaskStep>& steps = task.subTaskData.lstSteps;
    // Steps count from 1, so step 2 reads `steps[1]`. A step beyond the list falls back to the
    // task's name instead of reading past the end.
    const std::string& name =
        NamedByStep(type) && task.curStep <= steps.Count() ? steps[task.curStep - 1].stepName : task.referData.name;
    if (steps.Count() < 2) return SetTitle(Format("[{0}]{1}[-]", color, name));
    SetTitle(Format("[{0}]{1} [{2}/{3}][-]", color, name, task.curStep, steps.Count()));
}

AutoTaskInfo UITaskListItem::GetAutoTaskInfo() { return TraceOfTask(); }

void UITaskListItem::SelectThis(bool selected) {
    if (TaskClickBtn) TaskClickBtn->SetNormalSprite(std::string(selected ? kSelectedSprite : kUnselectedSprite));
}

void UITaskListItem::OnClickTask(const Ref<SceneObject>& /*obj*/) {
    if (mCurTask) Messenger<int32_t>::Broadcast(MessengerKeyDefine::Key_OnClickTaskListItem, mCurTask->taskId);
}
