#pragma once

#include "sandbox/World.h"

namespace sandbox {

/// The task-value group of the rune materials, and the numbers of the general and the advanced one.
inline constexpr int32_t kRuneMaterialGroup = 2037;
inline constexpr int32_t kGeneralRuneMaterial = 1;
inline constexpr int32_t kAdvancedRuneMaterial = 2;
/// The task-value group of the ride's soul binds: numbers 1 to 3 hold the level of each, and the fourth which one the
/// ride wears.
inline constexpr int32_t kRideSoulGroup = 2038;
inline constexpr int32_t kSoulBinds = 3;
inline constexpr int32_t kWornSoulBind = 4;

/// What refining the sample's equipment costs in copper coins, for the refine level it reaches.
int32_t RefineCost(int32_t nextRefine);
/// Kept for the role's later logins.
void SetVipLevel(Session& session, int32_t level);

}  // namespace sandbox
