/*
 * Shifts table children on whole units. A sprung child has its target moved, since the spring
 * would pull a moved position back.
 */
#include "ui/layout/UITableEx.h"

#include "widgets/tween/Springs.h"

void UITableEx::Shift(const Ref<Transform>& child, Vector2 offset) {
    if (const Ref<PositionSpring> spring = child->GetComponent<PositionSpring>())
        spring->target = Snapped(spring->target + Vector3(offset, 0));
    else
        TableLayout::Shift(child, offset);
}
