#include "engine/physics/ColliderGrid.h"

#include "base/Numbers.h"
#include "engine/physics/Collider.h"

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
        mEntries.push_back({{StripOf(bounds.center.x), bounds.center.z}, collider});
    }
    std::ranges::sort(mEntries, {}, &Entry::stripAndZ);
}

const List<Ref<Collider>>& ColliderGrid::Near(Vector3 point, float reach) {
    reach += mLargestExtent + kDrift;
    const float lowZ = point.z - reach;
    const int64_t lastStrip = StripOf(point.x + reach);
    const auto firstIn = [&](int64_t strip) {
        return std::ranges::lower_bound(mEntries, std::pair(strip, lowZ), {}, &Entry::stripAndZ);
    };

    mFound.Clear();
    for (auto entry = firstIn(StripOf(point.x - reach)); entry != mEntries.end();) {
        const auto [strip, z] = entry->stripAndZ;
        if (strip > lastStrip) break;
        if (z < lowZ || z > point.z + reach) {
            entry = firstIn(z < lowZ ? strip : strip + 1);
            continue;
        }
        if (entry->collider && entry->collider->IsActiveAndEnabled()) mFound.Add(entry->collider);
        ++entry;
    }
    return mFound;
}
