#pragma once

#include <limits>
#include <optional>

#include "base/List.h"
#include "base/Marks.h"
#include "base/Math.h"
#include "base/Ref.h"

class Collider;
class ColliderGrid;

struct REFLECTED PhysicsHit {
    Ref<Collider> collider;
    /// On the collider.
    Vector3 point;
    Vector3 normal;
    /// How far the ray, or the centre of the swept shape, went.
    float distance = 0;
};

/// Whether a query sees colliders that are triggers.
enum class Triggers { Include, Skip };

/// Queries against the active colliders whose layers are in `layerMask`. A cast gives its nearest hit, and passes
/// through any collider that it starts inside. Directions need not be of unit length; a zero one hits nothing.
class REFLECTED Physics {
public:
    static constexpr int32_t kAllLayers = -1;
    static constexpr float kEndless = std::numeric_limits<float>::infinity();

    static std::optional<PhysicsHit> CastRay(Ray ray, float maxDistance = kEndless, int32_t layerMask = kAllLayers,
                                             Triggers triggers = Triggers::Include);
    static std::optional<PhysicsHit> CastSphere(Ray ray, float radius, float maxDistance = kEndless,
                                                int32_t layerMask = kAllLayers, Triggers triggers = Triggers::Include);
    /// The box lies along the axes.
    static std::optional<PhysicsHit> CastBox(Ray ray, Vector3 halfExtents, float maxDistance = kEndless,
                                             int32_t layerMask = kAllLayers, Triggers triggers = Triggers::Include);

    static List<Ref<Collider>> OverlapSphere(Vector3 center, float radius, int32_t layerMask = kAllLayers,
                                             Triggers triggers = Triggers::Include);
    static List<Ref<Collider>> OverlapBox(Vector3 center, Vector3 halfExtents, int32_t layerMask = kAllLayers,
                                          Triggers triggers = Triggers::Include);
    /// `from` and `to` are the centres of its ends.
    static List<Ref<Collider>> OverlapCapsule(Vector3 from, Vector3 to, float radius, int32_t layerMask = kAllLayers,
                                              Triggers triggers = Triggers::Include);

    /// The same, among the colliders of a grid.
    NOT_REFLECTED static std::optional<PhysicsHit> CastBox(ColliderGrid& grid, Ray ray, Vector3 halfExtents,
                                                           float maxDistance);
    NOT_REFLECTED static List<Ref<Collider>> OverlapBox(ColliderGrid& grid, Vector3 center, Vector3 halfExtents);
};
