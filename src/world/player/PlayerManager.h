#pragma once

#include "app/ManagerBasic.h"
#include "base/Log.h"

class Npc;

/// The registry of player records.
class PlayerManager final : public Manager<PlayerManager> {
public:
    void ProtoProcess(ByteView) override { Unbuilt("PlayerManager::ProtoProcess"); }

    uint32_t SearchInPlayerID(uint32_t) {
        Unbuilt("PlayerManager::SearchInPlayerID");
        return 0;
    }

    void AttachPlayer(uint32_t /*npcId*/, int32_t /*playerId*/, const Ref<Npc>&) {
        Unbuilt("PlayerManager::AttachPlayer");
    }
    void UnAttachPlayer(int32_t /*playerId*/) { Unbuilt("PlayerManager::UnAttachPlayer"); }
};
