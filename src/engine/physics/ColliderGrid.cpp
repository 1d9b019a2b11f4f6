#include "engine/physics/ColliderGrid.h"

#include "base/Numbers.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"

namespace {

constexpr float kStripWidth = 2;
constexpr float kDrift = 1;

int64_t StripOf(float x) { return FloorToInt(x / kStripWidth); }

}  // namespace

void ColliderGrid::Rebuild(int32_t layerMask) {
    mEntries.clear();
    mLargestExtent = 0;
    for (const Ref<Collider>& collider : Collider::Active()) {
        if ((static_cast<uint32_t>(layerMask) >> collider->Owner()->Layer() & 1) == 0) continue;
        const Bounds bounds = collider->WorldBounds();
        if (!std::isfinite(bounds.center.x + bounds.center.z)) continue;
        mLargestExtent = std::max({mLargestExtent, bounds.Extents().x, bounds.Extents().z});
        mEntries.push_back({{StripOf(bounds.center.x), bounds.center.z},
                            collider,
                            bounds,
                            collider->GetTransform()->Version(),
                            collider->mReshapes,
                            collider->CanBePlaced()});
    }
    std::ranges::sort(mEntries, {}, &Entry::stripAndZ);
}

Bounds ColliderGrid::BoundsNow(const Entry& entry) {
    const Collider& collider = *entry.collider;
    const bool isAsItWas =
        entry.isPlaced && collider.mReshapes == entry.shape && collider.GetTransform()->Version() == entry.placement;
    return isAsItWas ? entry.bounds : collider.WorldBounds();
}

const std::vector<ColliderCandidate>& ColliderGrid::Near(Vector3 point, Vector3 reach) {
    reach = Loosened(reach, point);
    // Where a collider that has since moved by up to a unit may have been.
    const Vector2 window = Vector2(reach.x, reach.z) + mLargestExtent + kDrift;
    const float lowZ = point.z - window.y;
    const float highZ = point.z + window.y;
    const int64_t lastStrip = StripOf(point.x + window.x);
    const auto firstIn = [&](int64_t strip) {
        return std::ranges::lower_bound(mEntries, std::pair(strip, lowZ), {}, &Entry::stripAndZ);
    };

    mFound.clear();
    for (auto entry = firstIn(StripOf(point.x - window.x)); entry != mEntries.end();) {
        const auto [strip, z] = entry->stripAndZ;
        if (strip > lastStrip) break;
        if (z < lowZ || z > highZ) {
            entry = firstIn(z < lowZ ? strip : strip + 1);
            continue;
        }
        if (entry->collider && entry->collider->IsActiveAndEnabled()) {
            const Bounds bounds = BoundsNow(*entry);
            if (glm::all(glm::lessThanEqual(glm::abs(bounds.center - point), bounds.Extents() + reach)))
                mFound.push_back({entry->collider.Get(), bounds});
        }
        ++entry;
    }
    return mFound;
}
