#pragma once

#include "lua/LuaValues.h"

/// The entry when it is a table; none for nil and for any other kind. The family scripts' rows are read through it.
inline Ref<LuaTable> TableOrNone(const LuaTable& table, const LuaArgument& key) {
    try {
        return table.Get<LuaTable>(key);
    } catch (const LuaError&) {
        return nullptr;
    }
}
