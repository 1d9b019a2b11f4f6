#pragma once

#include "widgets/layout/TableLayout.h"

/// A table that puts its children on whole units. Its pivot moves a child that has a spring by the spring's target.
class UITableEx final : public TableLayout {
private:
    /// Not rounding: an exact 3 becomes 4 too. Templates are laid out for that.
    float Snap(float coordinate) const override { return std::ceil(coordinate + 0.5f); }
    void Shift(const Ref<Transform>& child, Vector2 offset) override;
};
