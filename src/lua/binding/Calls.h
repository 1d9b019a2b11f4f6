#pragma once

#include "lua/binding/Stack.h"

namespace Binding {

/// Pushes a function that calls the public overloads of `name`; false, pushing nothing, when there are none.
/// `onInstance` tells `object:Name(...)`, whose first argument a static method drops, from `Class.Name(...)`.
bool TryPushMethod(lua_State* state, const Reflect::ClassInfo& type, std::string_view name, bool onInstance);

/// Makes a `type` from the arguments from `first` on, and gives the number of results.
int Construct(lua_State* state, const Reflect::ClassInfo& type, int first);

/// Pushes a function that calls a copy of the delegate, or nil for an empty one.
void PushDelegate(lua_State* state, const Reflect::TypeInfo& type, const void* delegate);

}  // namespace Binding
