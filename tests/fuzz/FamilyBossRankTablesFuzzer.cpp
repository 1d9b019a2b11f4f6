#include "fuzz/Fuzzer.h"
#include "fuzz/ScriptTable.h"
#include "social/family/FamilyBossRankManager.h"

namespace {

/// The input is a script value as the server's calls carry it, handed to the boss ranking as either of its lists.
void Feed(ByteView input) {
    const FuzzedScriptTable fuzzed(input);
    const Ref<LuaTable>& table = fuzzed.table;
    if (!table) return;
    FamilyBossRankManager ranks;
    try {
        ranks.OnFamilyData(table);
    } catch (const Error&) {
        // The other list is still worth reading.
    }
    ranks.OnMemberData(table);
}

const Fuzzer kFuzzer("FamilyBossRankTables", Feed);

}  // namespace
