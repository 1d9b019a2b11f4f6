/*
 * Passes the method's name to `Unbuilt`, with an empty list as result.
 */
#include "world/player/PlayerPets.h"

#include "activities/pets/PetItem.h"

List<Ref<PetItem>> PlayerPets::GetAllSortPetData() const {
    Unbuilt("PlayerPets::GetAllSortPetData");
    return {};
}
