#include "widgets/touch/EventTrigger.h"

#include "widgets/layout/ScrollView.h"
#include "widgets/touch/TouchRouter.h"

void EventTrigger::OnCreate() { TouchRouter::MakeTouchable(Owner()); }

void EventTrigger::OnClick() {
    if (Enabled()) Handler::RunAll(onClick);
}

void EventTrigger::OnPress(bool pressed) {
    if (Enabled()) Handler::RunAll(pressed ? onPress : onRelease);
}

void EventTrigger::OnDrag(Vector2) {
    if (Enabled() && !onDrag.IsEmpty()) return Handler::RunAll(onDrag);
    ScrollView::DragViewUnderTouch();
}
