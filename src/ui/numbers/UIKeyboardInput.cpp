/*
 * Clamps each new value to mRange, whether it is stepped, set or typed. The buttons go straight to
 * ValueChange, which updates the label and the buttons and, if asked to, tells the listener. Typed
 * digits change the label alone until OnSure parses them and hands them to ValueChange. Opening
 * the keypad points its callbacks at this field, and closing it takes them off again.
 */
#include "ui/numbers/UIKeyboardInput.h"

#include "base/Numbers.h"
#include "base/Text.h"
#include "ui/UIHelper.h"
#include "ui/numbers/UIKeyboard.h"
#include "widgets/controls/WidgetButton.h"
#include "widgets/text/WidgetLabel.h"

namespace {

// Nine digits stay within int32_t, which ends at 2147483647.
constexpr int32_t kMostDigits = 9;
constexpr float kButtonFadeSeconds = 0.2f;

}  // namespace

void UIKeyboardInput::OnCreate() {
    const std::pair<Ref<WidgetButton>, const char*> bindings[] = {
        {KeyBoardOpenBtn, "OpenKeyBoard"},
        {IncreaseBtn, "OnIncrease"},
        {DecreaseBtn, "OnDecrease"},
        {MaxBtn, "OnMax"},
        {MinBtn, "OnMin"},
        {closeKeyBoard, "OnCloseBoard"},
    };
    for (const auto& [button, method] : bindings)
        if (button) UIHelper::AddBtnClickEvent(button, this, method);
}

void UIKeyboardInput::SetVal(int32_t val, int32_t min, int32_t max, int32_t eveChange) {
    // A max below min is raised to it, so 5 and 3 give the range 5 to 5.
    mRange = {min, std::max(min, max)};
    mEveChangeValue = std::max(eveChange, 1);
    ValueChange(val, false);
}

void UIKeyboardInput::Step(int32_t distance) {
    // The value starts at INT32_MAX, where a step up would overflow int32_t before the clamp.
    ValueChange(static_cast<int32_t>(Clamp(int64_t{mCurValue} + distance, mRange.nMin, mRange.nMax)), true);
}

void UIKeyboardInput::ValueChange(int32_t newVal, bool broadcast) {
    const int32_t value = Clamp(newVal, mRange.nMin, mRange.nMax);
    for (const Ref<WidgetButton>& button : {DecreaseBtn, MinBtn}) SetBtnEnable(button, value > mRange.nMin);
    for (const Ref<WidgetButton>& button : {IncreaseBtn, MaxBtn}) SetBtnEnable(button, value < mRange.nMax);
    // Stored before OnValueChange runs, so a listener can read the new value from CurValue; a
    // value that stays the same is not announced.
    const bool changed = std::exchange(mCurValue, value) != value;
    ContentLabel->SetText(ToText(value));
    if (broadcast && changed) OnValueChange(this);
}

void UIKeyboardInput::SetBtnEnable(const Ref<WidgetButton>& btn, bool enabled) {
    if (!btn) return;
    btn->duration = 0;
    btn->SetIsEnabled(enabled);
    btn->duration = kButtonFadeSeconds;
}

void UIKeyboardInput::OpenKeyBoard() {
    if (mRange.nMin == mRange.nMax) return;
    KeyBoard->Owner()->SetActive(true);
    const Vector2 field = KeyBoard->GetTransform()->Parent()->InverseTransformPoint(GetTransform()->Position());
    KeyBoard->GetTransform()->SetLocalPosition(Vector3(field, 0) + KeyBoardDisplayOffset);
    KeyBoard->onClickNumKey = {this, &UIKeyboardInput::OnNumKey};
    KeyBoard->onClickDelBtn = {this, &UIKeyboardInput::OnDel};
    KeyBoard->onClickSureBtn = {this, &UIKeyboardInput::OnSure};
}

void UIKeyboardInput::OnCloseBoard() {
    if (!KeyBoard || !KeyBoard->Owner()->Active()) return;
    KeyBoard->Owner()->SetActive(false);
    KeyBoard->onClickNumKey = nullptr;
    KeyBoard->onClickDelBtn = KeyBoard->onClickSureBtn = nullptr;
}

void UIKeyboardInput::OnNumKey(const Ref<KeyChar>& num) {
    const std::string typed = ContentLabel->Text();
    if (Text::Length(typed) >= kMostDigits) return;
    // The first key replaces the shown value, and a lone 0 is replaced too: from 25, the keys 3
    // and 4 give 3 and then 34.
    const bool startsAfresh = KeyBoard->mFlag || TryParse<int32_t>(typed) == 0;
    ContentLabel->SetText((startsAfresh ? "" : typed) + num->DisplayString());
}

void UIKeyboardInput::OnDel() {
    const int32_t kept = Text::Length(ContentLabel->Text()) - 1;
    ContentLabel->SetText(kept > 0 ? Text::Left(ContentLabel->Text(), kept) : "0");
}

void UIKeyboardInput::OnSure() {
    // Text that is no number keeps the old value; 80 in a range of 1 to 50 becomes 50.
    ValueChange(TryParse<int32_t>(ContentLabel->Text()).value_or(mCurValue), true);
    OnCloseBoard();
}
