#pragma once

#include "sandbox/World.h"

// A role as the client is told of it.

namespace sandbox {

/// Its entity id and its player id are both the role's id.
Entity EntityOf(const Role& role);

Kprotocol::CURPLAYER_SYNC SheetOf(const Session& session);
Kprotocol::CURPLAYER_NORMAL_SYNC PoolsOf(const Entity& entity);

}  // namespace sandbox
