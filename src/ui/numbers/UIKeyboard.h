#pragma once

#include "engine/scene/Component.h"

class WidgetLabel;

/// One key of the keypad, beside its button.
class KeyChar final : public Component {
public:
    static constexpr int32_t kDelete = 'd';
    static constexpr int32_t kConfirm = 'o';

    /// A digit's character code, `kDelete` or `kConfirm`.
    int32_t keyCode = 0;
    Ref<WidgetLabel> mLabel;

    /// -1 for a key that is no digit.
    int32_t Value() const { return keyCode >= '0' && keyCode <= '9' ? keyCode - '0' : -1; }
    std::string DisplayString() const;

private:
    void OnStart() override;
};

/// The numeric keypad. It serves whichever number field opened it last.
class UIKeyboard final : public Component {
public:
    Callback<Ref<KeyChar>> onClickNumKey;
    Callback<> onClickDelBtn;
    Callback<> onClickSureBtn;
    /// No key has been clicked since it was last shown or hidden.
    bool mFlag = true;

    void OnClickNumKey(const Ref<KeyChar>& kc);
    void OnClickDelKey();
    void OnClickSureKey();

private:
    void OnCreate() override;
    void OnActivate() override { mFlag = true; }
    void OnDeactivate() override { mFlag = true; }
};
