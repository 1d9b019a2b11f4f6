#pragma once

#include "base/Delegate.h"
#include "base/List.h"
#include "base/Log.h"

/// Announces changes of task values, by group.
class TaskValueMessenger {
public:
    /// Told the group, the number within it and the new value.
    using Listener = Callback<int32_t, int32_t, int32_t>;

    static void AddListener(const Listener&, const List<int32_t>& /*taskGroupIds*/) {
        Unbuilt("TaskValueMessenger::AddListener");
    }
    static void RemoveListener(const Listener&, const List<int32_t>& /*taskGroupIds*/) {
        Unbuilt("TaskValueMessenger::RemoveListener");
    }
};
