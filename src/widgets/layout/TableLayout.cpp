/*
 * Measures the children, sizes each column and line by its largest member, then places the
 * children cell by cell. A pivot other than the top left needs a second pass, which measures the
 * finished table and shifts it.
 */
#include "widgets/layout/TableLayout.h"

#include "widgets/Widget.h"

void TableLayout::Place(const List<Ref<Transform>>& children) {
    if (children.IsEmpty()) return;
    const int32_t perLine = columns > 0 ? std::min(columns, children.Count()) : children.Count();
    // The number of lines is rounded up: 7 children at 3 to a line give 6 / 3 + 1 = 3.
    std::vector<Bounds> boxes, columnBoxes(perLine), lineBoxes((children.Count() - 1) / perLine + 1);
    for (int32_t index = 0; index < children.Count(); ++index) {
        const Ref<Transform>& child = children[index];
        const Bounds own = Widget::RelativeBounds(child, child, hideInactive ? Hidden::Skip : Hidden::Include);
        // The box is in the parent's units, relative to the child's origin. A mirrored child has a
        // negative scale, hence the absolute size.
        const Bounds& box =
            boxes.emplace_back(Bounds{own.center * child->LocalScale(), own.size * glm::abs(child->LocalScale())});
        for (Bounds* shared : {&columnBoxes[index % perLine], &lineBoxes[index / perLine]}) {
            shared->Include(box.Min());
            shared->Include(box.Max());
        }
    }

    const Vector2 alignment = PivotShares(cellAlignment);
    Vector2 covered(0);
    for (int32_t index = 0; index < children.Count(); ++index) {
        const Vector2 cell(columnBoxes[index % perLine].size.x, lineBoxes[index / perLine].size.y);
        const Vector2 corner(covered.x + margin.x,
                             direction == TableDirection::Up ? covered.y + margin.y : -covered.y - margin.y - cell.y);
        // Aligns the box, not the origin. A box 60 wide from -30, centred in a cell 100 wide at 0,
        // gives 20 + 30 = 50 and covers 20 to 80.
        const Vector2 place = corner + (cell - Vector2(boxes[index].size)) * alignment - Vector2(boxes[index].Min());
        children[index]->SetLocalPosition(Snapped({place, children[index]->LocalPosition().z}));

        covered.x += cell.x + 2 * margin.x;
        if ((index + 1) % perLine == 0) covered = {0, covered.y + cell.y + 2 * margin.y};
    }
    if (pivot != Pivot::TopLeft) ShiftToPivot();
}

void TableLayout::ShiftToPivot() {
    const Vector2 size = Widget::RelativeBounds(GetTransform(), GetTransform()).size;
    // The top left has shares (0, 1) and needs no move. For a centred table of 300 by 200 the
    // offset is (-150, 100).
    const Vector2 offset = size * (Vector2(0, 1) - PivotShares(pivot));
    for (const Ref<SceneObject>& child : Owner()->Children()) Shift(child->GetTransform(), offset);
}

void TableLayout::Shift(const Ref<Transform>& child, Vector2 offset) {
    child->SetLocalPosition(Snapped(child->LocalPosition() + Vector3(offset, 0)));
}
