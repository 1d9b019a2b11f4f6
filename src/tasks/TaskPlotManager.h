#pragma once

#include "base/List.h"
#include "base/Log.h"
#include "core/managers/ManagerBasic.h"

/// The dialogs of task plots.
class TaskPlotManager final : public Manager<TaskPlotManager> {
public:
    bool InitMgr() override {
        Unbuilt("TaskPlotManager::InitMgr");
        return true;
    }

    void StartDialog(const List<std::string>& /*plotdatas*/) { Unbuilt("TaskPlotManager::StartDialog"); }
};
