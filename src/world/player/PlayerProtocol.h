#pragma once

namespace Kprotocol {
class PLAYER_LOGINEND;
}

/// Reads the server's messages about players.
class PlayerProtocol {
public:
    /// Ends a reconnection, a login or a server switch.
    static void OnPlayerLoginEnd(const Kprotocol::PLAYER_LOGINEND& message);
};
