/*
 * Decodes the input in the interpreter that all inputs share, encodes the value and decodes that
 * again.
 */
#include "fuzz/Fuzzer.h"
#include "fuzz/ScriptTable.h"

namespace {

/// What decodes must encode, within the nesting limit, to something that decodes again in full.
void Feed(ByteView input) {
    LuaEnv& env = FuzzedScriptEnv();
    bool decoded = false;
    try {
        env.Protected([&](lua_State* state) {
            LuaCodec codec(state);
            codec.LoadBuffer2Lua(input, 0, static_cast<int32_t>(input.size()));
            // Ten times the input plus ten: 3 bytes get 40, and an empty input still gets 10.
            Bytes encoded(input.size() * 10 + 10);
            const int32_t size = codec.SaveLuaToBuffer(encoded, 0, 1);
            if (size <= 0) return;
            decoded = true;
            lua_settop(state, 0);
            codec.LoadBuffer2Lua(encoded, 0, size);
            if (lua_gettop(state) != 1) throw StateError("The stack is out of balance");
        });
    } catch (const LuaError& error) {
        // Before the first encoding succeeds, a LuaError only ends the input; after it, the codec
        // has refused its own output.
        if (decoded) throw std::logic_error(error.what());
    }
    CollectScriptGarbage(env);
}

const Fuzzer kFuzzer("ScriptValue", Feed);

}  // namespace
