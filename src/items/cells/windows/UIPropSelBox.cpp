/*
 * Lets the player pick among bag items on behalf of whoever sent the open message, and broadcasts
 * the chosen ids under the name given in the request. Init must run first, as it subscribes to
 * that message and stores the window under which cells are borrowed. Rows, cells and
 * mDisplayItemList share one index, and the selection itself is kept solely in whether a row's
 * mark is active. While an auto task runs, a count-down confirms the choice.
 */
#include "items/cells/windows/UIPropSelBox.h"

#include "base/Numbers.h"
#include "base/Text.h"
#include "core/MessengerKeyDefine.h"
#include "engine/scene/Time.h"
#include "items/Item.h"
#include "items/ItemManager.h"
#include "items/cells/windows/UIPropItem.h"
#include "items/cells/windows/UIPropItemMgr.h"
#include "map/autoplay/AutoTaskManager.h"
#include "ui/UIEvents.h"
#include "ui/UIHelper.h"
#include "ui/UIInfo.h"
#include "ui/controls/UIGeneralItem.h"
#include "ui/notices/PropSelectionInfo.h"
#include "widgets/WidgetSprite.h"
#include "widgets/layout/WidgetGrid.h"

namespace {

constexpr uint32_t kNameAndCount = Underlying(ePropShowItem::ShowName) | Underlying(ePropShowItem::ShowNum);

Ref<SceneObject> MarkOf(const Ref<UIGeneralItem>& row) { return row->Icon->Owner(); }

}  // namespace

void UIPropSelBox::Init(const Ref<UIInfo>& uiInfo) {
    mBaseUIInfo = uiInfo;
    mRequests.Add<Ref<PropSelectionInfo>>(MessengerKeyDefine::Key_OpenPropSel, {this, &UIPropSelBox::DoStartPropSel});
    UIHelper::AddBtnClickEvent(SelectBtn, this, "OnSelect");
    UIHelper::AddBtnClickEvent(CloseBtn, this, "Close");
}

void UIPropSelBox::DoStartPropSel(const Ref<PropSelectionInfo>& selInfo) {
    // Cells of an earlier request go back to the pool before new ones are borrowed.
    ResetData();
    mCurSelectionInfo = selInfo;
    // Items not in the main bag are skipped, so rows may not match the request's positions: if the
    // second of three is absent, row 1 shows the third.
    for (const ItemIndex& index : selInfo->SelectionIndexes)
        if (const Ref<Item> item = ItemManager::Instance().GetItemByIndex(index, ITEM_ROOM::MAINBAG))
            mDisplayItemList.Add(item);
    if (mDisplayItemList.IsEmpty()) return Close();
    Owner()->SetActive(true);
    ShowRows();
    // ShowRows has just cleared the marks, so this toggle marks the first row.
    SelectProp(0);
}

void UIPropSelBox::ShowRows() {
    mUsedPropItem = UIHelper::InitItem(PropGrid->GetTransform(), PropItem, mDisplayItemList.Count());
    for (int32_t index = 0; index < mUsedPropItem.Count(); ++index) {
        const Ref<UIGeneralItem> row = mUsedPropItem[index];
        MarkOf(row)->SetActive(false);
        // The name carries the row's index, which OnClickEvent reads back.
        const Ref<UIPropItem> cell = UIPropItemMgr::Instance().GetPropItem(mBaseUIInfo->RootUI, row->GetTransform(),
                                                                           Vector3(0), Format("item_{0}", index));
        // ResetData finds the borrowed cell through this reference.
        row->ExtObj = cell->Owner();
        cell->Init(mDisplayItemList[index], 0, kNameAndCount);
        cell->FastSetClickEvent(this, "OnClickEvent");
    }
    PropGrid->Arrange();
}

void UIPropSelBox::OnClickEvent(const Ref<SceneObject>& obj) {
    // "item_2" splits into "item" and "2", which selects row 2.
    const List<std::string> parts = Text::Split(obj->Name(), '_');
    if (parts.First() != "item") return;
    SelectProp(Parse<int32_t>(parts[1]));
    // A choice by hand stops the automatic confirmation.
    mAutoTaskCountDown.reset();
}

void UIPropSelBox::SelectProp(int32_t index) {
    if (!mUsedPropItem.HasIndex(index) || !mCurSelectionInfo) return;
    const Ref<SceneObject> mark = MarkOf(mUsedPropItem[index]);
    // A click on a marked row unmarks it, so the selection can become empty. In single selection,
    // marking a row first clears the others.
    const bool marks = !mark->Active();
    if (marks && !mCurSelectionInfo->IsMulSel)
        for (const Ref<UIGeneralItem>& row : mUsedPropItem) MarkOf(row)->SetActive(false);
    mark->SetActive(marks);
}

List<uint32_t> UIPropSelBox::GetSelectedProp() const {
    List<uint32_t> ids;
    for (int32_t index = 0; index < mUsedPropItem.Count(); ++index) {
        const uint32_t id = mDisplayItemList[index]->id;
        // An item may have left the game while the box was open, so its id is checked again.
        if (MarkOf(mUsedPropItem[index])->Active() && ItemManager::Instance().GetItemByID(id)) ids.Add(id);
    }
    return ids;
}

void UIPropSelBox::DoSelect(bool sel) const {
    if (!mCurSelectionInfo) return;
    // A refusal is broadcast too, as an empty list, so the listener gets an answer either way.
    Messenger<List<uint32_t>>::Broadcast(Symbol(mCurSelectionInfo->SelectionCallback),
                                         sel ? GetSelectedProp() : List<uint32_t>());
}

void UIPropSelBox::Finish(bool sel) {
    // The answer must go out first, because ClearData empties the rows and items from which the
    // ids are read.
    DoSelect(sel);
    ClearData();
}

void UIPropSelBox::ClearData() {
    ResetData();
    Owner()->SetActive(false);
}

void UIPropSelBox::ResetData() {
    mDisplayItemList.Clear();
    // The exchanges empty the list and each row's reference, so a later call does not return the
    // same cells again.
    for (const Ref<UIGeneralItem>& row : std::exchange(mUsedPropItem, {}))
        if (const Ref<SceneObject> cell = std::exchange(row->ExtObj, nullptr))
            UIPropItemMgr::Instance().Release(mBaseUIInfo->RootUI, cell->GetComponent<UIPropItem>());
}

void UIPropSelBox::OnActivate() {
    mWhileShown.Add(MessengerKeyDefine::Key_CloseAllUI, {this, &UIPropSelBox::Close});
    // The deadline is set only if an auto task is running when the box appears.
    if (AutoTaskManager::Instance().autoTask) mAutoTaskCountDown = Time::Real() + AutoTaskWaitTime;
}

void UIPropSelBox::OnDeactivate() {
    mWhileShown.RemoveAll();
    mAutoTaskCountDown.reset();
}

void UIPropSelBox::OnFixedStep() {
    // Checked before the deadline, so a count-down cannot confirm once the auto task has ended.
    if (!AutoTaskManager::Instance().autoTask) mAutoTaskCountDown.reset();
    if (mAutoTaskCountDown && Time::Real() > *mAutoTaskCountDown) OnSelect();
}
