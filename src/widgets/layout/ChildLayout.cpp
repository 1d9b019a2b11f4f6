/*
 * Collects an object's children in order and runs the layouts that are due, with the enabled flag
 * as the mark of being due.
 */
#include "widgets/layout/ChildLayout.h"

List<Ref<Transform>> ChildLayout::ArrangedChildren() const {
    List<Ref<Transform>> children;
    for (const Ref<SceneObject>& child : Owner()->Children()) {
        if (child->Active() || !hideInactive) children.Add(child->GetTransform());
    }
    if (sortByName)
        children.Sort([](const Ref<Transform>& a, const Ref<Transform>& b) { return a->Name() < b->Name(); });
    return children;
}

void ChildLayout::ArrangeDue(const Ref<SceneObject>& object) {
    List<Ref<ChildLayout>> layouts = object->GetComponentsInChildren<ChildLayout>();
    layouts.Reverse();
    for (const Ref<ChildLayout>& layout : layouts) {
        if (!layout->Enabled()) continue;
        // Cleared before arranging, so that a request made during Arrange stays due for another
        // pass.
        layout->SetEnabled(false);
        layout->Arrange();
    }
}

void ChildLayout::OnLateFrame() { ArrangeDue(Owner()); }
