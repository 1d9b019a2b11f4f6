#pragma once

#include "sandbox/World.h"

// A role as the client is told of it.

namespace sandbox {

/// Its entity id and its player id are both the role's id.
Entity EntityOf(const Role& role);

/// The frequent record that reports any entity.
Kprotocol::NPC_NORMAL_SYNC UpdateOf(const Kprotocol::KNPC_SYNC& sync);

Kprotocol::CURPLAYER_SYNC SheetOf(const Session& session);
Kprotocol::CURPLAYER_NORMAL_SYNC PoolsOf(const Entity& entity);

}  // namespace sandbox
