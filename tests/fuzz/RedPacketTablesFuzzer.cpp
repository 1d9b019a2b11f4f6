#include "chat/RedPacketMgr.h"
#include "fuzz/Fuzzer.h"
#include "fuzz/ScriptTable.h"

namespace {

/// The input is a script value as the server's calls carry it, handed to the replies that read the scripts' tables:
/// as a packet list, as a receiver list, and once the list is known, as a receiver list again.
void Feed(ByteView input) {
    const FuzzedScriptTable fuzzed(input);
    const Ref<LuaTable>& table = fuzzed.table;
    if (!table) return;
    RedPacketMgr manager;
    Attempt([&] { manager.OnReceivePacketInfoList(table); });
    Attempt([&] { manager.OnReceivePacketList(table); });
    Attempt([&] { manager.OnReceivePacketInfoList(table); });
    for (const Ref<RedPacketMgr::RedPacketData>& packet : manager.mRedPacketList)
        Attempt([&] { manager.C2SGetRedPacketDetailInfo(packet->key); });
}

const Fuzzer kFuzzer("RedPacketTables", Feed);

}  // namespace
