#pragma once

#include <cstdint>

namespace sandbox {

class Session;

/// The pets' ids as the sandbox gives them: the first pet of a role is 1.
inline constexpr int32_t kFirstPetId = 1;

/// Sends the pet's whole record again, as the server does after each change.
void SendPet(Session& session, int32_t petId);
/// The entity of the summoned pet, or 0.
uint32_t SummonedPetEntity(Session& session);

}  // namespace sandbox
