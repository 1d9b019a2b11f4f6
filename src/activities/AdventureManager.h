#pragma once

#include "base/Log.h"
#include "core/managers/ManagerBasic.h"

/// The player's adventure records.
class AdventureManager final : public Manager<AdventureManager> {
public:
    void ProtoProcess(ByteView) override { Unbuilt("AdventureManager::ProtoProcess"); }
};
