/*
 * Passes clicks on the keypad's keys to the callbacks of the number field that opened it, sorting
 * the keys by their code when it is created.
 */
#include "ui/numbers/UIKeyboard.h"

#include "data/StringsMgr.h"
#include "ui/UIHelper.h"
#include "widgets/controls/WidgetButton.h"
#include "widgets/text/WidgetLabel.h"

std::string KeyChar::DisplayString() const {
    if (keyCode == kDelete) return StringsMgr::Get("cstr_del");
    if (keyCode == kConfirm) return StringsMgr::Get("cstr_ok");
    return Value() >= 0 ? ToText(Value()) : "";
}

void KeyChar::OnStart() {
    if (mLabel) mLabel->SetText(DisplayString());
}

void UIKeyboard::OnCreate() {
    for (const Ref<KeyChar>& key : Owner()->GetComponentsInChildren<KeyChar>(Hidden::Include)) {
        const Ref<WidgetButton> button = key->GetComponent<WidgetButton>();
        // The key '7' has code 55, so Value gives 55 - 48 = 7; 'd' and 'o' give -1 and fall to the
        // lines below.
        if (key->Value() >= 0) UIHelper::AddBtnClickEvent(button, this, "OnClickNumKey", {key});
        if (key->keyCode == KeyChar::kDelete) UIHelper::AddBtnClickEvent(button, this, "OnClickDelKey");
        if (key->keyCode == KeyChar::kConfirm) UIHelper::AddBtnClickEvent(button, this, "OnClickSureKey");
    }
}

void UIKeyboard::OnClickNumKey(const Ref<KeyChar>& kc) {
    onClickNumKey(kc);
    // Cleared after the callback, which reads the flag to tell the first key from later ones.
    mFlag = false;
}

void UIKeyboard::OnClickDelKey() {
    onClickDelBtn();
    mFlag = false;
}

void UIKeyboard::OnClickSureKey() {
    onClickSureBtn();
    mFlag = false;
}
