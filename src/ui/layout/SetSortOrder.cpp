/*
 * Writes sorting orders to the renderers on and beneath an object, hidden ones included, either as
 * one fixed value or relative to the panel above.
 */
#include "ui/layout/SetSortOrder.h"

#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "widgets/Panel.h"

void SetSortOrder::Apply() {
    const Ref<Panel> panel = Owner()->GetComponentInParent<Panel>();
    // Without a panel, the order set by hand stays.
    if (autoFindPanel && panel) order = panel->SortingOrder() + offset;
    for (const Ref<Renderer>& renderer : Owner()->GetComponentsInChildren<Renderer>(Hidden::Include))
        renderer->sortingOrder = order;
}

void SetSortOrderEx::OnActivate() {
    if (const Ref<Panel> panel = Owner()->GetComponentInParent<Panel>()) order = panel->SortingOrder();
    // Under a panel of order 10 the marks 1, 0 and -1 become 11, 10 and 9, which the next
    // activation leaves alone.
    for (const Ref<Renderer>& renderer : Owner()->GetComponentsInChildren<Renderer>(Hidden::Include))
        if (std::abs(renderer->sortingOrder) <= 1) renderer->sortingOrder += order;
}
