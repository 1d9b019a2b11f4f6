#pragma once

#include "app/ManagerBasic.h"
#include "base/Delegate.h"
#include "base/Log.h"

class Npc;

/// Gathers automatically.
class AutoCollectManager final : public Manager<AutoCollectManager> {
public:
    bool InitMgr() override {
        Unbuilt("AutoCollectManager::InitMgr");
        return true;
    }

    /// Set by the window that offers a gathering point: told the entity, what a click and a close do, and the name.
    Callback<Ref<Npc>, Callback<>, Callback<>, std::string> CollectAction;
    Callback<> CollectStopAction;

    void StopCollect() { Unbuilt("AutoCollectManager::StopCollect"); }
};
