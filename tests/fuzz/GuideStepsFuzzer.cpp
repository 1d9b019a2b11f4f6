#include "fuzz/Fuzzer.h"
#include "lua/LuaCodec.h"
#include "lua/LuaEnv.h"
#include "lua/binding/Stack.h"
#include "tasks/guide/NewbieGuideManager.h"

namespace {

/// The input is a script value, read as the table of a guide step that the guide scripts show.
void Feed(ByteView input) {
    static const Ref<LuaEnv> env = New<LuaEnv>();
    env->Protected([&](lua_State* state) {
        LuaCodec(state).LoadBuffer2Lua(input, 0, static_cast<int32_t>(input.size()));
        lua_setglobal(state, "fuzzed");
    });
    const Ref<LuaTable> table = env->Global()->Get<LuaTable>("fuzzed");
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
