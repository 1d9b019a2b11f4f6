#pragma once

#include <cstdint>

namespace sandbox {

class Session;

/// The sample's achievements, as the sandbox counts them. The first is met on the first entry into the world.
namespace SampleAchievements {
inline constexpr int32_t kFirstSteps = 1;
inline constexpr int32_t kNeighbours = 2;
inline constexpr int32_t kBoars = 3;
inline constexpr int32_t kHerbs = 4;
}  // namespace SampleAchievements

/// Counts towards an achievement, which becomes claimable when the count reaches its goal.
void CountAchievement(Session& session, int32_t id, int32_t amount = 1);
/// The role's ability title, which claiming some achievements raises.
int32_t AbilityTitleOf(const Session& session);

}  // namespace sandbox
