/*
 * Places children on a regular grid by index alone, without measuring them, and can add or reuse
 * children by name. Callers that add children have to ask for the arrangement themselves.
 */
#include "widgets/layout/WidgetGrid.h"

#include "engine/scene/Instantiate.h"

void WidgetGrid::Place(const List<Ref<Transform>>& children) {
    if (children.IsEmpty()) return;
    const int32_t perLine = maxPerLine > 0 ? std::min(maxPerLine, children.Count()) : children.Count();
    const auto offsetOf = [&](int32_t along, int32_t line) {
        const Vector2 cell = direction == GridDirection::Horizontal ? Vector2(along, line) : Vector2(line, along);
        // Lines run downwards, so y is negative.
        return cell * Vector2(cellWidth, -cellHeight);
    };
    const Vector2 shares = PivotShares(pivot);
    // The distance from the first origin to the last is one cell less than the count. For 4
    // columns, 3 lines, cells of 200 and a centred pivot it is (600, -400), so the shift is (300,
    // -200) and the first child lies at (-300, 200).
    const Vector2 shift = offsetOf(perLine - 1, (children.Count() - 1) / perLine) * Vector2(shares.x, 1 - shares.y);
    for (int32_t index = 0; index < children.Count(); ++index) {
        const Vector2 place = offsetOf(index % perLine, index / perLine) - shift;
        children[index]->SetLocalPosition({place, children[index]->LocalPosition().z});
    }
}

void WidgetGrid::ShowChildren(bool show) {
    for (const Ref<SceneObject>& child : Owner()->Children()) {
        if (child) child->SetActive(show);
    }
}

Ref<SceneObject> WidgetGrid::AddChildFromTemplate(const Ref<SceneObject>& original, std::string_view sname,
                                                  bool forcecreate) {
    const auto isNamed = [sname](const Ref<SceneObject>& child) { return child->Name() == sname; };
    const Ref<SceneObject>* known = forcecreate ? nullptr : Owner()->Children().Find(isNamed);
    // A template is needed only when no child can be reused.
    if (!known && !original) throw ArgumentError("A grid cannot add a child without a template");

    const Ref<SceneObject> child = known ? *known : Instantiate(original, GetTransform());
    if (!sname.empty()) child->SetName(std::string(sname));
    child->SetActive(true);
    return child;
}
