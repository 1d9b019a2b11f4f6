/*
 * Keeps one row for each tracked task in a dictionary by task id, and puts the rows of removed
 * tasks on a stack for reuse. Task and level messages change the data and raise needUpdateView,
 * and the late frame then lays out the table once. Clicks by the player and starts by task type
 * both end in OnClickTask, which starts the automatic task. The start and stop messages of that
 * task choose the row that is framed and kept in view. Init must run before any layout, because it
 * finds the panel and the scroll view.
 */
#include "tasks/windows/tracker/UIMainTaskContainer.h"

#include "assets/LoadStates.h"
#include "core/MessengerKeyDefine.h"
#include "data/StringsMgr.h"
#include "engine/scene/Instantiate.h"
#include "items/cells/windows/UIPropItem.h"
#include "lua/LuaEnv.h"
#include "lua/LuaScriptMgr.h"
#include "lua/LuaValues.h"
#include "map/LevelManager.h"
#include "map/MapEvents.h"
#include "map/MapManager.h"
#include "map/autoplay/AutoTaskManager.h"
#include "net/RemoteProcedureCall.h"
#include "social/team/TeamMgr.h"
#include "tasks/Task.h"
#include "tasks/TaskEvents.h"
#include "tasks/TaskManager.h"
#include "tasks/guide/NewbieGuideManager.h"
#include "tasks/windows/tracker/UIMainTaskItem.h"
#include "ui/UIHelper.h"
#include "ui/UILuaAgent.h"
#include "ui/UIManager.h"
#include "widgets/Panel.h"
#include "widgets/WidgetSprite.h"
#include "widgets/controls/WidgetButton.h"
#include "widgets/layout/ScrollView.h"
#include "widgets/layout/TableLayout.h"
#include "widgets/tween/Springs.h"
#include "widgets/tween/WidgetTweens.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace {

namespace Key = MessengerKeyDefine;
using TASK_TYPE = TaskManager::TASK_TYPE;

constexpr int32_t kFinished = -1, kFirstStep = 1;
constexpr float kSpringStrength = 13;
// The fourth number is the height, which UpdateView compares with the content: 211 with the target
// shown, 304 without.
constexpr Vector4 kClipWithTarget{146, -95, 301, 211}, kClipWithoutTarget{146, -145, 300, 304};
constexpr int32_t kEffectWidthMargin = 20, kEffectHeightMargin = 32;
constexpr float kEffectGrowth = 0.15f;

TASK_TYPE TypeOf(int32_t taskId) { return TaskManager::Instance().GetTaskType(taskId); }

bool TracedHere(int32_t taskId) {
    return MapManager::Instance().IsShowTaskTrace(taskId, LevelManager::Instance().currentMapId);
}

/// The task's save group, and the bits that say that it is new or that the automatic task should take it.
int32_t SaveGroupOf(int32_t param) { return param & 0xFFFF; }
// Bits 0 to 15 hold the save group, 16 to 19 the new mark and 20 to 23 the automatic mark:
// 0x100003 is group 3, not new, automatic.
bool IsNewIn(int32_t param) { return (param >> 16 & 0xF) != 0; }
bool IsAutoIn(int32_t param) { return (param >> 20 & 0xF) != 0; }

/// Alone, or with one other at most: the luck task asks first.
bool HasTeamOfTwo() { return TeamMgr::Instance().Teammates.Count() >= 2; }

}  // namespace

void UIMainTaskContainer::OnCreate() {
    sInstance = this;
    AutoTaskManager::StartTaskByTaskType = {this, &UIMainTaskContainer::StartTaskByTaskType};
}

void UIMainTaskContainer::OnDispose() {
    // Clears the hook only while it still points to this container, so that disposing of an old
    // one does not unhook another that was created since.
    if (AutoTaskManager::StartTaskByTaskType ==
        Delegate<bool(int32_t)>{this, &UIMainTaskContainer::StartTaskByTaskType})
        AutoTaskManager::StartTaskByTaskType = nullptr;
}

void UIMainTaskContainer::Init() {
    UIHelper::AddBtnClickEvent(TaskItem->TaskClickBtn, this, "OnClickTask", {Any(TaskItem)});
    mSubscriptions.Add<int32_t, int32_t, int32_t>(Key::Key_TaskRefresh, {this, &UIMainTaskContainer::OnTaskChange});
    mSubscriptions.Add<AutoTaskInfo>(Key::Key_StartAutoTask, {this, &UIMainTaskContainer::OnStartAutoTask});
    mSubscriptions.Add<>(Key::Key_StopAutoTask, {this, &UIMainTaskContainer::OnStopAutoTask});
    mSubscriptions.Add<std::string, eLevelLoadState>(Key::Key_LevelLoadState,
                                                     {this, &UIMainTaskContainer::OnSceneLoaded});
    mSubscriptions.Add<>(Key::Key_NetDisconnect, {this, &UIMainTaskContainer::OnDisconect});
    mSubscriptions.Add<>(Key::Key_ActivateNewbieGuide, {this, &UIMainTaskContainer::OnNewbieGuideStart});
    mSubscriptions.Add<>(Key::Key_FinishNewbieGuide, {this, &UIMainTaskContainer::OnNewbieGuideFinish});

    const Ref<SceneObject> view = TaskItemTable->Owner()->Parent();
    mTaskItemPanel = view->GetComponent<Panel>();
    mTaskItemView = view->GetComponent<ScrollView>();
    mTaskSpringPanel = view->GetOrAddComponent<PanelSpring>();
    // The spring starts switched off so that the list rests; OnFrame reads its enabled state to
    // learn that the list is moving.
    mTaskSpringPanel->SetEnabled(false);
    mTaskItemView->onStoppedMoving = {this, &UIMainTaskContainer::OnDragEnd};
    mEffectPanel = TaskEffectObj->Parent()->GetComponentInParent<Panel>();
}

void UIMainTaskContainer::OnStart() {
    // Walks a copy of the ids, because binding a row can start an automatic task while the loop is
    // still running.
    for (const int32_t taskId : List<int32_t>(TaskManager::Instance().GetPlayerTaskTracks()))
        OnRefreshTask(taskId, false, false);
}

// ---- Rows

void UIMainTaskContainer::OnRefreshTask(int32_t taskId, bool isNewTask, bool isAutoTask) {
    // A task that the manager no longer has loses its row. This method does not ask for a layout
    // itself; OnTaskChange does so after calling it.
    if (!TaskManager::Instance().GetTask(taskId)) return RemoveTaskItem(taskId);
    Ref<UIMainTaskItem> row = m_TaskItemDict.GetOr(taskId);
    if (!row) {
        row = GetTaskItem();
        m_TaskItemDict.Set(taskId, row);
    }
    const Ref<Transform>& place = row->GetTransform();
    place->SetParent(TaskItemTable->GetTransform(), Keep::Local);
    // The zero position is only a start, since the table places the row at its next Arrange. The
    // row is also shown here whatever the map, and UpdateView applies the map's filter later.
    place->SetLocal({}, place->LocalRotation(), Vector3(1));
    row->Owner()->SetActive(true);
    row->InitTask(taskId, isNewTask, isAutoTask);
}

Ref<UIMainTaskItem> UIMainTaskContainer::GetTaskItem() {
    // A spare row comes back inactive and still bound to its old task, so the caller has to
    // activate and bind it.
    if (!m_TaskItemStack.empty()) {
        Ref<UIMainTaskItem> spare = m_TaskItemStack.top();
        m_TaskItemStack.pop();
        return spare;
    }
    return Instantiate(TaskItem->Owner(), TaskItemTable->Owner())->GetComponent<UIMainTaskItem>();
}

void UIMainTaskContainer::RemoveTaskItem(int32_t taskId) {
    if (const std::optional<Ref<UIMainTaskItem>> row = m_TaskItemDict.TryGet(taskId)) {
        m_TaskItemDict.Remove(taskId);
        m_TaskItemStack.push(*row);
        (*row)->Owner()->SetActive(false);
    }
    // The row on the stack keeps its old task, so its id can still be compared here. The automatic
    // task stops with its task, except for a main task, where it may carry on with the next one
    // when that row is bound.
    if (mAutoTaskItem && mAutoTaskItem->CurTask() && mAutoTaskItem->CurTask()->taskId == taskId &&
        TypeOf(taskId) != TASK_TYPE::emMain)
        AutoTaskManager::Instance().StopTask(true);
}

void UIMainTaskContainer::OnTaskChange(int32_t taskId, int32_t /*referId*/, int32_t param) {
    // A save group of 0 means that the task is gone, whatever the upper bits say: 0x10000 carries
    // the new mark but still removes the row.
    if (SaveGroupOf(param) != 0) {
        OnRefreshTask(taskId, IsNewIn(param), IsAutoIn(param));
        if (const Ref<Task> task = TaskManager::Instance().GetTask(taskId))
            TaskManager::Instance().DoTaskModel(task->referId, task->curStep);
    } else {
        RemoveTaskItem(taskId);
    }
    needUpdateView = true;
}

void UIMainTaskContainer::OnDisconect() {
    // Does not call RemoveTaskItem, which would take entries out of the dictionary while this loop
    // walks it.
    for (const auto& [taskId, row] : m_TaskItemDict) {
        m_TaskItemStack.push(row);
        row->Owner()->SetActive(false);
    }
    m_TaskItemDict.Clear();
    AutoTaskManager::Instance().StopTask(false);
}

void UIMainTaskContainer::NonTaskItem(bool isNone) {
    if (!isNone) return TaskItem->Owner()->SetActive(false);
    // The object shown here is also the template that GetTaskItem clones.
    TaskItem->Refresh();
    const Ref<Transform>& place = TaskItem->GetTransform();
    place->SetParent(TaskItemTable->GetTransform(), Keep::Local);
    place->SetLocal(place->LocalPosition(), place->LocalRotation(), Vector3(1));
    TaskItem->Owner()->SetActive(true);
}

// ---- Layout

void UIMainTaskContainer::OnLateFrame() {
    if (!needUpdateView) return;
    UpdateView();
    // Has to follow UpdateView, because the automatic row gets its new place only when the table
    // is arranged.
    OnDragEnd();
    needUpdateView = false;
}

void UIMainTaskContainer::UpdateView() {
    for (const auto& [taskId, row] : m_TaskItemDict) row->Owner()->SetActive(TracedHere(taskId));
    // Depends on the tracked tasks and not on the visible rows: when the map hides every row, the
    // placeholder stays hidden too.
    NonTaskItem(m_TaskItemDict.IsEmpty());

    // The reward icons lie inside the rows, and must not count towards the table's cells.
    List<Ref<UIPropItem>> icons;
    // Collects only the icons that are active now, so that those already hidden are not switched
    // on after the layout.
    for (const auto& [taskId, row] : m_TaskItemDict)
        for (const Ref<UIPropItem>& icon : row->PropItems())
            if (icon && icon->Owner()->Active()) icons.Add(icon);
    for (const Ref<UIPropItem>& icon : icons) icon->Owner()->SetActive(false);
    TaskItemTable->Arrange();
    for (const Ref<UIPropItem>& icon : icons) icon->Owner()->SetActive(true);

    const Bounds content = Widget::RelativeBounds(mTaskItemPanel->GetTransform(), TaskItemTable->GetTransform());
    // Content that fits goes back to its resting place, and longer content scrolls to the
    // automatic row. In a region 211 high, rows of 180 in all reset the view, while rows of 300
    // scroll.
    if (content.size.y < mTaskItemPanel->FinalClipRegion().w)
        mTaskItemView->ResetPosition();
    else if (AutoRowShown())
        ScrollToAutoRow();
    // The layout may have moved or resized the row, so its frame is fitted again.
    if (AutoRowShown()) ShowTaskEffect(mAutoTaskItem->TaskBoxSpr);
}

void UIMainTaskContainer::ScrollToAutoRow() {
    // The bounds are taken relative to the panel, the space in which the panel works out how far
    // to move.
    const Bounds row = Widget::RelativeBounds(mTaskItemPanel->GetTransform(), mAutoTaskItem->GetTransform());
    mTaskItemView->MoveBy(Vector3(mTaskItemPanel->OffsetToShow(row.Min(), row.Max()), 0));
}

bool UIMainTaskContainer::AutoRowShown() const {
    // Between two stages of its task the row waits among the spare ones, where it must not be scrolled to.
    return mAutoTaskItem && mAutoTaskItem->Owner()->ActiveInHierarchy();
}

void UIMainTaskContainer::OnDragEnd() {
    // Runs when scrolling stops as well as after a layout, so a drag that leaves the automatic row
    // out of view is pulled back. Without such a row the list stays where the player left it.
    if (AutoRowShown()) UIHelper::DragTargetToPanel(mTaskItemPanel, mAutoTaskItem->GetTransform(), kSpringStrength);
}

void UIMainTaskContainer::ResizeTaskBoxClip(bool showTasktarget) {
    mTaskItemPanel->clipRegion = showTasktarget ? kClipWithTarget : kClipWithoutTarget;
}

void UIMainTaskContainer::OnSceneLoaded(const std::string& /*level*/, eLevelLoadState state) {
    // The filter of the rows depends on the current map, so a new scene can show or hide rows
    // although no task changed.
    if (state == eLevelLoadState::SceneLoaded) needUpdateView = true;
}

// ---- The frame around the automatic task's row

void UIMainTaskContainer::OnStartAutoTask(const AutoTaskInfo& info) {
    // Comes first because the new task may have no row, or one that this map hides; then no frame
    // is shown at all.
    HideTaskEffect();
    const Ref<UIMainTaskItem> row = m_TaskItemDict.GetOr(info.taskID);
    mAutoTaskItem = row && TracedHere(info.taskID) ? row : nullptr;
    if (mAutoTaskItem) ShowTaskEffect(mAutoTaskItem->TaskBoxSpr);
}

void UIMainTaskContainer::OnStopAutoTask() {
    HideTaskEffect();
    mAutoTaskItem = nullptr;
}

void UIMainTaskContainer::ShowTaskEffect(const Ref<WidgetSprite>& box) {
    TaskEffectObj->SetActive(false);
    // Records that a frame is wanted even if the guide keeps it hidden now, so that
    // OnNewbieGuideFinish can show it.
    mEffectState = true;
    if (!NewbieGuideManager::Instance().IsPauseAuto) TaskEffectObj->SetActive(true);
    // Hidden sprites are included because the frame stays inactive during a guide pause and must
    // have the right size when it returns. A box of 280 by 70 gets a frame of 300 by 102.
    for (const Ref<WidgetSprite>& sprite : TaskEffectObj->GetComponentsInChildren<WidgetSprite>(Hidden::Include))
        sprite->SetSize(box->Width() + kEffectWidthMargin, box->Height() + kEffectHeightMargin);
    const Ref<TweenScale> pulse = TaskEffectObj->GetComponent<TweenScale>();
    if (pulse) {
        // The frame grows by as many pixels across as down.
        const float down = box->Height() > 0 ? static_cast<float>(box->Width()) * kEffectGrowth / box->Height() : 0;
        // For a box of 280 by 70, down is 0.6 and the pulse ends at 1.15 by 1.6, which is 42 more
        // each way measured on the box. A box without height adds nothing down, which avoids a
        // division by zero.
        pulse->to = {1 + kEffectGrowth, 1 + down, 1};
    }
    PlaceEffect(*box);
    if (pulse) pulse->Restart();
    if (const Ref<TweenAlpha> fade = TaskEffectObj->GetComponent<TweenAlpha>()) fade->Restart();
}

void UIMainTaskContainer::FixEffectPos(const Ref<WidgetSprite>& box) { PlaceEffect(*box); }

void UIMainTaskContainer::PlaceEffect(const WidgetSprite& box) {
    // The frame has a different parent from the row, so the position goes through world space. It
    // is then lowered by half the box's height in whole numbers: 75 gives 37.
    const Vector3 inParent =
        TaskEffectObj->Parent()->GetTransform()->InverseTransformPoint(box.GetTransform()->Position());
    const float y = static_cast<float>(ToInt(inParent.y - static_cast<float>(box.Height() / 2)));
    TaskEffectObj->GetTransform()->SetLocalPosition({inParent.x, y, 0});
}

void UIMainTaskContainer::HideTaskEffect() {
    TaskEffectObj->SetActive(false);
    mEffectState = false;
}

void UIMainTaskContainer::OnFrame() {
    // The frame does not scroll with the rows, so it has to follow its row in each frame while the
    // spring or a drag moves the list.
    if (AutoRowShown() && (mTaskSpringPanel->Enabled() || mTaskItemView->IsDragging()))
        FixEffectPos(mAutoTaskItem->TaskBoxSpr);
}

void UIMainTaskContainer::OnNewbieGuideStart() {
    // Leaves mEffectState as it is, since the end of the guide reads it to decide whether the
    // frame returns.
    if (mEffectState) TaskEffectObj->SetActive(false);
}

void UIMainTaskContainer::OnNewbieGuideFinish() {
    if (mEffectState) TaskEffectObj->SetActive(true);
}

// ---- Clicks

void UIMainTaskContainer::OnClickTask(const Ref<UITaskItem>& taskItem) {
    const Ref<Task> task = taskItem->CurTask();
    if (!task) return Log::Info("taskItem.CurTask == null");
    const TASK_TYPE type = TypeOf(task->taskId);
    const Ref<Npc> me = Player::me()->npc;
    // In this state only the two named types may start; any other click ends with a tip before the
    // automatic task is touched. Without an npc the check is passed over.
    if (type != TASK_TYPE::emYaBiao && type != TASK_TYPE::emSingleYaBao && me && me->IsInBiaoCheState())
        return UIManager::PushScreenTip(StringsMgr::Get("PlayerIsInYaBiaoCarState"));

    AutoTaskManager& runner = AutoTaskManager::Instance();
    // Starts before the cases by type, because they act on the running task: one pauses it,
    // another reads its info back.
    runner.StartTask(taskItem->GetAutoTaskInfo(), false);
    if (type == TASK_TYPE::emCiTan && task->curStep == kFirstStep) {
        RemoteProcedureCall::CallServerScript("DailyTaskCmd", "citan", "firstdaybuff");
    } else if (type == TASK_TYPE::emQiYun && task->curStep == kFirstStep && !HasTeamOfTwo()) {
        // Holds the task just started until the player answers. The first answer only lifts the
        // hold; the second stops the task before lifting it, so that it cannot go on in between.
        runner.isStopTask = true;
        UIManager::ShowMessageActionBox(
            StringsMgr::Get("Task_emQiYunTips"), [] { AutoTaskManager::Instance().isStopTask = false; },
            [] {
                AutoTaskManager::Instance().StopTask(false);
                AutoTaskManager::Instance().isStopTask = false;
            });
    } else if (type == TASK_TYPE::emTime) {
        if (task->curStep == kFinished) {
            const TaskData* data = TaskManager::Instance().dicTaskDatas.Find(task->taskId);
            const int32_t* first = data ? data->referIds.Find(1) : nullptr;
            if (!first) return;
            // The window opens only when the task stands at the first of its references, the one
            // under key 1.
            if (*first == task->referId) {
                const Ref<LuaTable> over = LuaScriptMgr::GloablLuaEnv()->NewTable();
                over->Set("isOver", 1);
                UIManager::Instance().OpenUI("UITimerArrest", New<UILuaData>(over));
            }
            runner.OnDoTask(runner.GetAutoTaskInfo());
        }
        // This leads back into OnClickTask with a main task, which cannot reach this branch, so
        // the nesting ends after one level.
        OnAutoClickMainTask();
    }
    // Tells the guide which row was clicked: reference 1203 at step 1 gives "taskclick_1203_1".
    Messenger<std::string>::Broadcast(Key::Key_NewbieGuideKeyWord,
                                      Format("taskclick_{0}_{1}", task->referId, task->curStep));
}

Ref<UIMainTaskItem> UIMainTaskContainer::FirstOfType(int32_t type) const {
    // Goes by the dictionary's order and includes rows that the map hides, so a task that is out
    // of sight can still be found and clicked.
    for (const auto& [taskId, row] : m_TaskItemDict)
        if (static_cast<int32_t>(TypeOf(taskId)) == type) return row;
    return nullptr;
}

void UIMainTaskContainer::OnAutoClickMainTask() {
    if (const Ref<UIMainTaskItem> row = FirstOfType(static_cast<int32_t>(TASK_TYPE::emMain))) OnClickTask(row);
}

bool UIMainTaskContainer::TryClickTaskByType(int32_t type) {
    const Ref<UIMainTaskItem> row = FirstOfType(type);
    if (row) OnClickTask(row);
    // True means that a row was found, not that its task started, since OnClickTask may still
    // refuse.
    return static_cast<bool>(row);
}

int32_t UIMainTaskContainer::GetHadTaskIdByType(int32_t type) const {
    const Ref<UIMainTaskItem> row = FirstOfType(type);
    return row ? row->CurTask()->taskId : -1;
}
