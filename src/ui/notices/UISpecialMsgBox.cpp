/*
 * Asks questions with a left, a right and a close button, and runs the action of the one clicked.
 * A request waits in mInfoQueue until ShowNext makes it mCurMsgInfo. If its key is in
 * lisRegistKey, ShowNext has Answer run the right action, and Answer calls ShowNext again, so the
 * two go on through the queue until a question must be shown or none is left.
 */
#include "ui/notices/UISpecialMsgBox.h"

#include "base/Log.h"
#include "ui/UIEvents.h"
#include "ui/UIHelper.h"
#include "ui/controls/ItemCell.h"
#include "ui/notices/UIMsgBox.h"
#include "widgets/controls/Toggle.h"
#include "widgets/controls/WidgetButton.h"
#include "widgets/text/WidgetLabel.h"

namespace {

constexpr float kLeftButtonX = -119;
constexpr float kRightButtonX = 123;
constexpr Vector3 kContentWithItems{0, 140, 0};
constexpr Vector3 kContentAlone{0, 97, 0};

}  // namespace

void UISpecialMsgBox::OnCreate() {
    UIHelper::AddBtnClickEvent(leftBtn, this, "OnClickLeftBtn");
    UIHelper::AddBtnClickEvent(rightBtn, this, "OnClickRightBtn");
    UIHelper::AddBtnClickEvent(closeBtn, this, "OnClickCloseBtn");
}

void UISpecialMsgBox::Init(const Ref<UIInfo>&) {
    mSubscriptions.Add<Ref<SpecialMsgBoxInfo>>(MessengerKeyDefine::Key_NewSpecialMsgBoxInfo,
                                               {this, &UISpecialMsgBox::OnNewRequest});
}

void UISpecialMsgBox::ClearData() {
    // Lets the questions be asked again after logout. The requests, the one on show among them,
    // are dropped with no action run.
    lisRegistKey.Clear();
    mInfoQueue.Clear();
    ShowNext();
}

void UISpecialMsgBox::OnNewRequest(const Ref<SpecialMsgBoxInfo>& info) {
    if (!info) return;
    mInfoQueue.Enqueue(info);
    // While an action runs, mCurMsgInfo is normally still set, so a request that the action sends
    // waits for it to return.
    if (!mCurMsgInfo) ShowNext();
}

void UISpecialMsgBox::OnClickRightBtn() {
    // Added before Answer, so that a queued request with the same key is already answered without
    // being shown. Empty keys stay out, as they would match each request that has none.
    if (mCurMsgInfo && !mCurMsgInfo->RegistKey.empty() && neverShow->Value()) lisRegistKey.Add(mCurMsgInfo->RegistKey);
    Answer(&SpecialMsgBoxInfo::OnClickrBtn);
}

void UISpecialMsgBox::Answer(Callback<> SpecialMsgBoxInfo::*action) {
    const Ref<SpecialMsgBoxInfo> info = mCurMsgInfo;
    if (!info) return;
    Guarded("Message box action", (*info).*action);
    // The action may have moved the box on.
    if (info == mCurMsgInfo) ShowNext();
}

void UISpecialMsgBox::ShowNext() {
    mCurMsgInfo = mInfoQueue.IsEmpty() ? nullptr : mInfoQueue.Dequeue();
    if (!mCurMsgInfo) return Owner()->SetActive(false);
    if (lisRegistKey.Contains(mCurMsgInfo->RegistKey)) return Answer(&SpecialMsgBoxInfo::OnClickrBtn);
    Show(*mCurMsgInfo);
}

void UISpecialMsgBox::Show(const SpecialMsgBoxInfo& info) {
    // A tick must not carry over to the next question.
    neverShow->SetValue(false);
    neverShow->Owner()->SetActive(!info.RegistKey.empty());
    Owner()->SetActive(true);
    TitleLabel->SetText(UIMsgBox::CaptionOr(info.TitleStr, "cstr_Prompt"));
    leftBtnLabel->SetText(UIMsgBox::CaptionOr(info.LeftBtnStr, "cstr_Insist"));
    rightBtnLabel->SetText(UIMsgBox::CaptionOr(info.RightBtnStr, "cstr_UpVip"));
    ContentLabel->SetText(Format("[5F2B14FF]{0}[-]", info.Content));
    rightBtn->SetIsEnabled(info.enableRight);
    LayOutButtons(info.BtnType);
    ShowItems(info.ItemData);
}

void UISpecialMsgBox::LayOutButtons(eMsgBtnType type) {
    if (type == eMsgBtnType::Both) {
        UIMsgBox::ShowButtonAt(leftBtn, kLeftButtonX);
        UIMsgBox::ShowButtonAt(rightBtn, kRightButtonX);
    } else if (type == eMsgBtnType::Single) {
        UIMsgBox::ShowButtonAt(leftBtn, 0);
        rightBtn->Owner()->SetActive(false);
    }
}

void UISpecialMsgBox::ShowItems(const List<CommonMaterialData>& items) {
    // There are cells for exactly two items; with one or three, none is shown.
    const bool isPair = items.Count() == 2;
    itemPos->SetActive(isPair);
    ContentLabel->GetTransform()->SetLocalPosition(isPair ? kContentWithItems : kContentAlone);
    if (!isPair) return;
    leftItem->ShowTableItem(items.First(), /*opensTips=*/true);
    rightItem->ShowTableItem(items.Last(), /*opensTips=*/true);
}
