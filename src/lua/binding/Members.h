#pragma once

#include "lua/binding/Stack.h"

namespace Binding {

/// A new metatable for the boxes of `type`, which is null for whatever is not reflected.
void PushInstanceMetatable(lua_State* state, const Reflect::ClassInfo* type);

/// Gives the object's box at `box`, whose class metatable is on top of the stack, a metatable of its own instead, whose
/// index is a table in which the object finds the methods that it has been asked for without a call. Pops the class
/// metatable.
void SetOwnMetatable(lua_State* state, int box);

/// The field of `type` that scripts reach by `name`, or null: a public one, or a private one with a setter, a public
/// `Set` method named after the field that takes one value of its type. Scripts read it as a field and assign it
/// through the setter.
const Reflect::Field* FindScriptField(const Reflect::ClassInfo* type, std::string_view name);

/// The table in which scripts find classes, enumerations and namespaces. It fills itself as they ask.
void PushHostTable(lua_State* state);

/// Gives the metatable on top of the stack its arithmetic, if `type` is a vector, a colour or a rotation.
void AddArithmetic(lua_State* state, const Reflect::ClassInfo& type);

}  // namespace Binding
