/*
 * Asks the player to confirm or cancel something that needs items, one request at a time.
 * OnNewMsgInfo opens a request, or queues it while another is open; either button goes through
 * Trigger, which sends the answer and then opens the next request or closes the box.
 * RefreshMsgBoxInfo fills the widgets from mCurMsgInfo, and mIcons matches that request's
 * DisplayItems by index. Item messages are heard only while the box is active, and update an icon
 * in place.
 */
#include "hud/main/tips/UIItemTipBox.h"

#include "base/Format.h"
#include "engine/scene/SceneObject.h"
#include "items/Item.h"
#include "items/ItemEvents.h"
#include "items/ItemManager.h"
#include "items/cells/windows/UIPropItem.h"
#include "ui/UIEvents.h"
#include "ui/UIHelper.h"
#include "ui/UIManager.h"
#include "ui/notices/UIMsgBox.h"
#include "widgets/controls/WidgetButton.h"
#include "widgets/layout/WidgetGrid.h"
#include "widgets/text/WidgetLabel.h"

namespace {

constexpr float kButtonOffset = 96;
constexpr Vector3 kContentWithItems{0, -45, 0};
constexpr Vector3 kContentAlone{0, 92, 0};
/// How an icon of the box shows its item.
constexpr uint32_t kIconDisplay = 2;

}  // namespace

void UIItemTipBox::OnCreate() {
    UIHelper::AddBtnClickEvent(OkBtn, this, "OnClickOk");
    UIHelper::AddBtnClickEvent(CancelBtn, this, "OnClickCancel");
}

void UIItemTipBox::OnActivate() {
    mItemSubscriptions.Add<Ref<Item>>(MessengerKeyDefine::Key_AddItem, {this, &UIItemTipBox::OnAddItem});
    mItemSubscriptions.Add<Ref<Item>>(MessengerKeyDefine::Key_SyncItemCount, {this, &UIItemTipBox::OnAddItem});
}

void UIItemTipBox::Init(const Ref<UIInfo>& /*uiInfo*/) {
    // Subscribed here and not on activation, because the box is inactive between requests and
    // would miss the one that should open it.
    mSubscriptions.Add<Ref<ItemTipInfo>>(MessengerKeyDefine::Key_NewItemTipInfo, {this, &UIItemTipBox::OnNewMsgInfo});
}

void UIItemTipBox::ClearData() {
    // Requests dropped here get no answer, since CloseMsgBox does not call back.
    mInfoQueue.Clear();
    CloseMsgBox();
}

void UIItemTipBox::OnNewMsgInfo(const Ref<ItemTipInfo>& info) {
    if (!info) return;
    if (mCurMsgInfo) return mInfoQueue.Enqueue(info);
    mCurMsgInfo = info;
    RefreshMsgBoxInfo();
}

void UIItemTipBox::RefreshMsgBoxInfo() {
    const ItemTipInfo& info = *mCurMsgInfo;
    Owner()->SetActive(true);
    TitleLabel->SetText(UIMsgBox::CaptionOr(info.TitleStr, "cstr_Prompt"));
    OkBtnLabel->SetText(UIMsgBox::CaptionOr(info.OkBtnStr, "cstr_ok"));
    CancelBtnLabel->SetText(UIMsgBox::CaptionOr(info.CancelBtnStr, "cstr_cancel"));
    ContentLabel->SetText(Format(UIMsgBox::kContentFormat, info.Content));
    SetBtn(info.BtnType);
    mIcons = UIHelper::InitItem(PropGrid->GetTransform(), PropItem, info.DisplayItems.Count());
    for (int32_t index = 0; index < mIcons.Count(); ++index) SetItem(mIcons[index], index);
    PropGrid->Arrange();
    ContentLabel->GetTransform()->SetLocalPosition(info.DisplayItems.IsEmpty() ? kContentAlone : kContentWithItems);
}

void UIItemTipBox::SetItem(const Ref<UIPropItem>& icon, int32_t index) {
    const CommonMaterialData& needed = mCurMsgInfo->DisplayItems[index];
    icon->InitByCommonMaterialData(needed, kIconDisplay, 0, false);
    // With OnlyShowCostNum set, the number stays as InitByCommonMaterialData left it; otherwise
    // the owned and needed amounts replace it.
    if (!mCurMsgInfo->OnlyShowCostNum) {
        const int32_t owned = ItemManager::Instance().GetItemNumInBag(needed.itemIndex);
        icon->NumLabel->SetText(UIHelper::GetOwnCostNumShowDeepString(owned, needed.materialNum));
    }
    icon->FastSetClickDefault(dragtarget);
}

void UIItemTipBox::OnAddItem(const Ref<Item>& item) {
    if (!mCurMsgInfo || !item) return;
    const List<CommonMaterialData>& items = mCurMsgInfo->DisplayItems;
    // The second bound keeps the index valid should there be fewer icons than items.
    for (int32_t index = 0; index < items.Count() && index < mIcons.Count(); ++index) {
        if (items[index].itemIndex != item->index) continue;
        return SetItem(mIcons[index], index);
    }
}

void UIItemTipBox::SetBtn(eMsgBtnType type) {
    if (type == eMsgBtnType::Both) {
        UIMsgBox::ShowButtonAt(OkBtn, kButtonOffset);
        UIMsgBox::ShowButtonAt(CancelBtn, -kButtonOffset);
    } else if (type == eMsgBtnType::Single) {
        UIMsgBox::ShowButtonAt(OkBtn, 0);
        CancelBtn->Owner()->SetActive(false);
    }
}

void UIItemTipBox::Trigger(bool isOk) {
    // This reference keeps the request alive through the callback, which may lead to ClearData and
    // so empty mCurMsgInfo.
    const Ref<ItemTipInfo> info = mCurMsgInfo;
    if (!info) return;
    // The request still counts as open during the callback, so a new one raised from there joins
    // the end of the queue instead of overwriting the box.
    UIManager::MessageBoxCallBack(info->MsgCallBack, isOk);
    NextInfo();
}

void UIItemTipBox::NextInfo() {
    if (mInfoQueue.IsEmpty()) return CloseMsgBox();
    mCurMsgInfo = mInfoQueue.Dequeue();
    RefreshMsgBoxInfo();
}

void UIItemTipBox::CloseMsgBox() {
    // A null request is what lets OnNewMsgInfo show the next one at once.
    mCurMsgInfo = nullptr;
    Owner()->SetActive(false);
}
