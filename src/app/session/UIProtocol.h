#pragma once

namespace Kprotocol {
class PLAYER_UISCRIPT_SYNC;
class SHOW_MSG_SYNC;
}  // namespace Kprotocol

/// Reads the messages by which the server's scripts drive the interface. Kinds that it does not know are ignored.
class UIProtocol {
public:
    /// Dialogs, marquees, progress bars, hand-in forms and the server's clock.
    static void OnSync(const Kprotocol::PLAYER_UISCRIPT_SYNC& script);
    /// Short notices of results.
    static void OnMsgShow(const Kprotocol::SHOW_MSG_SYNC& notice);
};
