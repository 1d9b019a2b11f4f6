#pragma once

#include "base/List.h"

/// The local player's items.
class PlayerItem {
public:
    /// Asks the server for these drops, if there are any.
    static void PickUpObjs(const List<int32_t>& ids);
};
