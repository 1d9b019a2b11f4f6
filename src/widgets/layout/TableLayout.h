#pragma once

#include "widgets/layout/ChildLayout.h"

enum class TableDirection { Down, Up };

/// Arranges children of differing sizes in lines. Each column and line is as large as its largest member.
class TableLayout : public ChildLayout {
public:
    /// 0 or less for one line.
    int32_t columns = 0;
    TableDirection direction = TableDirection::Down;
    /// On each side of each cell.
    Vector2 margin;
    Pivot cellAlignment = Pivot::TopLeft;

protected:
    void Place(const List<Ref<Transform>>& children) override;
    /// Each coordinate passes through this.
    virtual float Snap(float coordinate) const { return coordinate; }
    /// Moves one child for the table's pivot.
    virtual void Shift(const Ref<Transform>& child, Vector2 offset);
    /// Snaps x and y.
    Vector3 Snapped(Vector3 position) const { return {Snap(position.x), Snap(position.y), position.z}; }

private:
    void ShiftToPivot();
};
