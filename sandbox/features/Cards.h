#pragma once

#include <cstdint>

namespace sandbox {

class Session;

/// A card's copies are the task value (kCardGroup, card id + kCopiesOffset).
inline constexpr int32_t kCardGroup = 2068;
inline constexpr int32_t kCopiesOffset = 201;

/// The card's star level, or -1 while the role has not activated it.
int32_t CardLevelOf(Session& session, int32_t cardId);

}  // namespace sandbox
