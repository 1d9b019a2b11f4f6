#pragma once

#include "base/Math.h"
#include "sandbox/Session.h"

namespace sandbox {

class GameServer;

/// Sets a player down at a point of his map, in server units, as a server does that pulls or pushes him: he stands
/// there at once, and everyone on the map sees it.
void PutAt(GameServer& game, Session& session, Vector2 place);

}  // namespace sandbox
