#pragma once

#include <lauxlib.h>
#include <lua.h>

#include <string_view>

#include "base/reflect/Registry.h"
#include "lua/LuaValues.h"

/// What joins the interpreter to the reflection registry. All of it runs inside `LuaEnv::Protected` or inside a
/// script's call, so it may raise errors of either kind.
namespace Binding {

/// How far a script value may be bent to fit.
enum class Fit {
    /// Whole numbers and fractions are told apart, and nil stands only for references: picks among overloads.
    Exact,
    /// A method's argument.
    Argument,
    /// A result or a table's field: nil is any type's default, fractions are cut, numbers and texts convert.
    Result,
};

void Push(lua_State* state, const Reflect::TypeInfo& type, const void* value);
inline void Push(lua_State* state, const LuaArgument& value) { Push(state, value.Type(), value.Value()); }
inline void PushText(lua_State* state, std::string_view text) { lua_pushlstring(state, text.data(), text.size()); }

/// Replaces `value`; false when the script value does not fit. A view lasts while the script value does.
bool TryRead(lua_State* state, int index, const Reflect::TypeInfo& type, void* value, Fit fit);
/// Throws `LuaError` where `TryRead` gives false.
void Read(lua_State* state, int index, const Reflect::TypeInfo& type, void* value, Fit fit = Fit::Result);
/// False for views and pointers, which must not be stored: what they lead to belongs to the script.
bool OwnsItsData(const Reflect::TypeInfo& type);
/// "expected text, got table".
std::string DescribeMismatch(lua_State* state, int index, const Reflect::TypeInfo& type);

inline std::string_view TextAt(lua_State* state, int index) {
    size_t size = 0;
    const char* text = luaL_checklstring(state, index, &size);
    return {text, size};
}

/// Calls `Body`, and turns its exceptions into script errors: a function for the interpreter, given no `rest`.
template <auto Body, class... Rest>
int Checked(lua_State* state, const Rest&... rest) {
    try {
        return Body(state, rest...);
    } catch (const std::exception& error) {
        luaL_where(state, 1);
        lua_pushstring(state, error.what());
    }
    lua_concat(state, 2);
    return lua_error(state);
}

}  // namespace Binding
