#pragma once

#include "widgets/layout/ChildLayout.h"

enum class GridDirection { Horizontal, Vertical };

/// Puts the children's origins on cells of one size. With the top left pivot the first lies on the grid's origin.
class WidgetGrid : public ChildLayout {
public:
    /// The way that each line runs: to the right, or down.
    GridDirection direction = GridDirection::Horizontal;
    float cellWidth = 200;
    float cellHeight = 200;
    /// 0 for one line.
    int32_t maxPerLine = 0;

    void ShowChildren(bool show);
    /// Shows and gives the child named `sname`, which is made from `original` when there is none or when
    /// `forcecreate` is set. It does not arrange.
    Ref<SceneObject> AddChildFromTemplate(const Ref<SceneObject>& original, std::string_view sname = "",
                                          bool forcecreate = false);

protected:
    void Place(const List<Ref<Transform>>& children) override;
};
