#pragma once

#include "app/ManagerBasic.h"
#include "base/Log.h"

/// The player's adventure records.
class AdventureManager final : public Manager<AdventureManager> {
public:
    void ProtoProcess(ByteView) override { Unbuilt("AdventureManager::ProtoProcess"); }
};
