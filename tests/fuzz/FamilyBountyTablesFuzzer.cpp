#include "fuzz/Fuzzer.h"
#include "fuzz/ScriptTable.h"
#include "social/family/FamilyBountyManager.h"

namespace {

/// The input is a script value as the server's calls carry it, handed to the bounty's replies that read tables: as a
/// task list, whose tasks are then sorted and looked up, and as another member's help list.
void Feed(ByteView input) {
    const Ref<LuaTable> table = FuzzedScriptTable(input);
    if (!table) return;
    FamilyBountyManager bounty;
    const auto attempt = [](auto reply) {
        try {
            reply();
        } catch (const Error&) {
            // The next reply is still worth reading.
        }
    };
    attempt([&] { bounty.OnOfferInfoList(table); });
    for (const Ref<FamilyBountyTaskData>& task : bounty.GetTaskList())
        attempt([&] { bounty.OnHandInItemResult(task->id); });
    attempt([&] { bounty.OnHelpDataList(0, table); });
    for (const int32_t task : bounty.GetSeekListData()) attempt([&] { bounty.OnForHelpResult(0, task, 0); });
}

const Fuzzer kFuzzer("FamilyBountyTables", Feed);

}  // namespace
