#pragma once

#include "base/Bytes.h"
#include "lua/LuaCodec.h"
#include "lua/LuaEnv.h"
#include "lua/binding/Stack.h"

/// The input read as a script value, as the server's calls carry it; none when it is no table.
inline Ref<LuaTable> FuzzedScriptTable(ByteView input) {
    static const Ref<LuaEnv> env = New<LuaEnv>();
    env->Protected([&](lua_State* state) {
        LuaCodec(state).LoadBuffer2Lua(input, 0, static_cast<int32_t>(input.size()));
        lua_setglobal(state, "fuzzed");
    });
    return env->Global()->Get<LuaTable>("fuzzed");
}
