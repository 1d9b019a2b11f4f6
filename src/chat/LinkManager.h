#pragma once

#include "app/ManagerBasic.h"
#include "base/Log.h"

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
