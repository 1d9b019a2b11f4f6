/*
 * Binds a tracker row to a task: it sets the text, fits the box to it, lets the automatic task
 * start or go on, and then fills the reward icons. The same row is bound again for other tasks, so
 * the icon cells are kept in a list, reused by index, and given back to their manager when fewer
 * are needed.
 */
#include "tasks/windows/tracker/UIMainTaskItem.h"

#include "base/Numbers.h"
#include "base/Text.h"
#include "core/Messenger.h"
#include "items/cells/windows/UIPropItem.h"
#include "items/cells/windows/UIPropItemMgr.h"
#include "map/autoplay/AutoTaskManager.h"
#include "tasks/Task.h"
#include "tasks/TaskEvents.h"
#include "tasks/TaskManager.h"
#include "tasks/TaskTarget.h"
#include "tasks/daily/DailyTaskManager.h"
#include "ui/UIBase.h"
#include "ui/UIHelper.h"
#include "widgets/WidgetSprite.h"
#include "widgets/layout/TableLayout.h"
#include "widgets/layout/WidgetGrid.h"
#include "widgets/text/WidgetLabel.h"
#include "world/player/Player.h"

namespace {

using TASK_TYPE = TaskManager::TASK_TYPE;

constexpr int32_t kNoFaction = -1;
constexpr int32_t kDailyAwardType = 5;
constexpr uint32_t kPlainCell = 0, kCellWithCount = 2;
constexpr size_t kItemKeyLength = 4;

}  // namespace

void UIMainTaskItem::OnStart() {
    Messenger<int32_t>::AddListener(MessengerKeyDefine::Key_RefreshMainTaskItemTips,
                                    {this, &UIMainTaskItem::RefreshTips});
    mListening = true;
}

void UIMainTaskItem::Destory() {
    // Clears the mark as it reads it, so a second call, or one on a row that never started, does
    // nothing.
    if (!std::exchange(mListening, false)) return;
    Messenger<int32_t>::RemoveListener(MessengerKeyDefine::Key_RefreshMainTaskItemTips,
                                       {this, &UIMainTaskItem::RefreshTips});
}

void UIMainTaskItem::InitTask(int32_t taskId, bool isNewTask, bool isAutoTask) {
    // Has to come first, because OnInitTask works on the current task and its target text.
    UITaskItem::InitTask(taskId, isNewTask, isAutoTask);
    OnInitTask(isNewTask, isAutoTask);
}

AutoTaskInfo UIMainTaskItem::GetAutoTaskInfo() { return TraceOfTask(); }

void UIMainTaskItem::OnInitTask(bool isNewTask, bool isAutoTask) {
    TaskContentLabel->SetText("[D5E2FA]" + mCurTaskAllTargetsContent + "[-]");
    // Measures the printed text, so the label must have its new content by now.
    AutoSetTaskHeight();
    AutoTaskManager& runner = AutoTaskManager::Instance();
    // Read once before anything starts, so that a start further down does not change which branch
    // this row takes.
    const AutoTaskInfo running = runner.GetAutoTaskInfo();
    const AutoTaskInfo mine = GetAutoTaskInfo();
    if (mCurTask && !mine.IsEmpty()) {
        const int32_t taskId = mCurTask->taskId;
        const TASK_TYPE type = TaskManager::Instance().GetTaskType(taskId);
        if (running.IsEmpty()) {
            if (isNewTask && type == TASK_TYPE::emTeam) runner.StartTask(mine, false);
            // Starting may click rows, and so bind this one anew.
            for (const Ref<TaskTarget>& target : List<Ref<TaskTarget>>(mCurTask->curTargets))
                if (target->IsAutoTask()) runner.StartTask(static_cast<int32_t>(type));
            if (isAutoTask) runner.StartTask(static_cast<int32_t>(type));
        } else if (running.taskID == taskId || (running.IsMainTask() && type == TASK_TYPE::emMain)) {
            runner.StartTaskLate(this, isNewTask);
        }
    }
    RefreshAward();
    if (TaskTable) TaskTable->ArrangeLater();
}

void UIMainTaskItem::AutoSetTaskHeight() {
    if (mCurTask) TaskBoxSpr->SetHeight(ToInt(TaskContentLabel->PrintedSize().y) + kBoxMargin);
}

void UIMainTaskItem::RefreshTips(int32_t taskId) {
    // The message reaches each listening row, and only the one bound to that task reacts.
    if (mCurTask && mCurTask->taskId == taskId) SetRedTips();
}

const Ref<UIBase>& UIMainTaskItem::BaseUI() {
    // Looked up on first use and then kept; a search that finds nothing is repeated at the next
    // call.
    if (!mBaseUI) mBaseUI = Owner()->GetComponentInParent<UIBase>();
    return mBaseUI;
}

// ---- Reward icons

void UIMainTaskItem::RefreshAward() {
    if (!ItemAwardGrid || !mCurTask) return;
    switch (TaskManager::Instance().GetTaskType(mCurTask->taskId)) {
        case TASK_TYPE::emDaily:
        case TASK_TYPE::emFamilyDaily: ShowDailyAward(); break;
        case TASK_TYPE::emTime: ShowTimeAward(); break;
        // Other types show no icons, so the cells left from an earlier task of this row are given
        // back.
        default: return ReleaseFrom(0);
    }
}

void UIMainTaskItem::ShowDailyAward() {
    const Ref<DailyTaskAward> award =
        DailyTaskManager::Instance().GetDailyTaskAwardByIdAndType(mCurTask->taskData.awardID, kDailyAwardType);
    const auto bracket = award ? award->GetdataByLevel(Player::me()->GetLevel()) : nullptr;
    if (!bracket) return;
    const List<CommonMaterialData> entries = UIHelper::String2CommonMaterialDatas(bracket->nValue, ";");
    for (int32_t at = 0; at < entries.Count(); ++at) {
        const Ref<UIPropItem> cell = CellAt(at);
        cell->Init(entries[at], kPlainCell, 0, false);
        cell->FastSetClickDefault();
    }
    // If the row had four cells and this award has two entries, cells 0 and 1 were filled again
    // and the other two go back.
    ReleaseFrom(entries.Count());
    ItemAwardGrid->Arrange();
}

void UIMainTaskItem::ShowTimeAward() {
    const int32_t faction = Player::me()->GetFactionId();
    List<const TaskAward*> kept;
    for (const TaskAward& award : mCurTask->referData.fixAward) {
        // The item key below reads four values, so an award with fewer is left out.
        if (award.values.Count() < static_cast<int32_t>(kItemKeyLength)) continue;
        // Only the first condition counts. An award without one, or with one that names no
        // faction, is kept for every player.
        const int32_t named = award.conditions.IsEmpty() ? kNoFaction : CheckIsSelfFaction(award.conditions[0]);
        if (named == kNoFaction || named == faction) kept.Add(&award);
    }
    if (kept.IsEmpty()) return;
    for (int32_t at = 0; at < kept.Count(); ++at) {
        const TaskAward& award = *kept[at];
        const ItemIndex item{award.values[0], award.values[1], award.values[2], award.values[3]};
        const Ref<UIPropItem> cell = CellAt(at);
        cell->Init(item, kCellWithCount, static_cast<uint16_t>(award.itemCnt), nullptr, 0);
        cell->FastSetClickDefault();
    }
    ReleaseFrom(kept.Count());
    ItemAwardGrid->Arrange();
}

Ref<UIPropItem> UIMainTaskItem::CellAt(int32_t index) {
    // Callers count up from 0, so a cell that is missing is the next one, and adding it at the end
    // gives it the right index.
    if (index < mPropItems.Count()) return mPropItems[index];
    const Ref<UIPropItem> cell =
        UIPropItemMgr::Instance().GetPropItem(BaseUI(), ItemAwardGrid->GetTransform(), {}, "item", "UI", false);
    mPropItems.Add(cell);
    return cell;
}

void UIMainTaskItem::ReleaseFrom(int32_t count) {
    // Runs from the end so that a removal does not shift the cells still to be visited.
    for (int32_t at = mPropItems.Count() - 1; at >= count; --at) {
        UIPropItemMgr::Instance().Release(BaseUI(), mPropItems[at]);
        mPropItems.RemoveAt(at);
    }
}

int32_t UIMainTaskItem::CheckIsSelfFaction(const std::string& szCondition) {
    // The order is the faction id less one, so it must not change: "x:IsHuo()" is found at index 2
    // and gives 3. Text without a colon, or with another name after it, gives kNoFaction.
    static constexpr std::array<std::string_view, 5> kFactions{"IsMu()", "IsShui()", "IsHuo()", "IsTu()", "IsJin()"};
    const List<std::string> parts = Text::Split(szCondition, ':');
    if (parts.Count() < 2) return kNoFaction;
    const auto found = std::ranges::find(kFactions, parts[1]);
    return found == kFactions.end() ? kNoFaction : static_cast<int32_t>(found - kFactions.begin()) + 1;
}
