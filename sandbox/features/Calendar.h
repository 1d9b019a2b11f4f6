#pragma once

#include <cstdint>

namespace sandbox {

class GameServer;
class Session;

/// Opens the server so many days earlier, and tells every client in the world its time frames again.
void OpenServerEarlier(GameServer& game, int32_t days);

/// Sets the client's server clock to that Unix time, which this server then keeps for its activities.
void SetServerClock(Session& session, int64_t unixSeconds);

}  // namespace sandbox
