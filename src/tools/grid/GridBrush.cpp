/*
 * Edits a grid graph with a square brush, bakes its walkable surface into mesh objects and draws
 * the graph as gizmos. The brush turns a world position into a square of cells, then either
 * recalculates those cells or sets their walkable state. Baking and drawing both go through
 * ForEachChunk and take their triangles from SurfaceVertices, but visit the sides of a cell in
 * different orders. Once BuildMeshObj has set `buildMeshObj`, the drawing no longer fills in the
 * surface.
 */
#include "base/Numbers.h"
#include "engine/render/Mesh.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "tools/grid/GridDrawing.h"
#include "tools/grid/GridGraph.h"

namespace {

/// The sides of a cell, in the order that the brush and the baking visit them.
constexpr std::array<int32_t, 4> kBakeOrder{3, 2, 1, 0};

struct Square {
    int32_t xmin, zmin, xmax, zmax;
};

// `radius` is the width of the square in cells, not a distance from its middle. Around cell 10, a
// radius of 3 covers 9 to 11; a radius of 4 covers 8 to 11, since an even width leans to the lower
// side.
Square BrushSquare(const GraphTransform& transform, int32_t radius, Vector3 pos) {
    const Vector3 p = transform.InverseTransform(pos);
    const int32_t cx = ToInt(p.x);
    const int32_t cz = ToInt(p.z);
    return {cx - radius / 2, cz - radius / 2, cx + (radius - 1) / 2, cz + (radius - 1) / 2};
}

}  // namespace

// Goes by `a` then `b`, and if that way is broken by `b` then `a`, so one missing side does not
// hide the diagonal cell. Gives null when both ways fail.
GridNodeBase* GridGraph::DiagonalNeighbour(const GridNodeBase& node, int32_t a, int32_t b) const {
    if (neighbours == NumNeighbours::Six) return nullptr;
    GridNodeBase* side = node.GetNeighbourAlongDirection(a);
    if (GridNodeBase* diagonal = side ? side->GetNeighbourAlongDirection(b) : nullptr) return diagonal;
    GridNodeBase* next = node.GetNeighbourAlongDirection(b);
    return next ? next->GetNeighbourAlongDirection(a) : nullptr;
}

void GridGraph::ProcessScanArea(bool walkable, int32_t radius, Vector3 pos) {
    if (!walkable) {
        ProcessWalkable(false, radius, pos);
        return;
    }
    RequireScan();
    // A square that reaches over the border is cut to the grid.
    const Square square = BrushSquare(transform, radius, pos);
    const int32_t xmin = std::max(square.xmin, 0), zmin = std::max(square.zmin, 0);
    const int32_t xmax = std::min(square.xmax, width - 1), zmax = std::min(square.zmax, depth - 1);
    for (int32_t x = xmin; x <= xmax; ++x)
        for (int32_t z = zmin; z <= zmax; ++z) RecalculateCell(x, z);
    // A second pass, so that connections are worked out only after every cell in the square has
    // been recalculated.
    for (int32_t x = xmin; x <= xmax; ++x)
        for (int32_t z = zmin; z <= zmax; ++z) CalculateConnections(x, z, false);
}

void GridGraph::ProcessWalkable(bool walkable, int32_t radius, Vector3 pos) {
    const Square square = BrushSquare(transform, radius, pos);
    PooledList<GridNodeBase*> buffer(radius > 0 ? static_cast<size_t>(radius) * radius : 0);
    const int32_t count = GetNodesInRegion(IntRect{square.xmin, square.zmin, square.xmax, square.zmax}, *buffer);
    for (int32_t i = 0; i < count; ++i) {
        GridNodeBase& node = *(*buffer)[i];
        node.SetWalkable(walkable);
        CalculateConnections(node, true);
        for (int32_t j = 0; j < 4; ++j) {
            const int32_t a = kBakeOrder[j];
            const int32_t b = kBakeOrder[(j + 1) % 4];
            GridNodeBase* side = node.GetNeighbourAlongDirection(a);
            GridNodeBase* next = node.GetNeighbourAlongDirection(b);
            GridNodeBase* diagonal = DiagonalNeighbour(node, a, b);
            for (GridNodeBase* neighbour : {side, next, diagonal})
                if (neighbour) CalculateConnections(*neighbour, true);
        }
    }
}

// Each walkable node gives two triangles as six separate vertices: corners 0, 1, 2, then 3, 0, 2.
// Other nodes are skipped, so a caller who matches vertices to nodes must pass walkable nodes
// only.
PooledList<Vector3> GridGraph::SurfaceVertices(const std::vector<GridNodeBase*>& chunk, int32_t nodeCount,
                                               const std::array<int32_t, 4>& order) const {
    PooledList<Vector3> vertices;
    const auto height = [&](const GridNodeBase& node) { return transform.InverseTransform(node.position.ToWorld()).y; };
    for (int32_t i = 0; i < nodeCount; ++i) {
        const GridNodeBase& node = *chunk[i];
        if (!node.Walkable()) continue;
        const int32_t index = node.NodeInGridIndex();
        const int32_t x = index % width, z = index / width;
        std::array<Vector3, 4> corners;
        for (int32_t j = 0; j < 4; ++j) {
            const int32_t a = order[j];
            const int32_t b = order[(j + 1) % 4];
            // A corner takes the mean height of the cells found around it, so that neighbouring
            // surfaces can meet. Heights 1, 2 and 3 with one cell missing give 6 / 3 = 2; counting
            // the node itself keeps the divisor above zero.
            float sum = height(node);
            int32_t seen = 1;
            for (const GridNodeBase* neighbour : {node.GetNeighbourAlongDirection(a),
                                                  node.GetNeighbourAlongDirection(b), DiagonalNeighbour(node, a, b)})
                if (neighbour) {
                    sum += height(*neighbour);
                    ++seen;
                }
            // Half the two offsets lead from the cell's centre to the corner between the sides:
            // for cell (4, 7) and offsets adding up to (1, -1), the corner is (5, 7).
            const Vector3 point(x + 0.5f + (neighbourXOffsets[a] + neighbourXOffsets[b]) * 0.5f, sum / seen,
                                z + 0.5f + (neighbourZOffsets[a] + neighbourZOffsets[b]) * 0.5f);
            corners[j] = transform.Transform(point);
        }
        vertices->insert(vertices->end(), {corners[0], corners[1], corners[2], corners[3], corners[0], corners[2]});
    }
    return vertices;
}

void GridGraph::BuildMeshObj() {
    buildMeshObj = true;
    if (!bakeRoot) bakeRoot = SceneObject::Create("AllBacked");
    CreateMeshObjs();
}

void GridGraph::CreateMeshObjs() {
    ForEachChunk([&](const std::vector<GridNodeBase*>& chunk, int32_t count) { CreateMeshObj(chunk, count); });
}

void GridGraph::ForEachChunk(const std::function<void(const std::vector<GridNodeBase*>&, int32_t)>& visit) const {
    // One buffer serves all chunks, so a visitor may use only the first `count` entries, and only
    // until it returns.
    PooledList<GridNodeBase*> buffer(kChunk * kChunk);
    // Starting at the quotient takes in the partly filled chunk at the upper edge: a side of two
    // and a half chunks visits 2, 1 and 0. With exactly two, chunk 2 has no nodes.
    for (int32_t cx = width / kChunk; cx >= 0; --cx)
        for (int32_t cz = depth / kChunk; cz >= 0; --cz) {
            const int32_t count = GetNodesInRegion(
                IntRect{kChunk * cx, kChunk * cz, kChunk * cx + kChunk - 1, kChunk * cz + kChunk - 1}, *buffer);
            visit(*buffer, count);
        }
}

void GridGraph::CreateMeshObj(const std::vector<GridNodeBase*>& chunk, int32_t nodeCount) {
    const PooledList<Vector3> vertices = SurfaceVertices(chunk, nodeCount, kBakeOrder);
    PooledList<uint32_t> triangles(vertices->size());
    // No vertex is shared between triangles, so the indices just count up.
    for (uint32_t i = 0; i < triangles->size(); ++i) (*triangles)[i] = i;
    // The mesh keeps copies, so that the working lists go back to their pools.
    MeshData data;
    data.positions = *vertices;
    data.subMeshes.push_back(*triangles);
    const Ref<SceneObject> baked = SceneObject::Create("BakedData", bakeRoot);
    baked->AddComponent<MeshRenderer>()->mesh = New<Mesh>(std::move(data));
    // The vertices are in world space already, so the object must sit at the origin.
    baked->GetTransform()->SetPosition(Vector3(0));
}

// Drawing.

Color GridGraph::NodeColor(const GridNodeBase& node) const {
    const float height = node.position.ToWorld().y;
    // The colour runs from green to yellow and starts again every 20 units of height: at 30,
    // Repeat gives 10 and the blend is halfway.
    return Lerp(Color{0.2f, 0.8f, 0.2f, 0.5f}, Color{0.9f, 0.8f, 0.2f, 0.5f}, Repeat(height, 20) / 20);
}

void GridGraph::CreateNavmeshSurfaceVisualization(const std::vector<GridNodeBase*>& chunk, int32_t nodeCount,
                                                  GizmoMesh& target) const {
    static constexpr std::array<int32_t, 4> kDrawOrder{0, 1, 2, 3};
    PooledList<GridNodeBase*> shown;
    // Filtering first keeps `shown` and the vertices in step, six to a cell, which the `cell * 6`
    // below relies on.
    for (int32_t i = 0; i < nodeCount; ++i)
        if (chunk[i]->Walkable() && NodeColor(*chunk[i]).a > 0.001f) shown->push_back(chunk[i]);
    const PooledList<Vector3> vertices = SurfaceVertices(*shown, static_cast<int32_t>(shown->size()), kDrawOrder);
    for (size_t cell = 0; cell < shown->size(); ++cell) {
        const GridNodeBase& node = *(*shown)[cell];
        const Color color = NodeColor(node);
        const Vector3* corners = &(*vertices)[cell * 6];
        for (int32_t v = 0; v < 6; ++v) {
            target.vertices.push_back(corners[v]);
            target.colors.push_back(color);
        }
        for (int32_t j = 0; j < 4; ++j) {
            // The edge from corner j to the next faces side j + 1, which both corners have in
            // common. Without a neighbour there it is a black border; a shared edge is drawn only
            // by the cell with the lower index, so of cells 5 and 6 only 5 draws it.
            const GridNodeBase* neighbour = node.GetNeighbourAlongDirection(kDrawOrder[(j + 1) % 4]);
            if (!neighbour)
                target.lines.push_back({corners[j], corners[(j + 1) % 4], Color::Black()});
            else if (node.NodeInGridIndex() < neighbour->NodeInGridIndex())
                target.lines.push_back({corners[j], corners[(j + 1) % 4], color});
        }
    }
}

void GridGraph::DrawUnwalkableNodes(RetainedGizmos& gizmos, float size) const {
    for (const GridNode& node : nodes)
        if (!node.Walkable()) gizmos.cubes.push_back({node.position.ToWorld(), size, Color{1, 0, 0, 1}});
}

void GridGraph::OnDrawGizmos(RetainedGizmos& gizmos, bool drawNodes) {
    int32_t w = 0, d = 0;
    float ns = 0;
    CalculateDimensions(w, d, ns);
    const GraphTransform drawn = CalculateTransform();
    const auto line = [&](Vector3 from, Vector3 to, Color color) {
        gizmos.lines.push_back({drawn.Transform(from), drawn.Transform(to), color});
    };
    const Vector3 corners[4] = {{0, 0, 0},
                                {static_cast<float>(w), 0, 0},
                                {static_cast<float>(w), 0, static_cast<float>(d)},
                                {0, 0, static_cast<float>(d)}};
    for (int32_t i = 0; i < 4; ++i) line(corners[i], corners[(i + 1) % 4], Color::White());
    if (!HasMatchingNodes()) {
        const Color faint{1, 1, 1, 0.2f};
        for (int32_t z = 0; z < d; ++z)
            line({0, 0, static_cast<float>(z)}, {static_cast<float>(w), 0, static_cast<float>(z)}, faint);
        for (int32_t x = 0; x < w; ++x)
            line({static_cast<float>(x), 0, 0}, {static_cast<float>(x), 0, static_cast<float>(d)}, faint);
    }
    if (!drawNodes) return;
    ForEachChunk([&](const std::vector<GridNodeBase*>& chunk, int32_t count) {
        if (count == 0) return;
        // The starting value changes with `buildMeshObj`, which keeps the empty mesh submitted in
        // that case under another hash than the coloured one.
        uint64_t hash = buildMeshObj ? 0x9E3779B97F4A7C15ull : 0;
        for (int32_t i = 0; i < count; ++i)
            hash = (hash ^ static_cast<uint32_t>(chunk[i]->GetGizmoHashCode())) * 1099511628211ull;
        if (gizmos.Draw(hash)) return;
        GizmoMesh mesh;
        if (!buildMeshObj) CreateNavmeshSurfaceVisualization(chunk, count, mesh);
        gizmos.Submit(hash, std::move(mesh));
    });
    DrawUnwalkableNodes(gizmos, ns * 0.3f);
}
