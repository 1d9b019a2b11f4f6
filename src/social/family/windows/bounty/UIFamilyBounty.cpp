/*
 * Shows the member's own bounty tasks, sums what the completed ones pay and sends the report.
 * OnActivate asks for the task list, and the list, reward and task messages lead to Refresh, which
 * rebuilds the rows and totals from FamilyBountyManager. Rows, taskIndexMap_ and the manager's
 * list share one order, so an index found in one is used in the others after a range check. Item
 * messages take a shorter path and redraw a single row. Reporting goes from OnPostButton, through
 * a confirmation when tasks are unfinished, to PostTask.
 */
#include "social/family/windows/bounty/UIFamilyBounty.h"

#include "core/values/CostData.h"
#include "engine/scene/SceneObject.h"
#include "items/Item.h"
#include "items/ItemEvents.h"
#include "items/ItemManager.h"
#include "items/UIHelperItems.h"
#include "items/cells/windows/UIPropItem.h"
#include "items/cells/windows/UIPropItemMgr.h"
#include "social/SocialEvents.h"
#include "social/family/FamilyBountyManager.h"
#include "social/family/FamilyBountySetting.h"
#include "social/family/windows/bounty/FamilyBountyItem.h"
#include "ui/UIHelper.h"
#include "ui/UIManager.h"
#include "widgets/WidgetSprite.h"
#include "widgets/layout/ScrollView.h"
#include "widgets/layout/TableLayout.h"
#include "widgets/text/WidgetLabel.h"

namespace {

using namespace MessengerKeyDefine;

// Slots 0 and 1 hold items earned by tasks, and slots from 2 up to kRewardSlots hold the rewards
// of the report, so the first report slot has to equal the number of task slots.
constexpr int32_t kTaskItemSlots = 2;
constexpr int32_t kFirstFinishSlot = 2;
constexpr uint32_t kRewardCellShow = 2;
constexpr std::string_view kNothingDone = "你還未完成任何任務，無法上報";
constexpr std::string_view kPostedAlready = "請勿重複上報";
constexpr std::string_view kPostUnfinished = "您還沒有完成全部任務\n上報後，剩餘任務將無法完成";

FamilyBountyManager& Bounty() { return FamilyBountyManager::Instance(); }

/// A reward cell counts in 16 bits.
Ref<Item> RewardItem(const ItemIndex& index, int64_t count) {
    const Ref<Item> item = Item::CreateItem(index);
    if (item) item->count = static_cast<uint16_t>(count);
    return item;
}

}  // namespace

void UIFamilyBounty::OnCreate() {
    UIBase::OnCreate();
    RegMsg();
}

void UIFamilyBounty::OnDispose() {
    UnRegMsg();
    UIBase::OnDispose();
}

void UIFamilyBounty::OnActivate() {
    UIBase::OnActivate();
    FamilyBountyManager::GetTaskInfoList();
}

// Registered in OnCreate and dropped in OnDispose, so the window keeps following the messages
// while it is hidden.
void UIFamilyBounty::RegMsg() {
    mSubscriptions.Add(Key_FamilyBountyTaskList, {this, &UIFamilyBounty::OnTaskList});
    mSubscriptions.Add(Key_FamilyBountyGetReward, {this, &UIFamilyBounty::OnGetReward});
    mSubscriptions.Add<int32_t>(Key_FamilyBountyUpdateTask, {this, &UIFamilyBounty::UpdateTask});
    mSubscriptions.Add<bool>(Key_FamilyBountySurePost, {this, &UIFamilyBounty::OnSurePost});
    mSubscriptions.Add<int32_t>(Key_FamilyBountySeekSucceed, {this, &UIFamilyBounty::SendSeekInfoToFamily});
    mSubscriptions.Add<Ref<Item>>(Key_AddItem, {this, &UIFamilyBounty::OnAddItem});
    mSubscriptions.Add<Ref<Item>>(Key_SyncItemCount, {this, &UIFamilyBounty::ItemCount});
}

void UIFamilyBounty::UnRegMsg() { mSubscriptions.RemoveAll(); }

void UIFamilyBounty::OnClickEvent(const Ref<SceneObject>& obj) {
    if (obj->Name() == "closeBtn") UIManager::Instance().CloseUI(Owner()->Name());
}

void UIFamilyBounty::Refresh() {
    // BuildRows just sets entries, so without this the ids of tasks that left the list would still
    // point at rows.
    taskIndexMap_.Clear();
    const List<Ref<FamilyBountyTaskData>>& list = Bounty().GetTaskList();
    BuildRows(list);
    UpdateReward(list);
    leftTime->SetText(ToText(Bounty().GetSeekCount()));
    UpdateRewardState();
    table->Arrange();
    scrollView->ResetPosition();
}

void UIFamilyBounty::BuildRows(const List<Ref<FamilyBountyTaskData>>& list) {
    uiTaskList_ = UIHelper::InitItem(table->GetTransform(), templateItem, list.Count());
    for (int32_t index = 0; index < list.Count(); ++index) {
        taskIndexMap_.Set(list[index]->id, index);
        // The owner goes in before RefreshUI because the row borrows its item cell from that
        // window.
        uiTaskList_[index]->owner = Ref<UIBase>(this);
        uiTaskList_[index]->RefreshUI(list[index]);
    }
}

// Adds up the rewards of completed tasks by currency type and by item, then fills the fixed slots.
// Two completed tasks paying 100 and 150 of type 1, one of which also pays 30 of type 2, give two
// money slots with 250 and 30. Tasks without a settings row add neither a reward nor to the
// completed count.
void UIFamilyBounty::UpdateReward(const List<Ref<FamilyBountyTaskData>>& list) {
    Dictionary<int32_t, int64_t> currencies;
    Dictionary<ItemIndex, int64_t> items;
    int32_t complete = 0;
    for (const Ref<FamilyBountyTaskData>& task : list) {
        if (!task->IsComplete()) continue;
        const Ref<FamilyBountyTask> row = FamilyBountySetting::Instance().GetTask(task->id);
        if (!row) continue;
        for (const FamilyBountyMaterialReward& money : row->material) currencies.GetOrAdd(money.type) += money.count;
        for (const FamilyBountyItemReward& item : row->item)
            items.GetOrAdd({item.genre, item.detailType, item.particular, item.level}) += item.count;
        ++complete;
    }

    // A money slot needs both a label and an icon, so the shorter list sets how many there are.
    const int32_t moneySlots = std::min(moneys.Count(), icons.Count());
    for (int32_t slot = 0; slot < moneySlots; ++slot) {
        const bool filled = slot < currencies.Count();
        moneys[slot]->Owner()->SetActive(filled);
        // Unfilled slots are hidden, since an earlier refresh may have left them showing a
        // currency.
        icons[slot]->Owner()->SetActive(filled);
        if (!filled) continue;
        const auto& [type, total] = currencies.EntryAt(slot);
        moneys[slot]->SetText(ToText(total));
        icons[slot]->SetSpriteName(UIHelper::GetMoneySpriteName(static_cast<eCurrencyType>(type)));
    }

    process_ = complete;
    totalTaskCount_ = list.Count();
    totalProcess->SetText(Format("{0}/{1}", process_, totalTaskCount_));

    for (int32_t slot = 0; slot < kTaskItemSlots; ++slot)
        ShowRewardItem(
            slot, slot < items.Count() ? RewardItem(items.EntryAt(slot).first, items.EntryAt(slot).second) : nullptr);
    const List<FamilyBountyFinishReward>& finish = FamilyBountySetting::Instance().GetFinishReward();
    for (int32_t slot = kFirstFinishSlot; slot < kRewardSlots; ++slot) {
        // Slot 2 shows finish[0] and slot 3 shows finish[1]; a slot beyond the configured rewards
        // is cleared. These rewards are shown whatever the number of completed tasks.
        const int32_t at = slot - kFirstFinishSlot;
        if (at >= finish.Count()) {
            ShowRewardItem(slot, nullptr);
            continue;
        }
        const FamilyBountyFinishReward& reward = finish[at];
        ShowRewardItem(slot, RewardItem({reward.rewardItemGenre, reward.rewardItemDetailType, reward.rewardParticular,
                                         reward.rewardItemLevel},
                                        reward.rewardItemCount));
    }
    postButton->SetActive(!Bounty().IsPosted());
}

// Shows an item in a reward slot, or hides the slot's cell when the item is null. A cell is
// created the first time its slot has something to show and then stays in propItems_, so later
// refreshes reuse it instead of stacking new cells at the same position. Slots without a
// configured position are ignored.
void UIFamilyBounty::ShowRewardItem(int32_t slot, const Ref<Item>& item) {
    if (!itemPositions.HasIndex(slot)) return;
    Ref<UIPropItem>* kept = propItems_.Find(slot);
    if (!item) {
        if (kept) (*kept)->Owner()->SetActive(false);
        return;
    }
    if (!kept)
        kept = &propItems_.Add(
            slot, UIPropItemMgr::Instance().GetPropItem(this, itemPositions[slot]->GetTransform(), {}, "reward", "UI"));
    const Ref<UIPropItem>& cell = *kept;
    cell->Owner()->SetActive(true);
    cell->Init(item, 0, kRewardCellShow);
    cell->FastSetClickDefault();
}

// Runs after BuildRows in Refresh because it hides the buttons of the rows just built.
void UIFamilyBounty::UpdateRewardState() {
    if (!Bounty().IsPosted()) return;
    postButton->SetActive(false);
    for (const Ref<FamilyBountyItem>& row : uiTaskList_) row->UpdateGetRewardState();
}

void UIFamilyBounty::RefreshTaskUI(int32_t taskId) {
    const int32_t* index = taskIndexMap_.Find(taskId);
    // The range check covers an index that no longer has a row.
    if (index && uiTaskList_.HasIndex(*index)) uiTaskList_[*index]->RefreshUI(Bounty().GetTask(taskId));
}

// Tests run from refusal to sending: with 0 of 5 tasks done it shows a tip, with 3 of 5 it asks
// first, and with 5 of 5 it reports at once. The message box is given the text of
// Key_FamilyBountySurePost, the message on which OnSurePost receives the answer.
void UIFamilyBounty::OnPostButton() {
    if (process_ == 0) return UIManager::PushScreenTip(std::string(kNothingDone));
    if (posted_) return UIManager::PushScreenTip(std::string(kPostedAlready));
    if (process_ < totalTaskCount_)
        return UIManager::ShowMessageBox(std::string(kPostUnfinished), std::string(Key_FamilyBountySurePost.Text()),
                                         eMsgBtnType::Both);
    PostTask();
}

void UIFamilyBounty::OnSurePost(bool sure) {
    if (sure) PostTask();
}

void UIFamilyBounty::PostTask() {
    // Set as the request goes out, so a second press is refused without waiting for the manager to
    // say that the bounty is posted.
    posted_ = true;
    FamilyBountyManager::GetOfferReward();
}

void UIFamilyBounty::SendSeekInfoToFamily(int32_t taskId) {
    const int32_t* index = taskIndexMap_.Find(taskId);
    if (index && uiTaskList_.HasIndex(*index)) uiTaskList_[*index]->SendSeekInfoToFamily();
}

void UIFamilyBounty::OnAddItem(Ref<Item> item) { RefreshGoodsCount(item->id); }
void UIFamilyBounty::ItemCount(Ref<Item> item) { RefreshGoodsCount(item->id); }

// Redraws the row that needs the changed item. The id finds the item in the bag, and the
// comparison uses the item's index, which names its kind, because the row's own item was created
// for display and is not the piece in the bag. An id that finds nothing changes nothing.
void UIFamilyBounty::RefreshGoodsCount(uint32_t itemId) {
    const Ref<Item> changed = ItemManager::Instance().GetItemByID(itemId);
    if (!changed) return;
    const List<Ref<FamilyBountyTaskData>>& list = Bounty().GetTaskList();
    for (int32_t index = 0; index < uiTaskList_.Count(); ++index) {
        const Ref<Item>& needed = uiTaskList_[index]->NeededItem();
        if (!needed || needed->index != changed->index) continue;
        // The manager's list may have changed since the rows were built, hence the check on the
        // list as well as the loop over rows.
        if (list.HasIndex(index)) uiTaskList_[index]->RefreshUI(list[index]);
        return;
    }
}
