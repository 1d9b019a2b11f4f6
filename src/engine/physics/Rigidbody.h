#pragma once

#include "engine/scene/Component.h"

/// The freedom of movement that a scene gives a body. Nothing here is simulated, since the physics only answers
/// queries: the body keeps what it is given, for those who move it themselves.
class Rigidbody final : public Component {
public:
    /// Frozen position along x, y and z, then frozen rotation about x, y and z.
    static constexpr int32_t kFreezePositionX = 2;
    static constexpr int32_t kFreezePositionY = 4;
    static constexpr int32_t kFreezePositionZ = 8;
    static constexpr int32_t kFreezeRotationX = 16;
    static constexpr int32_t kFreezeRotationY = 32;
    static constexpr int32_t kFreezeRotationZ = 64;

    int32_t constraints = 0;
};
