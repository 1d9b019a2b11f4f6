#pragma once

#include "base/Log.h"
#include "core/managers/ManagerBasic.h"
#include "data/TableHandler.h"

struct SubTaskData;

/// The daily tasks.
class DailyTaskManager final : public Manager<DailyTaskManager> {
public:
    void OnLoadConfig(std::string_view, ByteView) { Unbuilt("DailyTaskManager::OnLoadConfig"); }

    /// The steps that a daily task of `type` plays today in its stage `subTaskId`; false for a task of another type.
    bool GetRandomSubTaskData(int32_t /*type*/, int32_t /*subTaskId*/, SubTaskData& /*out*/) {
        Unbuilt("DailyTaskManager::GetRandomSubTaskData");
        return false;
    }
};
