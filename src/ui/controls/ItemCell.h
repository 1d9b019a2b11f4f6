#pragma once

#include "core/values/CostData.h"
#include "engine/scene/Component.h"

/// A cell in which the framework's own windows, such as the message boxes, show an item of the tables with a count.
/// The framework knows no item: the items' cell is one, and shows the item as it shows any other.
class ItemCell : public Component {
public:
    /// Shows the item with all that the cell can show, and its count on the count label. With `opensTips`, a click on
    /// the cell opens the item's tips; without, the click stays as it was.
    virtual void ShowTableItem(const CommonMaterialData& item, bool opensTips) = 0;
};
