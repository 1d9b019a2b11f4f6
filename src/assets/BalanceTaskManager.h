#pragma once

#include "app/ManagerBasic.h"
#include "base/Log.h"

/// Spreads heavy work over the fixed steps.
class BalanceTaskManager final : public Manager<BalanceTaskManager> {
public:
    void ParseBalanceSpeed(std::string_view /*balanceSpeed*/) { Unbuilt("BalanceTaskManager::ParseBalanceSpeed"); }
};
