/*
 * Switches the family announcement between reading and editing in place. Show loads a text and
 * starts in reading mode; the edit button turns editing on, and accept or cancel call their
 * callbacks and turn it off again. _mStrValue holds the text that a cancel goes back to.
 */
#include "social/family/windows/UINoticeWidget.h"

#include "engine/physics/Collider.h"
#include "ui/UIHelper.h"
#include "widgets/Widget.h"
#include "widgets/controls/TextInput.h"
#include "widgets/controls/WidgetButton.h"
#include "widgets/layout/WidgetGrid.h"

void UINoticeWidget::OnCreate() {
    for (const Ref<SceneObject>& button : {mHandleBtn, mAccpetBtn, mCancelBtn})
        UIHelper::AddBtnClickEvent(button, this, "OnClickEvent", button);
}

void UINoticeWidget::Show(const std::string& strValue, bool canHandle) {
    _mStrValue = strValue;
    mNoticeInput->SetValue(strValue, false);
    UpdateNoticeUI(false);
    // Must follow UpdateNoticeUI, which turns the edit button on whenever editing is off and would
    // otherwise undo a false canHandle.
    mHandleBtn->SetActive(canHandle);
}

void UINoticeWidget::UpdateNoticeUI(bool state) {
    _isInEdition = state;
    UpdateNoticeUI();
}

void UINoticeWidget::UpdateNoticeUI() {
    mHandleBtn->SetActive(!_isInEdition);
    mAccpetBtn->SetActive(_isInEdition);
    mCancelBtn->SetActive(_isInEdition);
    if (mBtnGrid) mBtnGrid->Arrange();
    mNoticeInput->SetSelected(_isInEdition);
    // The input takes touches while editing and not otherwise, through its box collider or,
    // without one, through the widget's touchable flag.
    if (const Ref<BoxCollider> area = mNoticeInput->GetComponent<BoxCollider>())
        area->SetEnabled(_isInEdition);
    else if (const Ref<Widget> widget = mNoticeInput->GetComponent<Widget>())
        widget->touchable = _isInEdition;
}

void UINoticeWidget::OnClickEvent(const Ref<SceneObject>& obj) {
    const std::string& name = obj->Name();
    if (name == "editNotice") {
        UpdateNoticeUI(!_isInEdition);
    } else if (name == "acceptNotice") {
        OnClickAcceptBtn();
    } else if (name == "cancelNotice") {
        OnClickCancelBtn();
    }
}

void UINoticeWidget::OnClickAcceptBtn() {
    const std::string text = mNoticeInput->Value();
    onClickAcceptBtn(text);
    UpdateNoticeUI(!_isInEdition);
    _mStrValue = text;
}

void UINoticeWidget::OnClickCancelBtn() {
    onClickCancelBtn();
    UpdateNoticeUI(!_isInEdition);
    mNoticeInput->SetValue(_mStrValue, false);
}
