#pragma once

#include "sandbox/World.h"

namespace sandbox {

/// Raises the level too, by the sample's tables "attrib_level_N".
void GrantExperience(World& world, Session& session, int64_t amount);
/// Grants just the experience that takes the role to the start of `level`, which is above its own.
void GrantLevel(World& world, Session& session, int32_t level);

/// Tells the client, and keeps the value for the role's later logins.
void SetTaskValue(Session& session, int32_t group, int32_t number, int32_t value);
int32_t TaskValueOf(const Session& session, int32_t group, int32_t number);
/// Keeps the value without telling the client, which a feature then tells in its own way.
void KeepTaskValue(Session& session, int32_t group, int32_t number, int32_t value);

}  // namespace sandbox
