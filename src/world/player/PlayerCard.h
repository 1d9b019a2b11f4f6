/*
 * Answers both calls of the player data interface by passing its own name to `Unbuilt`.
 */
#pragma once

#include "base/Log.h"
#include "world/player/IPlayerDataProcess.h"

/// The own player's card collection.
class PlayerCard final : public IPlayerDataProcess {
public:
    void ProtocolProcess(ByteView) override { Unbuilt("PlayerCard::ProtocolProcess"); }
    void Clear() override { Unbuilt("PlayerCard::Clear"); }
};
