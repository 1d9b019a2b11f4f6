#pragma once

#include "lua/binding/Stack.h"

// A Protocol Buffers message crosses as a table, since the compiled side recycles its messages. The keys are the
// fields' property names ("task_id" is `TaskId`); the schema's own spelling finds them too.
// Each function gives false, or null, when `className` is no message's.

namespace Binding {

bool TryPushMessage(lua_State* state, std::string_view className, const void* message);
bool TryReadMessage(lua_State* state, int index, std::string_view className, void* message);
/// An empty message that lasts as long as `holder`.
void* NewMessage(std::string_view className, Ref<Object>& holder);

}  // namespace Binding
