#pragma once

#include <memory>
#include <optional>

#include "base/Bytes.h"
#include "engine/navigation/Navigation.h"
#include "engine/scene/Asset.h"

/// A point of a mesh, with the polygon that it lies in.
struct NavigationSpot {
    Vector3 position;
    uint32_t polygon = 0;
};

/// The walkable ground of a scene.
class NavigationMesh final : public Asset {
public:
    /// From what `BakeNavigation` gave. Throws `FormatError` for anything else.
    NOT_REFLECTED explicit NavigationMesh(ByteView baked);

    /// The nearest point of the polygons that lie within `reach` of `position` on each axis.
    NOT_REFLECTED std::optional<NavigationSpot> Locate(Vector3 position, Vector3 reach, int32_t areaMask) const;
    /// The point of `polygon` beneath or above `position`; nothing when the position is off it.
    NOT_REFLECTED std::optional<NavigationSpot> Over(uint32_t polygon, Vector3 position) const;
    NavigationPath FindPath(Vector3 from, Vector3 to, int32_t areaMask) const;
    /// Goes over the ground toward `goal`, sliding along whatever is in the way.
    NOT_REFLECTED NavigationSpot Slide(NavigationSpot from, Vector3 goal, int32_t areaMask) const;

private:
    struct Detour;

    std::shared_ptr<Detour> mDetour;
};
