#include "engine/physics/Physics.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <typeinfo>

#include "base/Immortal.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderGrid.h"
#include "engine/physics/ColliderIndex.h"
#include "engine/scene/Transform.h"

namespace {

/// Stands for a point in an overlap test.
constexpr float kPointRadius = 1e-4f;
/// How far outside a collider's bounds the exact test begins and ends.
constexpr float kSlack = 0.1f;

/// Bullet's tests between two shapes need a world, even an empty one.
struct PairTester {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
};

struct Touch final : btCollisionWorld::ContactResultCallback {
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        found |= point.getDistance() <= 0;
        return 0;
    }

    bool found = false;
};

/// The shape that a query places or sweeps.
struct Probe {
    btConvexShape& shape;
    Vector3 halfExtents;
    /// Where its z axis points, worked out only for the shapes that it comes near.
    std::optional<Vector3> facing;
    bool isPoint = false;
    /// An unturned box, which meets a capsule by their distance.
    bool isBox = false;
};

bool Sees(const Collider& collider, int32_t layerMask, Triggers triggers) {
    return (static_cast<uint32_t>(layerMask) >> collider.Owner()->Layer() & 1) != 0 &&
           !(collider.isTrigger && triggers == Triggers::Skip);
}

template <class Test>
void WithBody(const Collider& collider, const Test& test) {
    collider.UseShape([&](btCollisionShape& shape, Vector3 origin) {
        btCollisionObject body;
        body.setCollisionShape(&shape);
        body.setWorldTransform(ToBullet(origin, collider.GetTransform()->Rotation()));
        test(body);
    });
}

/// A sphere or a capsule, as the segment between the centres of its ends and its radius.
struct Round {
    Vector3 from;
    Vector3 to;
    float radius;
};

/// The distance from the segment from `a` to `b` to the box of half extents `half` about the origin. The squared
/// distance is convex along the segment and quadratic between the points where it crosses a face's plane, so its least
/// lies at an end, at such a point, or where one of those pieces is least.
double SegmentToBox(glm::dvec3 a, glm::dvec3 b, glm::dvec3 half) {
    const glm::dvec3 along = b - a;
    std::array<double, 8> steps{0, 1};
    size_t count = 2;
    for (int axis = 0; axis < 3; ++axis) {
        if (along[axis] == 0) continue;
        for (const double side : {-half[axis], half[axis]}) {
            const double step = (side - a[axis]) / along[axis];
            if (step > 0 && step < 1) steps[count++] = step;
        }
    }
    std::sort(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(count));
    const auto squaredAt = [&](double step) {
        const glm::dvec3 outside = glm::max(glm::abs(a + along * step) - half, 0.0);
        return glm::dot(outside, outside);
    };
    double least = squaredAt(0);
    for (size_t at = 1; at < count; ++at) {
        least = std::min(least, squaredAt(steps[at]));
        const double low = steps[at - 1];
        const double high = steps[at];
        // Between two crossings each axis lies on one side of its faces, or between them, throughout.
        const glm::dvec3 middle = a + along * ((low + high) / 2);
        double slope = 0;
        double curve = 0;
        for (int axis = 0; axis < 3; ++axis) {
            if (std::abs(middle[axis]) <= half[axis]) continue;
            const double face = middle[axis] > 0 ? half[axis] : -half[axis];
            curve += along[axis] * along[axis];
            slope += along[axis] * (a[axis] - face);
        }
        if (curve > 0) least = std::min(least, squaredAt(std::clamp(-slope / curve, low, high)));
    }
    return std::sqrt(least);
}

/// A box as a pair test places it, with Bullet's margin about its faces.
struct PlacedBox {
    Vector3 middle;
    Quaternion rotation;
    Vector3 half;
};

/// Whether a sphere or capsule touches a box, as Bullet's pair test finds it: the box's faces lie out by its margin,
/// with its edges rounded by as much. Nothing where the two lie too near one another for the distance to tell what
/// that test, which rounds otherwise, would find.
std::optional<bool> RoundTouchesBox(const Round& round, const PlacedBox& box) {
    const Quaternion back = glm::inverse(box.rotation);
    const double distance = SegmentToBox(glm::dvec3(back * (round.from - box.middle)),
                                         glm::dvec3(back * (round.to - box.middle)), glm::dvec3(box.half));
    const double gap = distance - static_cast<double>(round.radius + SharpBoxShape::kMargin);
    const Vector3 largest =
        glm::max(glm::max(glm::abs(round.from), glm::abs(round.to)), glm::abs(box.middle) + box.half);
    const double doubt = 2e-3 + 1e-4 * static_cast<double>(std::max({largest.x, largest.y, largest.z, round.radius}));
    if (!(std::abs(gap) > doubt)) return std::nullopt;
    return gap < 0;
}

std::optional<bool> RoundTouchesBox(const Round& round, const BoxCollider& collider) {
    const Transform& placement = *collider.GetTransform();
    return RoundTouchesBox(round, {placement.TransformPoint(collider.Center()), placement.Rotation(),
                                   glm::abs(collider.Size() * placement.WorldScale() * 0.5f)});
}

/// Whether an unturned box about `center` touches a capsule collider, by their distance as above; nothing for
/// other colliders, and where the distance cannot tell.
std::optional<bool> BoxTouchesCapsule(Vector3 center, Vector3 half, const Collider& collider) {
    if (typeid(collider) != typeid(CapsuleCollider)) return std::nullopt;
    const auto [from, to, radius] = static_cast<const CapsuleCollider&>(collider).WorldShape();
    return RoundTouchesBox({from, to, radius}, {center, Quaternion(), half});
}

bool Touches(const Probe& probe, Vector3 center, btCollisionObject& body) {
    btCollisionObject placed;
    placed.setCollisionShape(&probe.shape);
    placed.setWorldTransform(ToBullet(center, probe.facing ? LookRotation(*probe.facing) : Quaternion()));
    Touch touch;
    Immortal<PairTester>().world.contactPairTest(&placed, &body, touch);
    return touch.found;
}

/// The stretch of `ray` that lies in `bounds`, as two distances.
std::optional<Vector2> Crossing(const Ray& ray, float maxDistance, const Bounds& bounds) {
    Vector2 stretch(0, maxDistance);
    for (int axis = 0; axis < Vector3::length(); ++axis) {
        const Vector2 gaps = Vector2(bounds.Min()[axis], bounds.Max()[axis]) - ray.origin[axis];
        if (ray.direction[axis] == 0) {
            if (gaps.x > 0 || gaps.y < 0) return std::nullopt;
            continue;
        }
        const Vector2 distances = gaps / ray.direction[axis];
        stretch.x = std::max(stretch.x, std::min(distances.x, distances.y));
        stretch.y = std::min(stretch.y, std::max(distances.x, distances.y));
    }
    return stretch.x < stretch.y && std::isfinite(stretch.y) ? std::optional(stretch) : std::nullopt;
}

/// A ray meets a box by its faces' planes: Bullet's convex cast tilts the normal of a large box by degrees.
std::optional<PhysicsHit> RayIntoBox(const Ray& ray, Vector2 stretch, const btCollisionObject& body) {
    const auto& box = static_cast<const btBoxShape&>(*body.getCollisionShape());
    const btTransform& place = body.getWorldTransform();
    const Vector3 half = FromBullet(box.getHalfExtentsWithMargin());
    const Vector3 origin = FromBullet(place.invXform(ToBullet(ray.origin)));
    const Vector3 direction = FromBullet(place.getBasis().transpose() * ToBullet(ray.direction));
    float enter = -Physics::kEndless;
    float leave = Physics::kEndless;
    int face = -1;
    for (int axis = 0; axis < Vector3::length(); ++axis) {
        if (direction[axis] == 0) {
            if (std::abs(origin[axis]) > half[axis]) return std::nullopt;
            continue;
        }
        const float first = (-half[axis] - origin[axis]) / direction[axis];
        const float second = (half[axis] - origin[axis]) / direction[axis];
        if (std::min(first, second) > enter) {
            enter = std::min(first, second);
            face = axis;
        }
        leave = std::min(leave, std::max(first, second));
    }
    // A ray that starts inside passes through, as it does through every other shape.
    if (face < 0 || enter > leave || enter < stretch.x || enter > stretch.y) return std::nullopt;
    Vector3 normal(0);
    normal[face] = direction[face] > 0 ? -1.0f : 1.0f;
    return PhysicsHit{nullptr, ray.PointAt(enter), Normalized(FromBullet(place.getBasis() * ToBullet(normal))), enter};
}

std::optional<PhysicsHit> Sweep(const Probe& probe, const Ray& ray, Vector2 stretch, btCollisionObject& body) {
    if (probe.isPoint && body.getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE)
        return RayIntoBox(ray, stretch, body);
    const btTransform from = ToBullet(ray.PointAt(stretch.x), {});
    const btTransform to = ToBullet(ray.PointAt(stretch.y), {});
    const auto toHit = [&](const auto& result) -> std::optional<PhysicsHit> {
        if (!result.hasHit()) return std::nullopt;
        return PhysicsHit{nullptr, FromBullet(result.m_hitPointWorld), Normalized(FromBullet(result.m_hitNormalWorld)),
                          Lerp(stretch.x, stretch.y, result.m_closestHitFraction)};
    };
    if (probe.isPoint) {
        btCollisionWorld::ClosestRayResultCallback result(from.getOrigin(), to.getOrigin());
        result.m_flags =
            btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        btCollisionWorld::rayTestSingle(from, to, &body, body.getCollisionShape(), body.getWorldTransform(), result);
        return toHit(result);
    }
    btCollisionWorld::ClosestConvexResultCallback result(from.getOrigin(), to.getOrigin());
    btCollisionWorld::objectQuerySingle(&probe.shape, from, to, &body, body.getCollisionShape(),
                                        body.getWorldTransform(), result, 0);
    return toHit(result);
}

bool IsFinite(Vector3 vector) { return std::isfinite(vector.x + vector.y + vector.z); }

std::optional<PhysicsHit> Cast(const Probe& probe, Ray ray, float maxDistance, int32_t layerMask, Triggers triggers,
                               const std::vector<ColliderCandidate>* among = nullptr) {
    ray.direction = Normalized(ray.direction);
    if (ray.direction == Vector3() || !IsFinite(ray.origin + ray.direction + probe.halfExtents)) return std::nullopt;
    const Vector3 grown = probe.halfExtents + kSlack;
    std::optional<PhysicsHit> nearest;
    for (const auto& [collider, bounds] :
         among ? *among : ColliderIndex::Instance().AlongRay(ray, maxDistance, grown)) {
        if (!Sees(*collider, layerMask, triggers)) continue;
        Bounds reach = bounds;
        reach.size += grown * 2.0f;
        const auto stretch = Crossing(ray, nearest ? nearest->distance : maxDistance, reach);
        if (!stretch) continue;
        // A cast that begins inside a shape passes out of it.
        const auto startsIn = stretch->x == 0 && probe.isBox && !probe.facing
                                  ? BoxTouchesCapsule(ray.origin, probe.halfExtents, *collider)
                                  : std::nullopt;
        if (startsIn == true) continue;
        WithBody(*collider, [&](btCollisionObject& body) {
            if (stretch->x == 0 && startsIn != false && Touches(probe, ray.origin, body)) return;
            if (const auto hit = Sweep(probe, ray, *stretch, body)) {
                nearest = hit;
                nearest->collider = collider;
            }
        });
    }
    return nearest;
}

/// `makeShape` gives the shape of the query, for the colliders that Bullet's pair test decides; `round` is the same
/// shape where it is a sphere or a capsule, which a box collider meets by their distance.
template <class MakeShape>
List<Ref<Collider>> Overlap(const MakeShape& makeShape, Vector3 halfExtents, std::optional<Vector3> facing,
                            const std::optional<Round>& round, Vector3 center, int32_t layerMask, Triggers triggers,
                            const std::vector<ColliderCandidate>* among = nullptr) {
    List<Ref<Collider>> found;
    if (!IsFinite(center + halfExtents)) return found;
    for (const auto& [collider, bounds] : among ? *among : ColliderIndex::Instance().Around(center, halfExtents)) {
        Bounds reach = bounds;
        reach.size += halfExtents * 2.0f;
        if (!reach.Contains(center) || !Sees(*collider, layerMask, triggers)) continue;
        if (round && typeid(*collider) == typeid(BoxCollider)) {
            if (const auto touches = RoundTouchesBox(*round, static_cast<const BoxCollider&>(*collider))) {
                if (*touches) found.Add(collider);
                continue;
            }
        }
        WithBody(*collider, [&](btCollisionObject& body) {
            if (Touches({makeShape(), halfExtents, facing}, center, body)) found.Add(collider);
        });
    }
    return found;
}

}  // namespace

std::optional<PhysicsHit> Physics::CastRay(Ray ray, float maxDistance, int32_t layerMask, Triggers triggers) {
    btSphereShape point(kPointRadius);
    return Cast({.shape = point, .isPoint = true}, ray, maxDistance, layerMask, triggers);
}

std::optional<PhysicsHit> Physics::CastSphere(Ray ray, float radius, float maxDistance, int32_t layerMask,
                                              Triggers triggers) {
    btSphereShape sphere(std::max(radius, kPointRadius));
    return Cast({sphere, Vector3(sphere.getRadius())}, ray, maxDistance, layerMask, triggers);
}

std::optional<PhysicsHit> Physics::CastBox(Ray ray, Vector3 halfExtents, float maxDistance, int32_t layerMask,
                                           Triggers triggers) {
    SharpBoxShape box(halfExtents);
    return Cast({.shape = box, .halfExtents = glm::abs(halfExtents), .isBox = true}, ray, maxDistance, layerMask,
                triggers);
}

List<Ref<Collider>> Physics::OverlapSphere(Vector3 center, float radius, int32_t layerMask, Triggers triggers) {
    radius = std::max(radius, kPointRadius);
    std::optional<btSphereShape> sphere;
    const auto shape = [&]() -> btConvexShape& { return sphere ? *sphere : sphere.emplace(radius); };
    return Overlap(shape, Vector3(radius), std::nullopt, Round{center, center, radius}, center, layerMask, triggers);
}

List<Ref<Collider>> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, int32_t layerMask, Triggers triggers) {
    SharpBoxShape box(halfExtents);
    const auto shape = [&]() -> btConvexShape& { return box; };
    return Overlap(shape, glm::abs(halfExtents), std::nullopt, std::nullopt, center, layerMask, triggers);
}

List<Ref<Collider>> Physics::OverlapCapsule(Vector3 from, Vector3 to, float radius, int32_t layerMask,
                                            Triggers triggers) {
    radius = std::max(radius, kPointRadius);
    std::optional<btCapsuleShapeZ> capsule;
    const auto shape = [&]() -> btConvexShape& {
        return capsule ? *capsule : capsule.emplace(radius, glm::distance(from, to));
    };
    return Overlap(shape, glm::abs(to - from) * 0.5f + radius, to - from, Round{from, to, radius}, (from + to) * 0.5f,
                   layerMask, triggers);
}

std::optional<PhysicsHit> Physics::CastBox(ColliderGrid& grid, Ray ray, Vector3 halfExtents, float maxDistance) {
    SharpBoxShape box(halfExtents);
    const auto& near = grid.Near(ray.origin, glm::abs(halfExtents) + kSlack + maxDistance);
    return Cast({.shape = box, .halfExtents = glm::abs(halfExtents), .isBox = true}, ray, maxDistance, kAllLayers,
                Triggers::Include, &near);
}

List<Ref<Collider>> Physics::OverlapBox(ColliderGrid& grid, Vector3 center, Vector3 halfExtents) {
    SharpBoxShape box(halfExtents);
    const auto shape = [&]() -> btConvexShape& { return box; };
    const auto& near = grid.Near(center, glm::abs(halfExtents));
    return Overlap(shape, glm::abs(halfExtents), std::nullopt, std::nullopt, center, kAllLayers, Triggers::Include,
                   &near);
}
