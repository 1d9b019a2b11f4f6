#pragma once

#include <cstdint>

namespace sandbox {

class GameServer;

/// Puts a role in a team or a family, for the chat of those channels; 0 leaves it.
void SetChatTeam(GameServer& game, uint32_t roleId, uint32_t teamId);
void SetChatFamily(GameServer& game, uint32_t roleId, uint32_t familyId);
/// The family a role is in, 0 for none.
uint32_t ChatFamilyOf(GameServer& game, uint32_t roleId);

}  // namespace sandbox
