/*
 * Answers navigation queries from the mesh of whichever active surface was activated last.
 * Surfaces add and remove themselves in one shared list, and while that list is empty the queries
 * give empty results.
 */
#include "engine/navigation/Navigation.h"

#include "base/Immortal.h"
#include "engine/navigation/NavigationMesh.h"

namespace {

List<Ref<NavigationSurface>>& ActiveSurfaces() { return Immortal<List<Ref<NavigationSurface>>>(); }

}  // namespace

void NavigationSurface::OnActivate() { ActiveSurfaces().Add(this); }

void NavigationSurface::OnDeactivate() { ActiveSurfaces().Remove(this); }

Ref<NavigationMesh> Navigation::CurrentMesh() {
    return ActiveSurfaces().IsEmpty() ? nullptr : ActiveSurfaces().Last()->mesh;
}

std::optional<Vector3> Navigation::NearestPoint(Vector3 position, float radius, int32_t areaMask) {
    const Ref<NavigationMesh> mesh = CurrentMesh();
    if (!mesh) return std::nullopt;
    // Most points lie on the mesh or close to it, and a small search is far cheaper than a wide one.
    constexpr float kNearby = 2;
    // The search covers a box, whose corners lie farther off than `reach`, so a hit there is
    // refused. With a radius of 10, the first search reaches 2 and the second 10.
    for (const float reach : {std::min(radius, kNearby), radius}) {
        const auto spot = mesh->Locate(position, Vector3(reach), areaMask);
        if (spot && glm::distance(spot->position, position) <= reach) return spot->position;
    }
    return std::nullopt;
}

NavigationPath Navigation::FindPath(Vector3 from, Vector3 to, int32_t areaMask) {
    const Ref<NavigationMesh> mesh = CurrentMesh();
    return mesh ? mesh->FindPath(from, to, areaMask) : NavigationPath();
}
