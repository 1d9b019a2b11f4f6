#pragma once

#include <string>

#include "base/Delegate.h"
#include "base/List.h"
#include "base/Marks.h"

/// Announces the task values that the server changes to the listeners of their groups. Group 0 stands for all groups,
/// and its listeners come first. Listeners last through logouts.
class REFLECTED TaskValueMessenger {
public:
    /// Told the group, the number within it and the new value.
    using Listener = Callback<int32_t, int32_t, int32_t>;

    /// A listener that is added twice is called twice.
    static void AddListener(const Listener& callback, const List<int32_t>& taskGroupIds);
    static void RemoveListener(const Listener& callback, const List<int32_t>& taskGroupIds);

    /// For the script table at a dotted path, whose `OnTaskValueChange` is called.
    static void LuaAddListener(const std::string& luaTableName, const List<int32_t>& groupIds);
    static void LuaRemoveListener(const std::string& luaTableName, const List<int32_t>& groupIds);

    static void Broadcast(int32_t groupId, int32_t taskId, int32_t value);
    /// The same by the full id.
    static void Announce(uint32_t id, int32_t value) { Broadcast(id >> 16, id & 0xFFFF, value); }
};
