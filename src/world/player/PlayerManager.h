#pragma once

#include "app/ManagerBasic.h"
#include "base/Log.h"

/// The registry of player records.
class PlayerManager final : public Manager<PlayerManager> {
public:
    void ProtoProcess(ByteView) override { Unbuilt("PlayerManager::ProtoProcess"); }
};
