/*
 * Builds a Detour mesh from baked bytes once, and then answers searches on it. A `NavigationSpot`
 * ties the smaller queries together: `Locate` finds one, and `Over` and `Slide` go on from its
 * polygon. `FindPath` sets both ends on the ground, searches for a corridor of polygons between
 * them and pulls it straight into corners.
 */
#include "engine/navigation/NavigationMesh.h"

#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "engine/navigation/BakedNavigation.h"

namespace {

constexpr int kSearchNodes = 8192;
constexpr int kLongestCorridor = 2048;
/// Goals come from maps and servers, which know no heights.
constexpr Vector3 kPathEndReach{5, 100, 5};

// The cast keeps the low 16 bits, so -1 becomes 0xFFFF and allows areas 0 to 15. A polygon passes
// when its bits and the mask have one in common.
dtQueryFilter FilterFor(int32_t areaMask) {
    dtQueryFilter filter;
    filter.setIncludeFlags(static_cast<uint16_t>(areaMask));
    return filter;
}

}  // namespace

struct NavigationMesh::Detour {
    dtNavMesh mesh;
    // Path searches overwrite its node pool, even from `const` methods, so two of them must not
    // run at once on one mesh.
    dtNavMeshQuery query;
};

NavigationMesh::NavigationMesh(ByteView bytes) : mDetour(std::make_shared<Detour>()) {
    const BakedNavigation baked = BakedNavigation::Decode(bytes);
    // All zero, so every polygon has the same cost class: an area mask can bar ground, but does
    // not make it dearer to cross.
    const std::vector<uint8_t> costClasses(baked.areaBits.size());
    dtNavMeshCreateParams parameters{
        .verts = baked.vertices.data(),
        .vertCount = static_cast<int>(baked.vertices.size() / 3),
        .polys = baked.polygons.data(),
        .polyFlags = baked.areaBits.data(),
        .polyAreas = costClasses.data(),
        .polyCount = static_cast<int>(baked.areaBits.size()),
        .nvp = BakedNavigation::kCorners,
        .detailMeshes = baked.details.data(),
        .detailVerts = baked.detailVertices.data(),
        .detailVertsCount = static_cast<int>(baked.detailVertices.size() / 3),
        .detailTris = baked.detailTriangles.data(),
        .detailTriCount = static_cast<int>(baked.detailTriangles.size() / 4),
        .cs = baked.cellSize,
        .ch = baked.cellHeight,
        .buildBvTree = true,
    };
    std::ranges::copy(baked.min, parameters.bmin);
    std::ranges::copy(baked.max, parameters.bmax);

    unsigned char* data = nullptr;
    int size = 0;
    // Detour allocates `data` and copies the baked arrays into it, so `baked` may go afterwards.
    // `DT_TILE_FREE_DATA` hands the block to the mesh, which frees it.
    if (!dtCreateNavMeshData(&parameters, &data, &size) ||
        dtStatusFailed(mDetour->mesh.init(data, size, DT_TILE_FREE_DATA)) ||
        dtStatusFailed(mDetour->query.init(&mDetour->mesh, kSearchNodes)))
        throw FormatError("The navigation mesh cannot be built");
}

std::optional<NavigationSpot> NavigationMesh::Locate(Vector3 position, Vector3 reach, int32_t areaMask) const {
    const dtQueryFilter filter = FilterFor(areaMask);
    NavigationSpot spot;
    mDetour->query.findNearestPoly(&position.x, &reach.x, &filter, &spot.polygon, &spot.position.x);
    // 0 is Detour's null reference and also the initial value, so an empty box and a failed search
    // both give nothing.
    return spot.polygon != 0 ? std::optional(spot) : std::nullopt;
}

std::optional<NavigationSpot> NavigationMesh::Over(uint32_t polygon, Vector3 position) const {
    NavigationSpot spot{.polygon = polygon};
    bool isOver = false;
    // Off the polygon, Detour gives the nearest point of its border, which `isOver` tells apart.
    // No area mask is tested here.
    if (dtStatusFailed(mDetour->query.closestPointOnPoly(polygon, &position.x, &spot.position.x, &isOver)) || !isOver)
        return std::nullopt;
    return spot;
}

NavigationPath NavigationMesh::FindPath(Vector3 from, Vector3 to, int32_t areaMask) const {
    const auto locate = [&](Vector3 end) {
        // From far above a slope, the nearest point is not the one beneath.
        const auto spot = Locate(end, kPathEndReach, areaMask);
        return spot ? std::optional(Slide(*spot, end, areaMask)) : std::nullopt;
    };
    const auto start = locate(from);
    const auto goal = locate(to);
    if (!start || !goal) return {};

    const dtQueryFilter filter = FilterFor(areaMask);
    std::vector<dtPolyRef> corridor(kLongestCorridor);
    int length = 0;
    mDetour->query.findPath(start->polygon, goal->polygon, &start->position.x, &goal->position.x, &filter,
                            corridor.data(), &length, kLongestCorridor);
    if (length == 0) return {};

    const dtPolyRef last = corridor[length - 1];
    // A corridor also ends early when the search runs out of nodes or the way is longer than
    // `kLongestCorridor`, so a partial path does not prove that the goal is cut off.
    NavigationPath path{last == goal->polygon ? PathStatus::Complete : PathStatus::Partial};
    Vector3 end = goal->position;
    if (path.status == PathStatus::Partial) mDetour->query.closestPointOnPoly(last, &goal->position.x, &end.x, nullptr);

    int count = 0;
    // Room for both ends and a turn at each portal: 3 polygons have 2 portals between them, so 4
    // corners fit in the 5 places.
    path.corners.Resize(length + 2);
    mDetour->query.findStraightPath(&start->position.x, &end.x, corridor.data(), length, &path.corners[0].x, nullptr,
                                    nullptr, &count, path.corners.Count());
    // When start and end coincide, a single corner is left.
    path.corners.Resize(count);
    return path;
}

NavigationSpot NavigationMesh::Slide(NavigationSpot from, Vector3 goal, int32_t areaMask) const {
    constexpr int kMostCrossed = 64;
    const dtQueryFilter filter = FilterFor(areaMask);
    dtPolyRef crossed[kMostCrossed];
    int count = 0;
    Vector3 reached;
    goal.y = from.position.y;
    mDetour->query.moveAlongSurface(from.polygon, &from.position.x, &goal.x, &filter, &reached.x, crossed, &count,
                                    kMostCrossed);
    // The polygon of the start counts as crossed, so 0 means that the move failed, and the spot
    // stays as it was.
    if (count == 0) return from;

    Vector3 ground;
    // The move does not follow the height of the ground, so that is read from the polygon reached,
    // the last one crossed.
    mDetour->query.closestPointOnPoly(crossed[count - 1], &reached.x, &ground.x, nullptr);
    return {{reached.x, ground.y, reached.z}, crossed[count - 1]};
}
