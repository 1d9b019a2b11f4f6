#pragma once

#include <string>

namespace sandbox {

class GameServer;

/// From now on the recharge web service refuses orders with that message, or takes them again for an empty one.
void RefuseRechargeOrders(GameServer& game, const std::string& message);

}  // namespace sandbox
