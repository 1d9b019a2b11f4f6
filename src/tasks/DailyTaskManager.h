#pragma once

#include "app/ManagerBasic.h"
#include "base/Log.h"
#include "data/TableHandler.h"

/// The daily tasks.
class DailyTaskManager final : public Manager<DailyTaskManager> {
public:
    void OnLoadConfig(std::string_view, ByteView) { Unbuilt("DailyTaskManager::OnLoadConfig"); }
};
