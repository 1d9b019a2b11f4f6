#pragma once

#include <algorithm>

#include "base/Math.h"

class Collider;

// For the physics folder only.

/// A collider that a query may meet, with its bounds in the world.
struct ColliderCandidate {
    Collider* collider;
    Bounds bounds;
};

/// `reach` grown by what the rounding of the exact tests may take beyond it about `origin`: they grow the bounds in
/// another order and divide where a quick test multiplies, and this leaves their rounding no room.
inline Vector3 Loosened(Vector3 reach, Vector3 origin) {
    const Vector3 away = glm::abs(origin);
    return reach + glm::abs(reach) * 1e-5f + 1e-5f * (1 + std::max({away.x, away.y, away.z}));
}
