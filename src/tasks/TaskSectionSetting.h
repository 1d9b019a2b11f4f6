#pragma once

#include "base/Log.h"
#include "core/Singleton.h"
#include "data/TableHandler.h"

/// The chapters of the main task line.
class TaskSectionSetting final : public Singleton<TaskSectionSetting> {
public:
    void LoadEx(std::string_view, ByteView) { Unbuilt("TaskSectionSetting::LoadEx"); }
};
