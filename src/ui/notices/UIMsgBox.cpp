/*
 * Puts questions to the player one by one and reports the answers by the requests' callback names.
 * Requests come in by messenger and wait in mInfoQueue while mCurMsgInfo holds the one on show;
 * ShowNext moves the box on, or hides it when none is left. Clicks and CountDown go through
 * Answer, whereas CutDown and a withdrawal go straight to ShowNext and so send no answer.
 */
#include "ui/notices/UIMsgBox.h"

#include "base/Log.h"
#include "data/StringsMgr.h"
#include "ui/UIEvents.h"
#include "ui/UIHelper.h"
#include "ui/UIManager.h"
#include "ui/controls/ItemCell.h"
#include "widgets/controls/Toggle.h"
#include "widgets/controls/WidgetButton.h"
#include "widgets/layout/WidgetGrid.h"
#include "widgets/text/WidgetLabel.h"

namespace {

constexpr float kButtonOffset = 180;
constexpr Vector3 kContentWithItems{0, 14, 0};
constexpr Vector3 kContentAlone{0, 66, 0};

/// A faulty action must not leave the box in the player's way.
void RunWithClick(const Callback<>& action) {
    if (!action) return;
    Guarded("Message box action", action);
    UIManager::PlayClickSound();
}

void SendAnswer(const Ref<MsgBoxInfo>& info, bool isOk) {
    Guarded("Message box answer", [&] { UIManager::MessageBoxCallBack(info->MsgCallBack, isOk); });
}

}  // namespace

std::string UIMsgBox::CaptionOr(const std::string& caption, std::string_view key) {
    return caption.empty() ? StringsMgr::Get(key) : caption;
}

void UIMsgBox::ShowButtonAt(const Ref<WidgetButton>& button, float x) {
    // A box with a single button hides Cancel, so the next one with both must show it again.
    button->Owner()->SetActive(true);
    Vector3 position = button->GetTransform()->LocalPosition();
    position.x = x;
    button->GetTransform()->SetLocalPosition(position);
}

void UIMsgBox::OnCreate() {
    UIHelper::AddBtnClickEvent(OkBtn, this, "OnClickOk");
    UIHelper::AddBtnClickEvent(CancelBtn, this, "OnClickCancel");
}

void UIMsgBox::Init(const Ref<UIInfo>&) {
    mSubscriptions.Add<Ref<MsgBoxInfo>>(MessengerKeyDefine::Key_NewMsgBoxInfo, {this, &UIMsgBox::OnNewRequest});
    mSubscriptions.Add<std::string>(MessengerKeyDefine::Key_RemoveMsgBoxInfo, {this, &UIMsgBox::OnWithdraw});
    mSubscriptions.Add<>(kClearEvent, {this, &UIMsgBox::ClearData});
}

void UIMsgBox::ClearData() {
    // The queue is emptied before the answers go out, as an answer may bring in a new request and
    // change the list under the loop. Clear then drops such late requests unanswered.
    for (const Ref<MsgBoxInfo>& waiting : std::exchange(mInfoQueue, {})) SendAnswer(waiting, false);
    mInfoQueue.Clear();
    ShowNext();
}

void UIMsgBox::OnNewRequest(const Ref<MsgBoxInfo>& info) {
    if (!info) return;
    mInfoQueue.Add(info);
    if (!mCurMsgInfo) ShowNext();
}

void UIMsgBox::OnWithdraw(const std::string& callback) {
    // An empty name would match requests that have no callback name.
    if (!mCurMsgInfo || callback.empty()) return;
    const auto isNamed = [&](const Ref<MsgBoxInfo>& info) { return info->MsgCallBack == callback; };
    if (isNamed(mCurMsgInfo)) return ShowNext();
    if (const int32_t index = mInfoQueue.FindIndex(isNamed); index >= 0) mInfoQueue.RemoveAt(index);
}

void UIMsgBox::OnClickOk() {
    const Ref<MsgBoxInfo> info = mCurMsgInfo;
    if (!info) return;
    // Read before the actions run, for they may move the box on to a request that sets the check
    // box anew.
    const bool isTicked = togCheckbox->Value();
    RunWithClick(info->onClickSureBtn);
    Guarded("Message box action", [&] { info->onClickSureBtnWithCheck(isTicked); });
    Answer(info, true);
}

void UIMsgBox::OnClickCancel() {
    const Ref<MsgBoxInfo> info = mCurMsgInfo;
    if (!info) return;
    RunWithClick(info->onClickCancleBtn);
    Answer(info, false);
}

void UIMsgBox::Answer(const Ref<MsgBoxInfo>& info, bool isOk) {
    if (info == mCurMsgInfo) SendAnswer(info, isOk);
    // Checked a second time because the callback may have withdrawn the request; an unchecked
    // ShowNext would then skip the one that took its place.
    if (info == mCurMsgInfo) ShowNext();
}

void UIMsgBox::ShowNext() {
    // CutDown moves on without checking which request is on show, so one left running would cut
    // off the next.
    StopRoutines();
    mCurMsgInfo = mInfoQueue.IsEmpty() ? nullptr : mInfoQueue.TakeAt(0);
    Owner()->SetActive(static_cast<bool>(mCurMsgInfo));
    if (mCurMsgInfo) Show(Ref(mCurMsgInfo));
}

void UIMsgBox::Show(const Ref<MsgBoxInfo>& info) {
    TitleLabel->SetText(CaptionOr(info->TitleStr, "cstr_Prompt"));
    OkBtnLabel->SetText(CaptionOr(info->OkBtnStr, "cstr_ok"));
    CancelBtnLabel->SetText(CaptionOr(info->CancelBtnStr, "cstr_cancel"));
    ContentLabel->SetText(Format(kContentFormat, info->Content));
    CurrencyLabel->SetText(info->CurrencyStr);
    LayOutButtons(info->BtnType);
    ShowItems(info->ItemData);

    lbCheckboxDes->Owner()->SetActive(!info->CheckBoxDes.empty());
    if (!info->CheckBoxDes.empty()) {
        lbCheckboxDes->SetText(info->CheckBoxDes);
        togCheckbox->SetValue(info->defaultTog);
    }
    cutDownLabel->SetText("");
    if (info->CutDownTime >= 1) StartRoutine(CutDown(info));
    if (const auto countdown = info.As<CountdownMsgBoxInfo>()) StartRoutine(CountDown(countdown));
}

void UIMsgBox::LayOutButtons(eMsgBtnType type) {
    if (type == eMsgBtnType::Both) {
        ShowButtonAt(OkBtn, kButtonOffset);
        ShowButtonAt(CancelBtn, -kButtonOffset);
    } else if (type == eMsgBtnType::Single) {
        ShowButtonAt(OkBtn, 0);
        CancelBtn->Owner()->SetActive(false);
    }
}

void UIMsgBox::ShowItems(const List<CommonMaterialData>& items) {
    ItemGrid->Owner()->SetActive(!items.IsEmpty());
    ContentLabel->GetTransform()->SetLocalPosition(items.IsEmpty() ? kContentAlone : kContentWithItems);
    if (items.IsEmpty()) return;
    const List<Ref<ItemCell>> cells = UIHelper::InitItem(ItemGrid->GetTransform(), itemTemp, items.Count());
    ItemGrid->Arrange();
    for (int32_t index = 0; index < items.Count(); ++index)
        cells[index]->ShowTableItem(items[index], /*opensTips=*/false);
}

Routine UIMsgBox::CountDown(Ref<CountdownMsgBoxInfo> info) {
    if (info->TotalCountDownTime <= 0) co_return;
    // Without a positive interval the loop would never end, so the whole time becomes one pass.
    // With a total of 10 and an interval of 5, the callback gets 10 and then 5, and the answer
    // follows the second wait.
    const float interval = info->IntervarTime > 0 ? info->IntervarTime : info->TotalCountDownTime;
    for (float left = info->TotalCountDownTime; left > 0; left -= interval) {
        if (info->ContentCallback) {
            // Fresh copies on each pass, so the callback's changes reach the labels and leave the
            // request as it was.
            std::string content = info->Content, ok = info->OkBtnStr, cancel = info->CancelBtnStr;
            info->ContentCallback(left, content, ok, cancel);
            ContentLabel->SetText(Format(kContentFormat, content));
            OkBtnLabel->SetText(ok);
            CancelBtnLabel->SetText(cancel);
        }
        co_await Seconds(interval);
    }
    // The button actions are not run here; only the named callback hears of the default.
    Answer(info, info->TriggerDefault);
}

Routine UIMsgBox::CutDown(Ref<MsgBoxInfo> info) {
    // A CutDownTime of 3 shows 3, 2 and 1 for a second each.
    for (int32_t left = info->CutDownTime; left > 0; --left) {
        cutDownLabel->SetText(Format(info->CutDownStr, static_cast<float>(left)));
        co_await Seconds(1);
    }
    ShowNext();
}
