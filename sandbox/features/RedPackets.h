#pragma once

#include <cstdint>

namespace sandbox {

class GameServer;
class Session;

/// The game gives a packet for every tenth level.
inline constexpr int32_t kLevelsPerRedPacket = 10;

/// The game's gift for a tenth level reached: a packet that the player holds until he hands it out to his family.
void GrantLevelRedPacket(GameServer& game, Session& session, int32_t level);

}  // namespace sandbox
