#pragma once

#include "base/Log.h"
#include "base/Object.h"

/// One grid of the player's items.
class ItemRoom final : public Object {
public:
    void SetCanUseNum(int32_t /*cells*/) { Unbuilt("ItemRoom::SetCanUseNum"); }
};
