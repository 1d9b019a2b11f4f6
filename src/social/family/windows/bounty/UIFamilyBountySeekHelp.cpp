/*
 * Lists the tasks another member asks help with and keeps their item counts and the player's
 * remaining helps up to date. OpenWindow stores the member and asks for his list; when the list
 * message comes, OnSeekHelpList builds the rows from FamilyBountyManager. Afterwards a help result
 * updates the counter alone, while item messages redraw the row that needs the item. Rows and the
 * manager's task list are matched by index.
 */
#include "social/family/windows/bounty/UIFamilyBountySeekHelp.h"

#include "engine/scene/SceneObject.h"
#include "items/Item.h"
#include "items/ItemEvents.h"
#include "items/ItemManager.h"
#include "social/SocialEvents.h"
#include "social/family/FamilyBountyManager.h"
#include "social/family/windows/bounty/FamilyBountySeekItem.h"
#include "ui/UIHelper.h"
#include "ui/UIInfo.h"
#include "ui/UIManager.h"
#include "widgets/layout/ScrollView.h"
#include "widgets/layout/TableLayout.h"
#include "widgets/text/WidgetLabel.h"

namespace {

using namespace MessengerKeyDefine;

FamilyBountyManager& Bounty() { return FamilyBountyManager::Instance(); }

}  // namespace

// The listeners come and go with the window's showing, so that a window shown again hears again.
void UIFamilyBountySeekHelp::OnActivate() {
    UIBase::OnActivate();
    mSubscriptions.Add(Key_FamilyBountySeekList, {this, &UIFamilyBountySeekHelp::OnSeekHelpList});
    mSubscriptions.Add(Key_FamilyBountyForHelp, {this, &UIFamilyBountySeekHelp::OnForHelpResult});
    mSubscriptions.Add<Ref<Item>>(Key_AddItem, {this, &UIFamilyBountySeekHelp::OnItem});
    mSubscriptions.Add<Ref<Item>>(Key_SyncItemCount, {this, &UIFamilyBountySeekHelp::OnItem});
}

void UIFamilyBountySeekHelp::OnDeactivate() {
    mSubscriptions.RemoveAll();
    UIBase::OnDeactivate();
}

void UIFamilyBountySeekHelp::OpenWindow(const Ref<WidgetFont>& font, const Ref<UIInfo>& info) {
    UIBase::OpenWindow(font, info);
    // The member is stored before the request because OnSeekHelpList hands memberId_ to the rows.
    // Opening without data of this type keeps the member from the previous opening.
    if (const auto data = info ? info->Data.Cast<UIFamilyBountySeekHelpData>() : nullptr) memberId_ = data->memberId;
    FamilyBountyManager::GetSeekHelpList(memberId_);
}

void UIFamilyBountySeekHelp::OnClickEvent(const Ref<SceneObject>& obj) {
    if (obj->Name() == "CloseBtn") UIManager::Instance().CloseUI("UIFamilyBountySeekHelp");
}

void UIFamilyBountySeekHelp::OnSeekHelpList() {
    leftSeekCount->SetText(ToText(Bounty().GetPayCount()));
    memberName->SetText(Bounty().GetMemeberName());
    const List<int32_t>& tasks = Bounty().GetSeekListData();
    seekItemList_ = UIHelper::InitItem(table->GetTransform(), templateItem, tasks.Count());
    for (int32_t index = 0; index < tasks.Count(); ++index) {
        // RefreshUI fetches the row's item cell through the owner, so the owner has to be set
        // first.
        seekItemList_[index]->owner = Ref<UIBase>(this);
        seekItemList_[index]->RefreshUI(memberId_, tasks[index]);
    }
    table->Arrange();
    scrollView->ResetPosition();
}

// Rows are left alone here; a change in the player's items reaches them through OnItem.
void UIFamilyBountySeekHelp::OnForHelpResult() { leftSeekCount->SetText(ToText(Bounty().GetPayCount())); }

void UIFamilyBountySeekHelp::OnItem(Ref<Item> item) { RefreshGoodsCount(item->id); }

// Compares by item index, the kind of item, since the needed item is a display copy with no piece
// in the bag behind it. The row is redrawn through RefreshUI, which also renews the count its
// button relies on.
void UIFamilyBountySeekHelp::RefreshGoodsCount(uint32_t itemId) {
    const Ref<Item> changed = ItemManager::Instance().GetItemByID(itemId);
    if (!changed) return;
    const List<int32_t>& tasks = Bounty().GetSeekListData();
    for (int32_t index = 0; index < seekItemList_.Count(); ++index) {
        const Ref<Item>& needed = seekItemList_[index]->NeededItem();
        if (!needed || needed->index != changed->index) continue;
        // Guards against a task list that has become shorter since the rows were built.
        if (tasks.HasIndex(index)) seekItemList_[index]->RefreshUI(memberId_, tasks[index]);
        return;
    }
}
