#pragma once

#include "base/Log.h"
#include "core/Singleton.h"
#include "data/TableHandler.h"

/// The table of task types.
class TaskTypeSetting final : public Singleton<TaskTypeSetting> {
public:
    void LoadTaskType(std::string_view, ByteView) { Unbuilt("TaskTypeSetting::LoadTaskType"); }
};
