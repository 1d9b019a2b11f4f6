#pragma once

#include "base/List.h"
#include "base/Log.h"
#include "world/player/IPlayerDataProcess.h"

struct PetItem;

/// The own player's pets.
class PlayerPets final : public IPlayerDataProcess {
public:
    void ProtocolProcess(ByteView) override { Unbuilt("PlayerPets::ProtocolProcess"); }
    void Clear() override { Unbuilt("PlayerPets::Clear"); }
    /// Those in the battle queue first, then the others, each in the pets' own order.
    List<Ref<PetItem>> GetAllSortPetData() const;
};
