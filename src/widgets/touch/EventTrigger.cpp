/*
 * Runs the trigger's handlers for each touch message while it is enabled.
 */
#include "widgets/touch/EventTrigger.h"

#include "widgets/layout/ScrollView.h"
#include "widgets/touch/TouchRouter.h"

void EventTrigger::OnCreate() { TouchRouter::MakeTouchable(Owner()); }

void EventTrigger::OnClick() {
    if (Enabled()) Handler::RunAll(onClick);
}

void EventTrigger::OnLongPress() {
    if (!Enabled() || onLongPress.IsEmpty()) return;
    if (const Ref<TouchRecord> touch = TouchRouter::CurrentTouch()) touch->mayClick = false;
    Handler::RunAll(onLongPress);
}

void EventTrigger::OnPress(bool pressed) {
    if (Enabled()) Handler::RunAll(pressed ? onPress : onRelease);
}

void EventTrigger::OnDrag(Vector2) {
    if (Enabled() && !onDrag.IsEmpty()) return Handler::RunAll(onDrag);
    // The router moves the scroll view itself only when `OnDrag` is not taken, so a drag without
    // handlers is passed on from here.
    ScrollView::DragViewUnderTouch();
}
