#pragma once

#include "proto/ItemEnums.h"

namespace sandbox {

class Session;

/// The clothes of the sample's table "wbclothes" that give attributes, for a day at a time.
inline constexpr uint32_t kFineRobe = 3;

/// Ends their time. If they are worn, the role goes back to the clothes in which it was made.
void ExpireClothes(Session& session, uint32_t id);
void HideClothes(Session& session, bool hide);
/// Tells the client that it owns a look of another kind than clothes. Nothing is remembered of it.
void GrantLook(Session& session, KE_WardrobeType kind, uint32_t id, bool isWorn = true);
/// Tells the client that a look of another kind than clothes has just been taken, at its request.
void ActivateLook(Session& session, KE_WardrobeType kind, uint32_t id);

}  // namespace sandbox
