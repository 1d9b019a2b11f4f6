/*
 * Times a held press by frames: OnPress sets the moment at which it is due, and OnFrame runs the
 * handlers once that has come. A drag does not cancel the long press; it only keeps the release
 * from being reported to dragTarget.
 */
#include "ui/controls/UIButtonPress.h"

#include "engine/input/Input.h"
#include "engine/scene/Messages.h"
#include "engine/scene/Time.h"

bool UIButtonPress::IsMoueUp() {
    return Input::WasMouseReleased() || (!Input::Touches().empty() && Input::Touches().front().IsOver());
}

void UIButtonPress::OnPress(bool pressed) {
    if (!IsEnabled()) return;
    mIsPressing = pressed;
    if (pressed) {
        mIsDrag = false;
        mPressedTime = Time::Now() + pressActionTime;
    } else if (!mIsDrag && dragTarget) {
        Tell(dragTarget.Lock(), "OnPressEnd", Owner());
    }
}

void UIButtonPress::OnDrag(Vector2 delta) {
    WidgetButton::OnDrag(delta);
    mIsDrag = true;
}

void UIButtonPress::OnFrame() {
    // While another sender is current the press stays pending and is tried again next frame.
    if (!mIsPressing || Time::Now() < mPressedTime || Current()) return;
    // Cleared before the handlers run, so one hold fires once.
    mIsPressing = false;
    SetCurrent(this);
    if (IsEnabled()) Handler::RunAll(onPress);
    SetCurrent(nullptr);
}
