#include "fuzz/Fuzzer.h"
#include "fuzz/ScriptTable.h"
#include "social/family/FamilyBountyManager.h"

namespace {

/// The input is a script value as the server's calls carry it, handed to the bounty's replies that read tables: as a
/// task list, whose tasks are then sorted and looked up, and as another member's help list.
void Feed(ByteView input) {
    const FuzzedScriptTable fuzzed(input);
    const Ref<LuaTable>& table = fuzzed.table;
    if (!table) return;
    FamilyBountyManager bounty;
    Attempt([&] { bounty.OnOfferInfoList(table); });
    for (const Ref<FamilyBountyTaskData>& task : bounty.GetTaskList())
        Attempt([&] { bounty.OnHandInItemResult(task->id); });
    Attempt([&] { bounty.OnHelpDataList(0, table); });
    for (const int32_t task : bounty.GetSeekListData()) Attempt([&] { bounty.OnForHelpResult(0, task, 0); });
}

const Fuzzer kFuzzer("FamilyBountyTables", Feed);

}  // namespace
