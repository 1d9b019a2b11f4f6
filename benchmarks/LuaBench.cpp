#include "Figure.h"
#include "lua/LuaEnv.h"
#include "lua/binding/Stack.h"
#include "support/engine/Probes.h"

namespace {

int EchoByHand(lua_State* state) {
    const auto* probe = *static_cast<Probes::Probe**>(luaL_checkudata(state, 1, "Probe"));
    lua_pushinteger(state, probe->Echo(static_cast<int32_t>(luaL_checkinteger(state, 2))));
    return 1;
}

void BindByHand(lua_State* state, Probes::Probe* probe) {
    *static_cast<Probes::Probe**>(lua_newuserdatauv(state, sizeof(void*), 0)) = probe;
    luaL_newmetatable(state, "Probe");
    lua_newtable(state);
    lua_pushcfunction(state, EchoByHand);
    lua_setfield(state, -2, "Echo");
    lua_setfield(state, -2, "__index");
    lua_setmetatable(state, -2);
    lua_setglobal(state, "byHand");
}

const Figure kCall("lua.call", 2, [] {
    const Ref<LuaEnv> env = New<LuaEnv>();
    const Ref<Probes::Probe> probe = New<Probes::Probe>();
    env->Global()->Set("bound", probe);
    env->Protected([&](lua_State* state) { BindByHand(state, probe.Get()); });
    env->DoString("function Repeat(name) local target = _G[name] for i = 1, 20000 do target:Echo(i) end end");
    const Ref<LuaFunction> repeat = env->Global()->Get<LuaFunction>("Repeat");
    return TimeRatio([&] { repeat->Call("bound"); }, [&] { repeat->Call("byHand"); });
});

}  // namespace
