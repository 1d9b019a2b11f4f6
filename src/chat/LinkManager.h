/*
 * Reports a successful start without setting anything up, and answers each link click with false,
 * passing its own name to Unbuilt.
 */
#pragma once

#include "base/Log.h"
#include "core/managers/ManagerBasic.h"

/// The links inside chat messages.
class LinkManager final : public Manager<LinkManager> {
public:
    bool InitMgr() override {
        Unbuilt("LinkManager::InitMgr");
        return true;
    }

    bool ProcessLinkClick(const std::string& /*linkMsg*/) {
        Unbuilt("LinkManager::ProcessLinkClick");
        return false;
    }
};
