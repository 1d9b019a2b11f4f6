#pragma once

#include "app/ManagerBasic.h"
#include "base/Log.h"

/// Attaches again after the connection is lost.
class ReconnectManager final : public Manager<ReconnectManager> {
public:
    void LogicUpdate() override { Unbuilt("ReconnectManager::LogicUpdate"); }
};
