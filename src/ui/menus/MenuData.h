#pragma once

#include <string>

#include "base/List.h"
#include "base/Marks.h"

class LuaTable;

/// One entry of a menu. A script writes it as `{"text"}`, or as `{"text", {entries}}`.
struct REFLECTED MenuData final : Object {
    std::string DisplayString;
    /// Empty for a leaf.
    List<Ref<MenuData>> SubMenuData;

    /// These throw `ArgumentError` for a table that holds itself.
    static List<Ref<MenuData>> ParseMenuDataArray(const Ref<LuaTable>& luaTable);
    static Ref<MenuData> ParseMenuData(const Ref<LuaTable>& luaTable);
};
