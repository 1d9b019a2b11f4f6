#include "fuzz/Fuzzer.h"
#include "fuzz/ScriptTable.h"
#include "tasks/guide/NewbieGuideManager.h"

namespace {

/// The input is a script value, read as the table of a guide step that the guide scripts show.
void Feed(ByteView input) {
    const FuzzedScriptTable fuzzed(input);
    const Ref<LuaTable>& table = fuzzed.table;
    if (!table) return;
    try {
        const Ref<NewbieGuideContent> step = NewbieGuideContent::FromTable(table);
        step->CirclePath();
        step->Receiver();
    } catch (const Error&) {
        // A step of the wrong shape is refused.
    }
}

const Fuzzer kFuzzer("GuideSteps", Feed);

}  // namespace
