#pragma once

#include "base/Log.h"
#include "core/managers/ManagerBasic.h"
#include "data/TableHandler.h"

/// The daily tasks.
class DailyTaskManager final : public Manager<DailyTaskManager> {
public:
    void OnLoadConfig(std::string_view, ByteView) { Unbuilt("DailyTaskManager::OnLoadConfig"); }
};
