#pragma once

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/Math.h"
#include "engine/scene/Component.h"

class GridGraph;

struct GizmoLine {
    Vector3 from, to;
    Color color;
};

struct GizmoCube {
    Vector3 center;
    float size = 1;
    Color color;
};

/// Triangles with a colour at each vertex, and the lines drawn over them.
struct GizmoMesh {
    std::vector<Vector3> vertices;
    std::vector<Color> colors;
    std::vector<GizmoLine> lines;
};

/// What the grid draws over the scene. Meshes are kept under a hash and replayed while it stays the same; a mesh
/// that a frame does not draw is dropped when the frame is finalised.
class RetainedGizmos {
public:
    /// This frame's lines and cubes, and the meshes that it draws.
    std::vector<GizmoLine> lines;
    std::vector<GizmoCube> cubes;
    std::vector<const GizmoMesh*> drawn;

    /// Draws the mesh kept under the hash, if any.
    bool Draw(uint64_t hash);
    void Submit(uint64_t hash, GizmoMesh mesh);
    /// Draws again everything that the last frame drew.
    void DrawExisting();
    /// Ends the frame: the next one starts empty.
    void FinalizeDraw();

    /// What the last finalised frame drew.
    const std::vector<GizmoLine>& LastLines() const { return mLastLines; }
    const std::vector<GizmoCube>& LastCubes() const { return mLastCubes; }
    const std::vector<const GizmoMesh*>& LastMeshes() const { return mLastMeshes; }
    size_t CachedMeshes() const { return mMeshes.size(); }

private:
    std::unordered_map<uint64_t, GizmoMesh> mMeshes;
    std::unordered_set<uint64_t> mUsed;
    std::vector<GizmoLine> mLastLines;
    std::vector<GizmoCube> mLastCubes;
    std::vector<const GizmoMesh*> mLastMeshes;
    std::vector<uint64_t> mLastHashes;
    std::vector<uint64_t> mHashes;
};

/// A component that holds a grid graph in a map scene and draws it. `T` is the marker's own class.
template <class T>
class GridMarker : public Component {
public:
    /// The instance of this class that draws.
    [[clang::no_destroy]] static inline WeakRef<T> active;

    GridMarker();
    ~GridMarker() override;

    RetainedGizmos gizmos;
    /// While set, the last drawing is replayed instead of rebuilt.
    bool isScanning = false;
    Ref<GridGraph> graph;
    bool editorMode = false;

    /// The drawing step, run each time the scene is drawn.
    void DrawGizmos();
};

class GridMap final : public GridMarker<GridMap> {};
class GridArea final : public GridMarker<GridArea> {};
class GridDoor final : public GridMarker<GridDoor> {};

/// Runs the drawing step of every active marker in the scene: the debug window calls it as it draws.
void DrawGridMarkers();
