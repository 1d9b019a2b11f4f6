#pragma once

#include <string>

#include "activities/pets/PetsSetting.h"

/// One of the own player's pets.
struct REFLECTED PetItem final : Object {
    int32_t nId = 0;
    /// The pet's kind.
    uint32_t petID = 0;
    int32_t level = 0;
    std::string petName;
    Ref<PetsSetting::PetsData> petSetData;
};
