/*
 * Keeps the grid's drawings from one frame to the next and runs the markers that make them. A
 * marker's DrawGizmos fills a RetainedGizmos from its graph, or replays the last frame during a
 * scan, and then finalises it; DrawGridMarkers does this for the markers of the active scene.
 */
#include "tools/grid/GridDrawing.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "tools/grid/GridGraph.h"

bool RetainedGizmos::Draw(uint64_t hash) {
    const auto found = mMeshes.find(hash);
    if (found == mMeshes.end()) return false;
    mUsed.insert(hash);
    // The map's elements stay in place when it grows, so the pointer holds until the mesh is
    // erased or the map is destroyed.
    drawn.push_back(&found->second);
    mHashes.push_back(hash);
    return true;
}

void RetainedGizmos::Submit(uint64_t hash, GizmoMesh mesh) {
    mMeshes[hash] = std::move(mesh);
    Draw(hash);
}

void RetainedGizmos::DrawExisting() {
    lines = mLastLines;
    cubes = mLastCubes;
    // Going through Draw marks the meshes as used, so FinalizeDraw keeps them.
    for (const uint64_t hash : mLastHashes) Draw(hash);
}

void RetainedGizmos::FinalizeDraw() {
    std::erase_if(mMeshes, [&](const auto& entry) { return !mUsed.contains(entry.first); });
    mLastLines = std::move(lines);
    mLastCubes = std::move(cubes);
    mLastMeshes = std::move(drawn);
    mLastHashes = std::move(mHashes);
    lines.clear();
    cubes.clear();
    drawn.clear();
    mHashes.clear();
    mUsed.clear();
}

template <class T>
GridMarker<T>::GridMarker() : graph(New<GridGraph>()) {}

template <class T>
GridMarker<T>::~GridMarker() = default;

template <class T>
void GridMarker<T>::DrawGizmos() {
    // The first marker of its class to draw takes the place; when it is gone, the weak reference
    // empties and another can.
    if (!active.Get()) active = static_cast<T*>(this);
    if (active.Get() != static_cast<T*>(this)) return;
    if (isScanning)
        gizmos.DrawExisting();
    else
        graph->OnDrawGizmos(gizmos, true);
    gizmos.FinalizeDraw();
}

template class GridMarker<GridMap>;
template class GridMarker<GridArea>;
template class GridMarker<GridDoor>;

void DrawGridMarkers() {
    const Ref<Scene> scene = Scene::Active();
    if (!scene) return;
    const auto drawAll = [&]<class Marker>() {
        for (const Ref<SceneObject>& root : scene->Roots())
            for (const Ref<Marker>& marker : root->GetComponentsInChildren<Marker>()) marker->DrawGizmos();
    };
    drawAll.operator()<GridMap>();
    drawAll.operator()<GridArea>();
    drawAll.operator()<GridDoor>();
}
