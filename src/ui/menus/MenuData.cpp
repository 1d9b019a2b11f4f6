/*
 * Turns nested Lua tables into MenuData trees, with ReadEntry and ReadEntries calling each other
 * level by level.
 */
#include "ui/menus/MenuData.h"

#include "lua/LuaValues.h"

namespace {

/// The entries that lead to the one being read.
using Ancestors = List<Ref<LuaTable>>;

List<Ref<MenuData>> ReadEntries(const Ref<LuaTable>& entries, const Ancestors& ancestors);

// The ancestors are copied for each entry, so one table may appear in two branches; only a table
// met again on its own path throws, which ends what would be an endless recursion.
Ref<MenuData> ReadEntry(const Ref<LuaTable>& entry, Ancestors ancestors) {
    if (ancestors.Contains(entry)) throw ArgumentError("A menu entry lies within itself");
    ancestors.Add(entry);
    const Ref<MenuData> data = New<MenuData>();
    data->DisplayString = entry->Get<std::string>(1);
    if (entry->Length() > 1) data->SubMenuData = ReadEntries(entry->Get<LuaTable>(2), ancestors);
    return data;
}

List<Ref<MenuData>> ReadEntries(const Ref<LuaTable>& entries, const Ancestors& ancestors) {
    List<Ref<MenuData>> records;
    // Lua arrays start at 1, while the resulting list starts at 0.
    for (int32_t index = 1; index <= entries->Length(); ++index)
        records.Add(ReadEntry(entries->Get<LuaTable>(index), ancestors));
    return records;
}

}  // namespace

List<Ref<MenuData>> MenuData::ParseMenuDataArray(const Ref<LuaTable>& luaTable) { return ReadEntries(luaTable, {}); }
Ref<MenuData> MenuData::ParseMenuData(const Ref<LuaTable>& luaTable) { return ReadEntry(luaTable, {}); }
