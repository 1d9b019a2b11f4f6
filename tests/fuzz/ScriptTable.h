#pragma once

#include "base/Bytes.h"
#include "lua/LuaCodec.h"
#include "lua/LuaEnv.h"
#include "lua/binding/Stack.h"

/// The interpreter that reads fuzzed script values, for the whole run.
inline LuaEnv& FuzzedScriptEnv() {
    static const Ref<LuaEnv> env = New<LuaEnv>();
    return *env;
}

/// Lets go of every script value that nothing holds any longer. Memory that an input leaves behind makes the fuzzer
/// look for leaks after it, which costs far more than the input.
inline void CollectScriptGarbage(LuaEnv& env) {
    env.Tick();
    env.Protected([](lua_State* state) { lua_gc(state, LUA_GCCOLLECT); });
}

/// The input read as a script value, as the server's calls carry it. It lasts as long as the input, and takes with it
/// what the input made in the interpreter.
class FuzzedScriptTable {
public:
    explicit FuzzedScriptTable(ByteView input) {
        try {
            FuzzedScriptEnv().Protected([&](lua_State* state) {
                LuaCodec(state).LoadBuffer2Lua(input, 0, static_cast<int32_t>(input.size()));
                lua_setglobal(state, kName);
            });
            table = FuzzedScriptEnv().Global()->Get<LuaTable>(kName);
        } catch (const Error&) {
            // What is no script value is no table either.
        }
    }

    ~FuzzedScriptTable() {
        table = nullptr;
        try {
            FuzzedScriptEnv().Protected([](lua_State* state) {
                lua_pushnil(state);
                lua_setglobal(state, kName);
            });
            CollectScriptGarbage(FuzzedScriptEnv());
        } catch (const Error&) {
            // The next input sets the value anew.
        }
    }

    FuzzedScriptTable(const FuzzedScriptTable&) = delete;
    FuzzedScriptTable& operator=(const FuzzedScriptTable&) = delete;

    /// None when the value is no table.
    Ref<LuaTable> table;

private:
    static constexpr char kName[] = "fuzzed";
};
