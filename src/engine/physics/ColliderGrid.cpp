/*
 * Takes a snapshot of the colliders on some layers, sorted by strip along x and then by z, and
 * answers point queries with binary searches in the strips within range. `Rebuild` fills the
 * entries and the search arrays, which share the same order; `Near` finds nothing until it has
 * run.
 */
#include "engine/physics/ColliderGrid.h"

#include "base/Numbers.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"

namespace {

constexpr float kStripWidth = 2;
constexpr float kDrift = 1;

// Rounds down, not towards zero, so x = -0.5 falls in strip -1 and not in strip 0.
int64_t StripOf(float x) { return FloorToInt(x / kStripWidth); }

}  // namespace

void ColliderGrid::Rebuild(int32_t layerMask) {
    mEntries.clear();
    mLargestExtent = 0;
    for (const Ref<Collider>& collider : Collider::Active()) {
        if ((static_cast<uint32_t>(layerMask) >> collider->Owner()->Layer() & 1) == 0) continue;
        const Bounds bounds = collider->WorldBounds();
        // A NaN here would have no place in the sort order that the searches rely on.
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

    mZs.clear();
    mStrips.clear();
    for (const Entry& entry : mEntries) {
        // Only strips that hold a collider are listed: entries in strips 0, 0 and 3 give {0, 0}
        // and {3, 2}.
        if (mStrips.empty() || mStrips.back().strip != entry.stripAndZ.first)
            mStrips.push_back({entry.stripAndZ.first, mZs.size()});
        mZs.push_back(entry.stripAndZ.second);
    }
}

Bounds ColliderGrid::BoundsNow(const Entry& entry) {
    const Collider& collider = *entry.collider;
    // A mesh collider is never placed, so its bounds are worked out afresh each time.
    const bool isAsItWas =
        entry.isPlaced && collider.mReshapes == entry.shape && collider.GetTransform()->Version() == entry.placement;
    return isAsItWas ? entry.bounds : collider.WorldBounds();
}

const std::vector<ColliderCandidate>& ColliderGrid::Near(Vector3 point, Vector3 reach) {
    reach = Loosened(reach, point);
    // Where a collider that has since moved by up to a unit may have been.
    const Vector2 window = Vector2(reach.x, reach.z) + mLargestExtent + kDrift;
    const int64_t lastStrip = StripOf(point.x + window.x);

    mFound.clear();
    for (auto strip = std::ranges::lower_bound(mStrips, StripOf(point.x - window.x), {}, &Strip::strip);
         strip != mStrips.end() && strip->strip <= lastStrip; ++strip) {
        // A strip's run ends where the next listed one begins, or at the end of the array.
        const auto end =
            mZs.begin() + static_cast<std::ptrdiff_t>(strip + 1 == mStrips.end() ? mZs.size() : strip[1].first);
        for (auto z =
                 std::lower_bound(mZs.begin() + static_cast<std::ptrdiff_t>(strip->first), end, point.z - window.y);
             z != end && *z <= point.z + window.y; ++z) {
            const Entry& entry = mEntries[z - mZs.begin()];
            if (!entry.collider || !entry.collider->IsActiveAndEnabled()) continue;
            const Bounds bounds = BoundsNow(entry);
            // The strips and the z search ignore height and use old places, so this test on all
            // three axes with current bounds decides.
            if (glm::all(glm::lessThanEqual(glm::abs(bounds.center - point), bounds.Extents() + reach)))
                mFound.push_back({entry.collider.Get(), bounds});
        }
    }
    return mFound;
}
