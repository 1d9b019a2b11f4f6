#pragma once

#include "base/Math.h"
#include "engine/scene/Component.h"
#include "net/records/MagicRecords.h"

class KeyChar;
class UIKeyboard;
class WidgetButton;
class WidgetLabel;

/// A number within a range, which the player steps with buttons or types on the keypad. Any button may be missing.
class UIKeyboardInput : public Component {
public:
    Ref<UIKeyboard> KeyBoard;
    /// Where the keypad appears, from the field.
    Vector3 KeyBoardDisplayOffset;
    /// Shows the value, and the digits while they are typed.
    Ref<WidgetLabel> ContentLabel;
    Ref<WidgetButton> KeyBoardOpenBtn, IncreaseBtn, DecreaseBtn, MaxBtn, MinBtn, closeKeyBoard;
    /// The player has changed the value.
    Callback<Ref<UIKeyboardInput>> OnValueChange;

    int32_t CurValue() const { return mCurValue; }
    /// Sets the field up, and tells nobody. `eveChange` is the step of the buttons.
    void SetVal(int32_t val, int32_t min, int32_t max, int32_t eveChange = 1);
    /// Clamps the value to the range.
    void ValueChange(int32_t newVal, bool broadcast);
    void OpenKeyBoard();
    /// Digits that were not confirmed stay in the label.
    void OnCloseBoard();
    /// Without the button's usual fade.
    static void SetBtnEnable(const Ref<WidgetButton>& btn, bool enabled);

    virtual void OnNumKey(const Ref<KeyChar>& num);
    virtual void OnDel();
    virtual void OnSure();
    virtual void OnDecrease() { Step(-mEveChangeValue); }
    virtual void OnIncrease() { Step(mEveChangeValue); }
    virtual void OnMax() { ValueChange(mRange.nMax, true); }
    virtual void OnMin() { ValueChange(mRange.nMin, true); }

protected:
    void OnCreate() override;
    void OnDispose() override { OnValueChange = nullptr; }

private:
    void Step(int32_t distance);

    BPT_RANGE mRange;
    int32_t mCurValue = INT32_MAX;
    int32_t mEveChangeValue = 1;
};
