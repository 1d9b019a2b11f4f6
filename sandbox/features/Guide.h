#pragma once

namespace sandbox {

class GameServer;

/// Has the roles that have not begun the newbie guide begin it at their next login.
void LeadNewRoles(GameServer& game);

}  // namespace sandbox
