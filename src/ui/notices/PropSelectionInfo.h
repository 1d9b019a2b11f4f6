#pragma once

#include <string>

#include "base/List.h"
#include "core/values/ItemIndex.h"

/// One request for the box in which the player picks items.
struct REFLECTED PropSelectionInfo final : Object {
    List<ItemIndex> SelectionIndexes;
    /// Several may be picked.
    bool IsMulSel = true;
    /// The event on which the answer is broadcast.
    std::string SelectionCallback;
};
