#pragma once

#include <btBulletCollisionCommon.h>

#include "base/Math.h"

// For the physics folder only.

inline btVector3 ToBullet(Vector3 vector) { return {vector.x, vector.y, vector.z}; }
inline Vector3 FromBullet(const btVector3& vector) { return {vector.x(), vector.y(), vector.z()}; }

inline btTransform ToBullet(Vector3 origin, Quaternion rotation) {
    return btTransform({rotation.x, rotation.y, rotation.z, rotation.w}, ToBullet(origin));
}

/// Bullet rounds the edges of a box by its margin.
class SharpBoxShape final : public btBoxShape {
public:
    explicit SharpBoxShape(Vector3 halfExtents) : btBoxShape(ToBullet(glm::abs(halfExtents) + kMargin)) {
        setMargin(kMargin);
    }

    static constexpr float kMargin = 0.001f;
};
