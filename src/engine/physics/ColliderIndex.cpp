#include "engine/physics/ColliderIndex.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <algorithm>

#include "base/Immortal.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"

namespace {

/// How much a box in the tree is larger than the bounds that it holds, on each side, so that the rounding of the exact
/// tests, which grow the bounds in another order, cannot take them outside it.
float Rounding(Vector3 low, Vector3 high) {
    const Vector3 largest = glm::max(glm::abs(low), glm::abs(high));
    return 1e-4f + 1e-5f * std::max({largest.x, largest.y, largest.z});
}

/// A moving collider keeps its box in the tree while its bounds stay within it: this much larger on each side than
/// its bounds, for this share of their size.
constexpr float kRoom = 0.1f;
constexpr float kLeastRoom = 0.05f;

/// How far from a point the walk of the tree for it gathers the candidates of the points around it: along an axis
/// on which the queries before it moved, `kAhead` ahead and a quarter of `kNeighbourhood` behind; along others, half
/// of `kNeighbourhood` each way.
constexpr float kNeighbourhood = 8;
constexpr float kAhead = 32;

/// A tree that took more than this share of its colliders at once is built again from the top.
constexpr int32_t kRebuildShare = 4;

bool IsFinite(Vector3 vector) { return std::isfinite(vector.x + vector.y + vector.z); }

Vector3 Low(const btDbvtVolume& box) { return FromBullet(box.Mins()); }
Vector3 High(const btDbvtVolume& box) { return FromBullet(box.Maxs()); }

/// Whether a ray may cross a box of the tree, grown, within a distance: a test that takes no less for a larger box,
/// and lets the crossing be a single point.
class MayCross {
public:
    MayCross(const Ray& ray, float maxDistance, Vector3 reach)
        : mOrigin(ray.origin), mReach(Loosened(reach, ray.origin)), mLimit(maxDistance) {
        for (int axis = 0; axis < Vector3::length(); ++axis) {
            mAlong[axis] = ray.direction[axis] != 0;
            mInverse[axis] = mAlong[axis] ? 1 / ray.direction[axis] : 0;
        }
    }

    bool operator()(const btDbvtVolume& box) const {
        const Vector3 low = Low(box) - mReach;
        const Vector3 high = High(box) + mReach;
        float enter = 0;
        float leave = mLimit;
        for (int axis = 0; axis < Vector3::length(); ++axis) {
            if (!mAlong[axis]) {
                if (mOrigin[axis] < low[axis] || mOrigin[axis] > high[axis]) return false;
                continue;
            }
            const float first = (low[axis] - mOrigin[axis]) * mInverse[axis];
            const float second = (high[axis] - mOrigin[axis]) * mInverse[axis];
            enter = std::max(enter, std::min(first, second));
            leave = std::min(leave, std::max(first, second));
        }
        return enter <= leave;
    }

private:
    Vector3 mOrigin;
    Vector3 mReach;
    Vector3 mInverse;
    std::array<bool, 3> mAlong{};
    float mLimit;
};

}  // namespace

struct ColliderIndex::Tree {
    btDbvt boxes;
    std::vector<const btDbvtNode*> stack = std::vector<const btDbvtNode*>(64);

    /// Visits the colliders of the leaves whose boxes pass `test`.
    template <class Test, class Visit>
    void Find(const Test& test, const Visit& visit) {
        if (!boxes.m_root || !test(boxes.m_root->volume)) return;
        size_t top = 0;
        stack[top++] = boxes.m_root;
        while (top > 0) {
            const btDbvtNode* node = stack[--top];
            if (node->isleaf()) {
                visit(*static_cast<Collider*>(node->data));
                continue;
            }
            if (top + 2 > stack.size()) stack.resize(stack.size() * 2);
            for (const btDbvtNode* child : node->childs)
                if (test(child->volume)) stack[top++] = child;
        }
    }
};

ColliderIndex& ColliderIndex::Instance() { return Immortal<ColliderIndex>(); }

ColliderIndex::ColliderIndex() : mTree(std::make_unique<Tree>()) { Transform::SetWatcher(&ColliderIndex::Moved); }

ColliderIndex::~ColliderIndex() = default;

void ColliderIndex::Add(Collider& collider) {
    collider.mActivation = ++mActivations;
    collider.mIndexed = true;
    Transform& placement = *collider.GetTransform();
    collider.mPlacement = &placement;
    Watched& watched = mWatched.try_emplace(&placement).first.value();
    if (!watched.first) {
        watched.transform = &placement;
        placement.SetWatched(true);
    }
    collider.mNextOnObject = std::exchange(watched.first, &collider);
    if (collider.CanBePlaced()) {
        Reshape(collider);
    } else {
        mLoose.push_back(&collider);
    }
}

void ColliderIndex::Remove(Collider& collider) {
    if (!collider.mIndexed) return;
    collider.mIndexed = false;
    ++mChanges;
    Unplace(collider);
    std::erase(mLoose, &collider);
    auto watched = mWatched.find(collider.mPlacement);
    Watched& entry = watched.value();
    for (Collider** link = &entry.first; *link; link = &(*link)->mNextOnObject)
        if (*link == &collider) {
            *link = collider.mNextOnObject;
            break;
        }
    collider.mNextOnObject = nullptr;
    if (entry.first) return;
    // Destroyed or not, the transform's memory lasts while it is held here.
    static_cast<Transform*>(entry.transform.Identity())->SetWatched(false);
    mWatched.unordered_erase(watched);
}

void ColliderIndex::Reshape(Collider& collider) {
    if (collider.mUnsettled || !collider.CanBePlaced()) return;
    collider.mUnsettled = true;
    mUnsettled.push_back(&collider);
}

void ColliderIndex::Moved(Transform& transform) {
    ColliderIndex& index = Instance();
    const auto watched = index.mWatched.find(&transform);
    if (watched == index.mWatched.end()) return;
    for (Collider* collider = watched->second.first; collider; collider = collider->mNextOnObject)
        index.Reshape(*collider);
    // Its colliders wait to be placed again, which reads the transform and watches it again: until then, further
    // moves have nothing to tell.
    transform.SetWatched(false);
}

void ColliderIndex::Settle() {
    if (mUnsettled.empty()) return;
    ++mChanges;
    const int32_t before = mTree->boxes.m_leaves;
    bool moved = false;
    for (const Ref<Collider>& held : mUnsettled) {
        // One destroyed since has left the index.
        Collider& collider = static_cast<Collider&>(*held.Identity());
        collider.mUnsettled = false;
        if (!collider.mIndexed) continue;
        moved |= Place(collider);
        collider.mPlacement->SetWatched(true);
    }
    mUnsettled.clear();
    btDbvt& boxes = mTree->boxes;
    if ((boxes.m_leaves - before) * kRebuildShare > boxes.m_leaves) {
        boxes.optimizeTopDown();
    } else if (moved) {
        boxes.optimizeIncremental(1);
    }
}

bool ColliderIndex::Place(Collider& collider) {
    const Bounds bounds = collider.WorldBounds();
    collider.mIndexedBounds = bounds;
    const Vector3 low = glm::min(bounds.Min(), bounds.Max());
    const Vector3 high = glm::max(bounds.Min(), bounds.Max());
    const bool isLoose = !collider.mLeaf && std::ranges::find(mLoose, &collider) != mLoose.end();
    if (!IsFinite(low + high)) {
        Unplace(collider);
        if (!isLoose) mLoose.push_back(&collider);
        return false;
    }
    if (isLoose) std::erase(mLoose, &collider);

    const float rounding = Rounding(low, high);
    btDbvtVolume exact = btDbvtVolume::FromMM(ToBullet(low - rounding), ToBullet(high + rounding));
    if (!collider.mLeaf) {
        collider.mLeaf = mTree->boxes.insert(exact, &collider);
        return false;
    }
    const btScalar room = kLeastRoom + kRoom * std::max({high.x - low.x, high.y - low.y, high.z - low.z});
    btDbvtVolume roomiest = exact;
    roomiest.Expand(btVector3(room, room, room) * 2);
    const btDbvtVolume& held = collider.mLeaf->volume;
    if (held.Contain(exact) && roomiest.Contain(held)) return false;
    exact.Expand(btVector3(room, room, room));
    mTree->boxes.update(collider.mLeaf, exact);
    return true;
}

void ColliderIndex::Unplace(Collider& collider) {
    if (!collider.mLeaf) return;
    mTree->boxes.remove(collider.mLeaf);
    collider.mLeaf = nullptr;
}

const std::vector<ColliderCandidate>& ColliderIndex::AlongRay(const Ray& ray, float maxDistance, Vector3 reach) {
    mFound.clear();
    if (walkAll) return Found();
    Settle();
    mTree->Find(MayCross(ray, maxDistance, reach), [&](Collider& collider) {
        mFound.push_back({&collider, collider.mIndexedBounds});
    });
    return Found();
}

const std::vector<ColliderCandidate>& ColliderIndex::Around(Vector3 point, Vector3 reach) {
    mFound.clear();
    if (walkAll) return Found();
    Settle();
    if (!mNear.Holds(point, reach, mChanges)) Gather(point, reach);
    mNear.last = point;
    if (mLoose.empty()) return mNear.found;
    mFound = mNear.found;
    return Found();
}

bool ColliderIndex::Neighbourhood::Holds(Vector3 point, Vector3 pointReach, uint64_t treeChanges) const {
    return held && changes == treeChanges && reach == pointReach && glm::all(glm::lessThanEqual(low, point)) &&
           glm::all(glm::lessThanEqual(point, high));
}

void ColliderIndex::Gather(Vector3 point, Vector3 reach) {
    // A box of the tree that may hold a point of the neighbourhood, grown as for the one farthest from the origin,
    // which grows it the most, overlaps the neighbourhood; so the walk finds every collider that a query from one of
    // its points would, and perhaps a few more, which the exact tests turn away.
    for (int axis = 0; axis < Vector3::length(); ++axis) {
        const float way = mNear.held ? point[axis] - mNear.last[axis] : 0;
        const float ahead = way == 0 ? kNeighbourhood / 2 : kAhead;
        const float behind = way == 0 ? kNeighbourhood / 2 : kNeighbourhood / 4;
        mNear.low[axis] = point[axis] - (way < 0 ? ahead : behind);
        mNear.high[axis] = point[axis] + (way < 0 ? behind : ahead);
    }
    const Vector3 by = Loosened(reach, glm::max(glm::abs(mNear.low), glm::abs(mNear.high)));
    mNear.found.clear();
    mTree->Find(
        [&](const btDbvtVolume& box) {
            return glm::all(glm::lessThanEqual(Low(box) - by, mNear.high)) &&
                   glm::all(glm::lessThanEqual(mNear.low, High(box) + by));
        },
        [&](Collider& collider) {
            mNear.found.push_back({&collider, collider.mIndexedBounds});
        });
    std::ranges::sort(mNear.found, {}, [](const ColliderCandidate& found) { return found.collider->mActivation; });
    mNear.held = true;
    mNear.changes = mChanges;
    mNear.reach = reach;
}

const std::vector<ColliderCandidate>& ColliderIndex::Found() {
    if (walkAll) {
        for (const Ref<Collider>& collider : Collider::Active())
            mFound.push_back({collider.Get(), collider->WorldBounds()});
        return mFound;
    }
    for (const Ref<Collider>& collider : mLoose) mFound.push_back({collider.Get(), collider->WorldBounds()});
    std::ranges::sort(mFound, {}, [](const ColliderCandidate& found) { return found.collider->mActivation; });
    return mFound;
}
