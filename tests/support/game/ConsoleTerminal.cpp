/*
 * Picks the console's port when the fixture has no network of its own. The port has to be set
 * before the console starts to listen, and before a ConsoleTerminal reads it to connect.
 */
#include "support/game/ConsoleTerminal.h"

#include "base/Errors.h"
#include "base/Format.h"

namespace {

uint16_t FreePort() {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    // The address still has port 0, which lets the system choose a free one; getsockname then
    // reads back its choice.
    const bool bound = bind(probe, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
                       getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size) == 0;
    ::close(probe);
    if (!bound) throw StateError("No free port on loopback");
    return ntohs(address.sin_port);
}

}  // namespace

OwnConsole::OwnConsole() {
    if (isolated) return;
    DebugEditor::Instance().port = FreePort();
    testing::Test::RecordProperty(
        "network", Format("the machine's, since {0}; the console is on port {1}", why, DebugEditor::Instance().port));
}
