/*
 * Reads one input both as the server list and as the player's own list, then queries the selected
 * server.
 */
#include "app/login/ServerLstMgr.h"
#include "fuzz/Fuzzer.h"
#include "support/game/BareStartUp.h"

static const Fuzzer kFuzzer("ServerList", [](ByteView input) {
    BareStartUp();
    Log::SetEnabled(false);
    ServerLstMgr list;
    const std::string text(AsText(input));
    list.SetServerLst(text);
    Guarded("", [&] { list.SetMyServerLst(text); });
    list.IsCurSelServerLogined();
});
