#pragma once

#include "app/ManagerBasic.h"
#include "base/Log.h"

/// Walks the player across maps.
class AutoPathManager final : public Manager<AutoPathManager> {
public:
    bool InitMgr() override {
        Unbuilt("AutoPathManager::InitMgr");
        return true;
    }

    /// How near one must be to talk to entities of that template.
    float GetMinNpcDistance(uint32_t id) const;
    void LoadBaseMapData(int32_t) { Unbuilt("AutoPathManager::LoadBaseMapData"); }
};
