/*
 * Turns one task's state into an entry's title, target text and red tip. `InitTask` and `Refresh`
 * clear the current target, then read the content, the title and the tip in that order, because
 * the tip follows the target that the content pass picks. `OnFrame` repeats the content pass while
 * there is no target, so code on that path has to bear being run each frame. Throughout, `curStep`
 * counts from 1, -1 means finished, and 0 or anything below -1 gets the error title.
 */
#include "tasks/windows/tracker/UITaskItem.h"

#include "activities/ActivityMgr.h"
#include "data/StringsMgr.h"
#include "map/autoplay/AutoTaskInfo.h"
#include "tasks/Task.h"
#include "tasks/TaskManager.h"
#include "tasks/TaskTarget.h"
#include "tasks/TaskTypeSetting.h"
#include "widgets/WidgetSprite.h"
#include "widgets/text/WidgetLabel.h"
#include "world/npc/NpcManager.h"
#include "world/npc/NpcTemplate.h"
#include "world/player/Player.h"

namespace {

using TASK_TYPE = TaskManager::TASK_TYPE;

constexpr int32_t kFinished = -1;
constexpr int32_t kDailyActivity = 76, kFamilyDailyActivity = 77;

/// The run of a daily task of the new kind, as "DailyTaskDesc" shows it; none without its activity.
std::optional<std::string> RunOfDaily(TASK_TYPE type) {
    if (type != TASK_TYPE::emNewDaily && type != TASK_TYPE::emNewFamilyDaily) return std::nullopt;
    const Ref<ActivityInfo> activity =
        ActivityMgr::Instance().GetActivityInfo(type == TASK_TYPE::emNewDaily ? kDailyActivity : kFamilyDailyActivity);
    if (!activity) return std::nullopt;
    const int32_t done = Player::me()->GetTaskValue(activity->mTaskGroup, activity->mTaskIdList[0]);
    // With `mMaxTimes` 10, a stored value of 10 shows 1 and a value of 4 shows 7: the number rises
    // as the value falls.
    return StringsMgr::Get("DailyTaskDesc", activity->mMaxTimes - done + 1);
}

}  // namespace

void UITaskItem::InitTask(int32_t taskId, bool /*isNewTask*/, bool /*isAutoTask*/) {
    mCurTask = TaskManager::Instance().GetTask(taskId);
    if (mCurTask) NameAfterOrder();
    mCurTaskAllTargetsContent.clear();
    mCurTaskTarget = nullptr;
    // Forces the hint to be written anew, even when the new task ends at the same NPC as the last
    // one.
    mHandInHintFor = 0;
    RefreshTaskContent();
    RefreshTaskTitle();
    SetRedTips();
}

void UITaskItem::NameAfterOrder() {
    TaskManager& tasks = TaskManager::Instance();
    int32_t order = 0, order2 = 0;
    // When this returns true, the two numbers stand as the call left them; otherwise both are
    // worked out here, with 0 for a type that has no row.
    if (!tasks.IsCompletedTask(mCurTask, Name(), order, order2)) {
        const TaskTypeSetting& types = TaskTypeSetting::Instance();
        const TaskTypeTemplate* type = types.Get(tasks.GetTaskTypeByLua(mCurTask->taskId));
        order = type ? type->nOrder : 0;
        const TeachTaskInfo* teaching = types.GetTeachTaskInfo(mCurTask->taskId);
        order2 = teaching ? teaching->nSort : mCurTask->referId;
    }
    // Two digits at least, so orders 3 and 12 give "task_03_12", and names compare as text in
    // numeric order up to 99.
    SetName(Format("task_{0:D2}_{1:D2}", order, order2));
}

void UITaskItem::Refresh() {
    mCurTaskTarget = nullptr;
    RefreshTaskContent();
    RefreshTaskTitle();
    SetRedTips();
}

void UITaskItem::SetRedTips() {
    if (RedTips) RedTips->SetActive(mCurTaskTarget && mCurTaskTarget->HasTips());
}

void UITaskItem::ResetTaskInfo() { SetTitle(Format("[b][00ff00]{0}[-][-]", StringsMgr::Get("TASK_TIP_NOTASK"))); }

AutoTaskInfo UITaskItem::GetAutoTaskInfo() { return AutoTaskInfo::Empty(); }

void UITaskItem::OnFrame() {
    // Stops once a target is found; that target then stays until `Refresh` or `InitTask` clears
    // it.
    if (mCurTask && !mCurTaskTarget) RefreshTaskContent();
}

void UITaskItem::RefreshTaskContent() {
    if (!mCurTask) return;
    const Task& task = *mCurTask;
    if (task.curStep > 0 && !task.curTargets.IsEmpty()) {
        mCurTaskAllTargetsContent.clear();
        for (int32_t at = 0; at < task.curTargets.Count(); ++at) {
            const Ref<TaskTarget>& target = task.curTargets[at];
            // Keeps a target that is already set, so the first undone one in list order wins. If
            // all are done it stays null.
            if (!mCurTaskTarget && !target->IsDone()) mCurTaskTarget = target;
            const std::string desc = target->GetStaticDesc();
            if (desc.empty()) continue;
            mCurTaskAllTargetsContent += desc;
            // The break goes by position, and targets without text add nothing: "a", "" and "b"
            // give "a", a break and "b".
            if (at + 1 < task.curTargets.Count()) mCurTaskAllTargetsContent += '\n';
        }
        // The content now holds targets, so a later hand-in hint must not count as already shown.
        mHandInHintFor = 0;
    } else if (task.curStep == kFinished && task.referData.replyNpcId > 0) {
        ShowHandInHint();
    }
}

void UITaskItem::ShowHandInHint() {
    const ReferData& refer = mCurTask->referData;
    if (!refer.replyDesc.empty()) {
        // A written reply text takes precedence over the hint built from the NPC's name.
        if (mCurTaskAllTargetsContent != refer.replyDesc) mCurTaskAllTargetsContent = refer.replyDesc;
        return;
    }
    if (mHandInHintFor == refer.replyNpcId) return;
    const auto npc = static_cast<uint32_t>(refer.replyNpcId);
    const Ref<NpcTemplate> reply = NpcManager::Instance().GetNpcTemplate(npc, SERIES_TYPE::series_none, 0);
    // `mHandInHintFor` is left unset here, so the next frame tries again.
    if (!reply) return;
    mCurTaskAllTargetsContent = StringsMgr::Get("C_STR_TASK_GETREWARDDESC", reply->szName);
    mHandInHintFor = refer.replyNpcId;
}

void UITaskItem::RefreshTaskTitle() {
    if (!mCurTask) return ResetTaskInfo();
    TaskManager& tasks = TaskManager::Instance();
    const Task& task = *mCurTask;
    const std::string color = tasks.GetTaskColor(task.taskId);
    const std::string& name = task.referData.name;
    if (TaskTagSpr) TaskTagSpr->SetSpriteName(tasks.GetTaskTypeIcon(task.taskId));

    if (task.curStep == kFinished) return SetTitle(StringsMgr::Get("taskitem_finish", color, name));
    // Past this line `curStep` is at least 1, which the step counter below relies on.
    if (task.curStep == 0 || task.curStep < kFinished) return SetTitle(StringsMgr::Get("taskitem_errortask", name));
    const TASK_TYPE type = tasks.GetTaskType(task.taskId);
    // A daily run replaces the step counter, whatever the number of steps.
    if (const std::optional<std::string> run = RunOfDaily(type))
        return SetTitle(Format("[b][{0}]{1} ({2})[-][/b]", color, name, *run));

    const int32_t steps = task.subTaskData.lstSteps.Count();
    if (steps < 2) return SetTitle(Format("[b][{0}]{1}[-][/b]", color, name));
    // On step 3 of 3, a kind whose row sets `bShowFinish` reads as finished, while main and branch
    // tasks still show [3/3].
    if (type != TASK_TYPE::emMain && type != TASK_TYPE::emBranch && task.curStep == steps) {
        const TaskTypeTemplate* row = TaskTypeSetting::Instance().Get(static_cast<int32_t>(type));
        if (row && row->bShowFinish) return SetTitle(StringsMgr::Get("taskitem_finish", color, name));
    }
    SetTitle(Format("[b][{0}]{1} [{2}/{3}][-][/b]", color, name, task.curStep, steps));
}

void UITaskItem::SetTitle(const std::string& title) {
    if (TaskTitleLabel) TaskTitleLabel->SetText(title);
}

AutoTaskInfo UITaskItem::TraceOfTask() const {
    if (!mCurTask) return AutoTaskInfo::Empty();
    const Task& task = *mCurTask;
    if (mCurTaskTarget) return {mCurTaskTarget->GetTargetDesc(), mCurTaskTarget->GetName(), task.taskId, task.curStep};
    // Without an undone target only a finished task has something to follow, namely its hand-in.
    if (task.curStep != kFinished) return AutoTaskInfo::Empty();
    std::string handIn = task.referData.replyDynamicDesc;
    // Task 12 with reference 340 gives "[askaward=12,340]"; a dynamic description of the task's
    // own goes first.
    if (handIn.empty()) handIn = Format("[askaward={0},{1}]", task.taskId, task.referId);
    return {std::move(handIn), "", task.taskId, kFinished};
}
