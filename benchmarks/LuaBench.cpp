#include "Figure.h"
#include "lua/LuaEnv.h"
#include "lua/binding/Stack.h"
#include "support/engine/Probes.h"

namespace {

// What a programmer would write by hand for one class: functions that trust the light pointer that they are given.

Probes::Probe& ProbeAt(lua_State* state) { return *static_cast<Probes::Probe*>(lua_touserdata(state, 1)); }

int EchoByHand(lua_State* state) {
    lua_pushinteger(state, ProbeAt(state).Echo(static_cast<int32_t>(lua_tointeger(state, 2))));
    return 1;
}

/// Its address is the registry's key for the metatable of the vectors made by hand.
const char kVectorByHand = 0;

int ShiftedByHand(lua_State* state) {
    const Probes::Probe& probe = ProbeAt(state);
    const auto number = [&](int index) { return static_cast<float>(lua_tonumber(state, index)); };
    Vector3 shifted;
    if (lua_gettop(state) == 4) {
        shifted = probe.Shifted(number(2), number(3), number(4));
    } else if (lua_type(state, 2) == LUA_TNUMBER) {
        shifted = probe.Shifted(number(2));
    } else {
        shifted = probe.Shifted(*static_cast<const Vector3*>(lua_touserdata(state, 2)));
    }
    *static_cast<Vector3*>(lua_newuserdatauv(state, sizeof(Vector3), 0)) = shifted;
    lua_rawgetp(state, LUA_REGISTRYINDEX, &kVectorByHand);
    lua_setmetatable(state, -2);
    return 1;
}

void BindByHand(lua_State* state, Probes::Probe* probe) {
    lua_newtable(state);
    lua_rawsetp(state, LUA_REGISTRYINDEX, &kVectorByHand);
    lua_pushlightuserdata(state, probe);
    lua_newtable(state);
    lua_newtable(state);
    lua_pushcfunction(state, EchoByHand);
    lua_setfield(state, -2, "Echo");
    lua_pushcfunction(state, ShiftedByHand);
    lua_setfield(state, -2, "Shifted");
    lua_setfield(state, -2, "__index");
    lua_setmetatable(state, -2);
    lua_setglobal(state, "byHand");
}

/// The same loop of calls, once on the bound probe and once on the one bound by hand.
double CallRatio(std::string_view loop) {
    const Ref<LuaEnv> env = New<LuaEnv>();
    const Ref<Probes::Probe> probe = New<Probes::Probe>();
    env->Global()->Set("bound", probe);
    env->Protected([&](lua_State* state) { BindByHand(state, probe.Get()); });
    env->DoString(Format("function Repeat(name) local target = _G[name] for i = 1, 20000 do {0} end end", loop));
    const Ref<LuaFunction> repeat = env->Global()->Get<LuaFunction>("Repeat");
    // Each side's run is under a millisecond, so turns of single runs keep a moment of a shared core from weighing on
    // one side alone.
    return TimeRatioOfTurns([&] { repeat->Call("bound"); }, [&] { repeat->Call("byHand"); });
}

const Figure kCall("lua.call", 1.6, [] { return CallRatio("target:Echo(i)"); });
const Figure kOverloads("lua.overloads", 2, [] { return CallRatio("target:Shifted(i, 2, 3)"); });

}  // namespace
