#pragma once

#include <nlohmann/json_fwd.hpp>

#include "base/Bytes.h"

// The tagged values of script calls, as JSON.

namespace sandbox {

/// The body of a c2s_scriptcall: an array of the command's name and its arguments.
nlohmann::json ReadScriptCall(ByteView body);

/// An array becomes the list part of a table, and an object the keyed part, where a key of digits is a number.
Bytes WriteScriptValue(const nlohmann::json& value);

}  // namespace sandbox
