#pragma once

#include "app/ManagerBasic.h"
#include "base/Log.h"

/// The registry of player records.
class PlayerManager final : public Manager<PlayerManager> {
public:
    void ProtoProcess(ByteView) override { Unbuilt("PlayerManager::ProtoProcess"); }

    uint32_t SearchInPlayerID(uint32_t) {
        Unbuilt("PlayerManager::SearchInPlayerID");
        return 0;
    }
};
