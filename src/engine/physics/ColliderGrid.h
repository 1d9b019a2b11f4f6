#pragma once

#include <vector>

#include "base/Math.h"
#include "base/Ref.h"
#include "engine/physics/ColliderCandidate.h"

/// Where the colliders of some layers were at one moment, for callers with many short queries in a frame among
/// colliders that all move: it is made once for the frame, where the index of `Physics` would follow each move. It
/// suits colliders of about one size.
class ColliderGrid {
public:
    void Rebuild(int32_t layerMask);
    /// At least the active ones whose bounds, grown by `reach` along each axis, may hold `point`, with their bounds as
    /// they are now, unless one has since moved by more than a unit. The list lasts until the next call.
    const std::vector<ColliderCandidate>& Near(Vector3 point, Vector3 reach);

private:
    /// The ground is cut into strips along z.
    struct Entry {
        std::pair<int64_t, float> stripAndZ;
        Ref<Collider> collider;
        /// Its bounds when the grid was made, which hold while its placement and its shape do.
        Bounds bounds;
        uint32_t placement;
        uint32_t shape;
        /// Whether its bounds follow only its placement and its shape.
        bool isPlaced;
    };

    /// A strip that holds some, and where they begin.
    struct Strip {
        int64_t strip;
        size_t first;
    };

    static Bounds BoundsNow(const Entry& entry);

    std::vector<Entry> mEntries;  // in order of place
    /// Their places along z, apart, for the searches.
    std::vector<float> mZs;
    std::vector<Strip> mStrips;  // in order
    float mLargestExtent = 0;
    std::vector<ColliderCandidate> mFound;
};
