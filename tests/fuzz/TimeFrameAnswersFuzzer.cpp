#include "activities/TimeFrameProxy.h"
#include "base/Errors.h"
#include "fuzz/Fuzzer.h"
#include "fuzz/ScriptTable.h"
#include "lua/LuaValues.h"

namespace {

constexpr int32_t kStart = 1'700'000'000;

/// The input is a script value as the server's calls carry it, handed over as the only batch of the time-frame list,
/// and then as the first and the last. Then every class and the window's list are asked of what was kept.
void Feed(ByteView input) {
    const FuzzedScriptTable fuzzed(input);
    const Ref<LuaTable>& table = fuzzed.table;
    if (!table) return;
    // Each input starts from an empty list that has been received whole, as a later list that breaks off midway
    // would otherwise keep the classes of the input before.
    const Ref<LuaTable> empty = FuzzedScriptEnv().NewTable();
    TimeFrameProxy::OnReceive(empty, 1, 0);
    TimeFrameProxy::OnReceive(empty, -1, 0);
    // Bad input ends one reading with an `Error`; anything else is a finding.
    Attempt([&] { TimeFrameProxy::OnReceive(table, 1, 0); });
    Attempt([&] { TimeFrameProxy::OnReceive(table, 2, 0); });
    Attempt([&] { TimeFrameProxy::OnReceive(table, -1, kStart); });
    for (const Any& key : table->Keys())
        Attempt([&] {
            const Ref<LuaTable> row = table->Get<LuaTable>(key);
            const std::string name = row ? row->Get<std::string>("szClassName") : std::string();
            (void)TimeFrameProxy::GetState(name);
            (void)TimeFrameProxy::GetTime(name);
        });
    (void)TimeFrameProxy::GetMaxLevelLimit();
    for (const ActTimeFrameDisplayData& row : TimeFrameProxy::GetAllDisplayTimeFrame()) (void)row.Name.size();
}

const Fuzzer kFuzzer("TimeFrameAnswers", Feed);

}  // namespace
