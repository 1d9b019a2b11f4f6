#pragma once

#include "base/Delegate.h"
#include "base/Log.h"
#include "core/managers/ManagerBasic.h"

class Transform;

/// Announces systems as they unlock.
class OpenSysTipsManager final : public Manager<OpenSysTipsManager> {
public:
    bool InitMgr() override {
        Unbuilt("OpenSysTipsManager::InitMgr");
        return true;
    }

    /// Where a system's button is; set by the main window.
    Delegate<Ref<Transform>(std::string)> NodeFindFunc;
};
