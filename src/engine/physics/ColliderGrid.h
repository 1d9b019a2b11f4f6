#pragma once

#include <vector>

#include "base/List.h"
#include "base/Math.h"
#include "base/Ref.h"

class Collider;

/// Where the colliders of some layers were at one moment, for callers with many short queries in a frame among
/// colliders that all move: it is made once for the frame, where the index of `Physics` would follow each move. It
/// suits colliders of about one size.
class ColliderGrid {
public:
    void Rebuild(int32_t layerMask);
    /// At least the active ones within `reach` along each axis, unless one has since moved by more than a unit.
    /// The list lasts until the next call.
    const List<Ref<Collider>>& Near(Vector3 point, float reach);

private:
    /// The ground is cut into strips along z.
    struct Entry {
        std::pair<int64_t, float> stripAndZ;
        Ref<Collider> collider;
    };

    std::vector<Entry> mEntries;  // in order of place
    float mLargestExtent = 0;
    List<Ref<Collider>> mFound;
};
