#pragma once

#include <cstdint>

#include "sandbox/Session.h"

namespace sandbox {

/// Daily task types of the sample's tables.
namespace SampleDailies {
/// The village's round: boars, bandits, and then their chief.
inline constexpr int32_t kVillageRound = 5;
}  // namespace SampleDailies

/// Gives the role the daily task of that type, with today's steps drawn into its task values: the pool's entries in
/// table order, the second draw left empty when there are more draws than entries. A daily that it holds stays as it
/// is.
void HoldDailyTask(Session& session, int32_t type);
/// The role of `session` has killed a monster of that template, which may count for its daily task.
void CountDailyKill(Session& session, uint32_t templateId);

}  // namespace sandbox
