#pragma once

#include <tsl/ordered_map.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "base/Math.h"
#include "base/Ref.h"
#include "engine/physics/ColliderCandidate.h"

class Collider;
class Transform;

// For the physics folder only.

/// Where the active colliders are, in a tree of boxes around them that is kept up to date as they come and go, move,
/// and change shape, so that a query looks only at those near it. A mesh collider, which follows what its renderer
/// draws, and one without finite bounds are looked at by every query.
class ColliderIndex {
public:
    static ColliderIndex& Instance();

    ColliderIndex();
    ~ColliderIndex();

    void Add(Collider& collider);
    void Remove(Collider& collider);
    /// Its bounds may now be others; the tree takes them before the next query.
    void Reshape(Collider& collider);

    /// Those whose bounds, grown by `reach` along each axis, `ray` may cross within `maxDistance`, in the order in
    /// which they became active. `ray.direction` is of unit length. The list lasts until the next query.
    const std::vector<ColliderCandidate>& AlongRay(const Ray& ray, float maxDistance, Vector3 reach);
    /// Those whose bounds, grown by `reach` along each axis, may hold `point`. Queries near one another, as a scan of
    /// a map asks them, share the walk of the tree.
    const std::vector<ColliderCandidate>& Around(Vector3 point, Vector3 reach);

    /// Answers every query with every active collider, for a check of the tree against the plain walk.
    bool walkAll = false;

private:
    struct Tree;

    static void Moved(Transform& transform);
    void Settle();
    /// Whether it moved in the tree.
    bool Place(Collider& collider);
    void Unplace(Collider& collider);
    /// Finishes a list of candidates: those looked at by every query, then all of them in their order.
    const std::vector<ColliderCandidate>& Found();

    /// A watched transform, and the active colliders on its object.
    struct Watched {
        Ref<Transform> transform;
        Collider* first = nullptr;
    };

    /// The candidates of every point in a box, for one reach: those of the tree that the last walk for a point found
    /// around it, good until the tree changes.
    struct Neighbourhood {
        bool held = false;
        uint64_t changes = 0;
        Vector3 reach;
        Vector3 low;
        Vector3 high;
        std::vector<ColliderCandidate> found;
        /// Where the last query was.
        Vector3 last;

        bool Holds(Vector3 point, Vector3 pointReach, uint64_t treeChanges) const;
    };

    void Gather(Vector3 point, Vector3 reach);

    std::unique_ptr<Tree> mTree;
    /// Counts the changes of the tree and of the bounds that it holds.
    uint64_t mChanges = 0;
    Neighbourhood mNear;
    /// Spreads the bits of a transform's address, which are all zero at the bottom.
    struct PlacementHash {
        size_t operator()(const Transform* transform) const {
            const uint64_t address = reinterpret_cast<uintptr_t>(transform);
            return (address >> 4) * 0x9E3779B97F4A7C15ull >> 16;
        }
    };

    tsl::ordered_map<const Transform*, Watched, PlacementHash> mWatched;
    std::vector<Ref<Collider>> mLoose;
    std::vector<Ref<Collider>> mUnsettled;
    std::vector<ColliderCandidate> mFound;
    uint64_t mActivations = 0;
};
