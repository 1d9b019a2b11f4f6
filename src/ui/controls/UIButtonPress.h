#pragma once

#include <limits>

#include "widgets/controls/WidgetButton.h"

/// A button that also reports a long press, once. It has no pressed look. A press that ends without a drag is told to
/// the drag target as `OnPressEnd(object)`.
class UIButtonPress final : public WidgetButton {
public:
    /// For its window's scripts.
    std::string clickFuncName = "OnClickEvent";
    /// How long a press must last.
    float pressActionTime = 0.5f;
    List<Handler> onPress;

    /// Whether the mouse button, or the first finger, was released in this frame.
    static bool IsMoueUp();
    void OnPress(bool pressed) override;
    void OnDrag(Vector2 delta) override;

private:
    void OnFrame() override;

    /// When the press that is held fires.
    float mPressedTime = std::numeric_limits<float>::max();
    bool mIsPressing = false;
    bool mIsDrag = false;
};
