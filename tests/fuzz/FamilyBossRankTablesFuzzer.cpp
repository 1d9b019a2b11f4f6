#include "fuzz/Fuzzer.h"
#include "lua/LuaCodec.h"
#include "lua/LuaEnv.h"
#include "lua/binding/Stack.h"
#include "social/family/FamilyBossRankManager.h"

namespace {

/// The input is a script value as the server's calls carry it, handed to the boss ranking as either of its lists.
void Feed(ByteView input) {
    static const Ref<LuaEnv> env = New<LuaEnv>();
    env->Protected([&](lua_State* state) {
        LuaCodec(state).LoadBuffer2Lua(input, 0, static_cast<int32_t>(input.size()));
        lua_setglobal(state, "fuzzed");
    });
    const Ref<LuaTable> table = env->Global()->Get<LuaTable>("fuzzed");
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
