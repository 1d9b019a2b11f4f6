#pragma once

#include "base/Log.h"
#include "world/player/IPlayerDataProcess.h"

/// The own player's pets.
class PlayerPets final : public IPlayerDataProcess {
public:
    void ProtocolProcess(ByteView) override { Unbuilt("PlayerPets::ProtocolProcess"); }
    void Clear() override { Unbuilt("PlayerPets::Clear"); }
};
