/*
 * Turns a drag from screen pixels into the parent's units before it reaches `onDrag`; without a
 * touch or a parent the raw pixels are passed.
 */
#include "map/windows/MapDragListener.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "widgets/touch/TouchRouter.h"

void MapDragListener::OnCreate() { TouchRouter::MakeTouchable(Owner()); }

void MapDragListener::OnDrag(Vector2 pixels) {
    const Ref<TouchRecord> touch = TouchRouter::CurrentTouch();
    const Ref<Transform> parent = GetTransform()->Parent();
    if (!touch || !parent) return onDrag(pixels);
    const Ref<SceneObject> space = parent->Owner();
    // Subtracting two converted points cancels the parent's own offset and leaves just the
    // movement.
    onDrag(TouchRouter::ScreenToLocal(space, touch->position) -
           TouchRouter::ScreenToLocal(space, touch->position - pixels));
}
