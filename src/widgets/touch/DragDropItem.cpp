/*
 * Carries the object by the router's drag messages, with its touch area off from the start of the
 * drag to the drop.
 */
#include "widgets/touch/DragDropItem.h"

#include "engine/physics/Collider.h"
#include "widgets/Widget.h"
#include "widgets/touch/TouchRouter.h"

void DragDropItem::OnCreate() { TouchRouter::MakeTouchable(Owner()); }

void DragDropItem::OnDragStart() {
    mDragging = Enabled();
    if (mDragging) SetTouchable(false);
}

void DragDropItem::OnDrag(Vector2 delta) {
    if (mDragging) OnDragDropMove(delta);
}

void DragDropItem::OnDragEnd() {
    if (!std::exchange(mDragging, false)) return;
    // The hit test comes before the touch area is switched on again, or it could find the carried
    // object itself.
    const Ref<TouchRecord> touch = TouchRouter::CurrentTouch();
    OnDragDropRelease(touch ? TouchRouter::HitTest(touch->position).object : nullptr);
}

void DragDropItem::OnDragDropMove(Vector2 delta) {
    // Moves the object's origin in screen space: at (200, 100), a delta of (12, 0) puts it under
    // (212, 100), still on its own plane.
    const Vector2 place = TouchRouter::LocalToScreen(Owner(), Vector2(0)) + delta;
    GetTransform()->SetPosition(GetTransform()->TransformPoint({TouchRouter::ScreenToLocal(Owner(), place), 0}));
}

void DragDropItem::OnDragDropRelease(const Ref<SceneObject>&) { SetTouchable(true); }

void DragDropItem::SetTouchable(bool touchable) {
    if (const Ref<BoxCollider> box = GetComponent<BoxCollider>()) return box->SetEnabled(touchable);
    if (const Ref<Widget> widget = GetComponent<Widget>()) widget->touchable = touchable;
}
