/*
 * Builds a grid of cells over a map and decides, through physics queries, which of them can be
 * walked. Scan drives the work in a fixed order: dimensions and transform, neighbour offsets, then
 * ground height and obstacles for every cell, then the connections between cells, and last the
 * erosion. Each stage reads what the one before it left in the nodes, so the order matters.
 * Walkability, graph index and connections are bits inside each node, while positions are integers
 * in thousandths. Nodes find their graph again through a registry shared by all graphs, and later
 * edits can redo connections and erosion for a part of the grid.
 */
#include "tools/grid/GridGraph.h"

#include <cmath>

#include "base/Errors.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"

namespace {

// The entries are plain pointers that the registry does not own. The vector is not destroyed at
// exit, so a lookup made while other statics are torn down still finds it alive.
[[clang::no_destroy]] std::vector<GridGraph*> gGraphs;

Matrix4 TranslateRotateScale(Vector3 position, Vector3 eulerDegrees, Vector3 scale) {
    return ComposeMatrix(position, FromEuler(eulerDegrees), scale);
}

float Floor(float value) { return std::floor(value); }

/// The quotient, or its ceiling where it lies within a millionth of it.
int32_t CellsAlong(float extent, float nodeSize) {
    const float cells = extent / nodeSize;
    const float ceiling = std::ceil(cells);
    // The tolerance grows with the quotient, as float error does: 999.9995 cells count as 1000,
    // while 999.5 cells are cut to 999.
    if (std::abs(ceiling - cells) <= 1e-6f * std::max(std::abs(cells), 1.0f)) return ToInt(ceiling);
    return FloorToInt(cells);
}

}  // namespace

GridPoint GridPoint::FromWorld(Vector3 world) {
    const auto round = [](float value) {
        const double thousandths = static_cast<double>(value) * 1000;
        // Below 2^52 the sum has no fraction left, and adding in the nearest-even mode of the processor rounds as
        // the library would, without its call; beyond 2^30 (or for what is not a number) the library holds the value
        // at the integers' limits.
        constexpr double kWhole = 0x1p52;
        if (!(std::abs(thousandths) < 0x1p30)) return RoundToInt(thousandths);
        // Halves go to the even side: 0.0625 gives 62.5 and becomes 62, 0.1875 gives 187.5 and
        // becomes 188. Negative values go the other way first, because a sum just below 2^52 could
        // still hold a half.
        const double whole = thousandths < 0 ? (thousandths - kWhole) + kWhole : (thousandths + kWhole) - kWhole;
        return static_cast<int32_t>(whole);
    };
    return {round(world.x), round(world.y), round(world.z)};
}

// Rectangles that do not overlap give a minimum above its maximum, which callers must catch with
// IsValid.
IntRect IntRect::Intersection(IntRect a, IntRect b) {
    return {std::max(a.xmin, b.xmin), std::max(a.ymin, b.ymin), std::min(a.xmax, b.xmax), std::min(a.ymax, b.ymax)};
}

GraphTransform::GraphTransform(const Matrix4& matrix) : matrix(matrix), inverse(glm::inverse(matrix)) {
    // Subtracting the transformed origin takes the translation out, which leaves the direction
    // alone.
    up = Normalized(Transform(kUp) - Transform(Vector3(0)));
    // The comparison is exact, so a node size of 2, or a trace of rounding in the rotation, makes
    // it false; the climb rule then measures heights along the up axis.
    isPureTranslation = Matrix4(glm::mat3(matrix)) == Matrix4(1);
}

// Mixing by xor and multiplication depends on order, so swapping x and z gives another hash. The
// name of the ground object does not take part.
int32_t GraphNode::GetGizmoHashCode() const {
    const auto mix = [](uint32_t hash, uint32_t value) { return (hash ^ value) * 16777619u; };
    uint32_t hash = 2166136261u;
    hash = mix(hash, static_cast<uint32_t>(position.x));
    hash = mix(hash, static_cast<uint32_t>(position.y));
    hash = mix(hash, static_cast<uint32_t>(position.z));
    hash = mix(hash, flags);
    return static_cast<int32_t>(hash);
}

// Cells are numbered row by row: with a width of 400, index 805 is x 5, z 2. The width test keeps
// an unregistered or unsized graph from a division by zero, and the answer is then 0.
int32_t GridNodeBase::XCoordinateInGrid() const {
    const GridGraph* graph = GridNode::GetGridGraph(GraphIndex());
    return graph && graph->width > 0 ? NodeInGridIndex() % graph->width : 0;
}

int32_t GridNodeBase::ZCoordinateInGrid() const {
    const GridGraph* graph = GridNode::GetGridGraph(GraphIndex());
    return graph && graph->width > 0 ? NodeInGridIndex() / graph->width : 0;
}

int32_t GridNodeBase::GetGizmoHashCode() const { return GraphNode::GetGizmoHashCode() ^ (109 * gridFlags); }

// Slots skipped while growing hold null. Nodes store a graph index in 8 bits, so one above 255
// would not lead them back to its slot.
void GridNode::SetGridGraph(uint32_t graphIndex, GridGraph* graph) {
    if (gGraphs.size() <= graphIndex) gGraphs.resize(graphIndex + 1);
    gGraphs[graphIndex] = graph;
}

GridGraph* GridNode::GetGridGraph(uint32_t graphIndex) {
    return graphIndex < gGraphs.size() ? gGraphs[graphIndex] : nullptr;
}

GridNodeBase* GridNode::GetNeighbourAlongDirection(int32_t direction) const {
    if (!HasConnectionInDirection(direction)) return nullptr;
    const GridGraph* graph = GetGridGraph(GraphIndex());
    if (!graph) return nullptr;
    // Stepping past the end of a row would still land inside the array, on the next row. The
    // connection bit tested above rules that out, since it is not set toward cells beyond the
    // border.
    const int64_t index = static_cast<int64_t>(NodeInGridIndex()) + graph->neighbourOffsets[direction];
    if (index < 0 || index >= static_cast<int64_t>(graph->nodes.size())) return nullptr;
    return &graph->NodeAt(static_cast<size_t>(index));
}

// Physics.

void GraphCollision::Initialize(const GraphTransform& transform, float scale) {
    // Check and CheckHeight read these derived values, so they must be worked out again after the
    // transform, the node size or a diameter changes. Diameters are in cells, while the height
    // stays in world units: diameter 1 with node size 2 gives radius 1.
    up = transform.up;
    upheight = up * height;
    finalRadius = diameter * scale * 0.5f;
    finalRaycastRadius = thickRaycastDiameter * scale * 0.5f;
}

bool GraphCollision::Check(Vector3 position) const {
    if (!collisionCheck || use2D) return true;
    const Vector3 p = position + up * collisionOffset;
    switch (type) {
        case ColliderType::Sphere: return Physics::OverlapSphere(p, finalRadius, mask, Triggers::Skip).IsEmpty();
        case ColliderType::Capsule:
            return Physics::OverlapCapsule(p, p + upheight, finalRadius, mask, Triggers::Skip).IsEmpty();
        case ColliderType::Ray: {
            const auto upward = [&] { return !Physics::CastRay(Ray{p, up}, height, mask, Triggers::Skip); };
            const auto downward = [&] {
                return !Physics::CastRay(Ray{p + upheight, -up}, height, mask, Triggers::Skip);
            };
            // With both directions asked for, either hit blocks the cell, and the downward ray is
            // skipped once the upward one has hit.
            if (rayDirection == RayDirection::Up) return upward();
            if (rayDirection == RayDirection::Down) return downward();
            return upward() && downward();
        }
    }
    return true;
}

Vector3 GraphCollision::CheckHeight(Vector3 position) const {
    std::optional<PhysicsHit> hit;
    bool walkable = true;
    return CheckHeight(position, hit, walkable);
}

// Without a height check, or in 2D, the position comes back unchanged and walkable, with no hit.
// When the query finds no ground the position is also unchanged, and unwalkableWhenNoGround
// decides the rest.
Vector3 GraphCollision::CheckHeight(Vector3 position, std::optional<PhysicsHit>& hit, bool& walkable) const {
    walkable = true;
    hit.reset();
    if (!heightCheck || use2D) return position;
    const Ray ray{position + up * fromHeight, -up};
    // The margin lets ground exactly at the given height be reached despite rounding: from 100
    // above, the ray goes 100.005 down.
    const float reach = fromHeight + RaycastErrorMargin;
    if (thickRaycast) {
        hit = Physics::CastSphere(ray, finalRaycastRadius, reach, heightMask, Triggers::Skip);
        // The sphere may touch the ground off to one side. Projecting the contact onto the ray
        // keeps the cell's centre in its column and takes only the height from the hit.
        if (hit) return ray.origin + ray.direction * glm::dot(hit->point - ray.origin, ray.direction);
    } else {
        hit = Physics::CastRay(ray, reach, heightMask, Triggers::Skip);
        if (hit) return hit->point;
    }
    walkable = walkable && !unwalkableWhenNoGround;
    return position;
}

// The grid.

const std::array<Vector3, 4> GridGraph::handlePoints{Vector3(0, 0, 0.5f), Vector3(1, 0, 0.5f), Vector3(0.5f, 0, 0),
                                                     Vector3(0.5f, 0, 1)};

// The node size comes out whole and the sides are at least one node long: 10 x 10 with node size
// 2.5 gives node size 2 and 5 x 5 cells. It also writes the size field, even when the outputs are
// locals.
void GridGraph::CalculateDimensions(int32_t& outWidth, int32_t& outDepth, float& outNodeSize) {
    const float sx = std::abs(unclampedSize.x);
    const float sz = std::abs(unclampedSize.y);
    // Each step is written at once: when the output is our own node size, the second step reads the first.
    outNodeSize = Floor(std::max(nodeSize, sx / kMostSide));
    outNodeSize = Floor(std::max(nodeSize, sz / kMostSide));
    const float ns = outNodeSize;
    size = Vector2(std::max(sx, ns), std::max(sz, ns));
    outWidth = ns > 0 ? CellsAlong(size.x, ns) : 0;
    outDepth = ns > 0 ? CellsAlong(size.y, ns) : 0;
}

GraphTransform GridGraph::CalculateTransform() {
    int32_t w = 0, d = 0;
    float ns = 0;
    CalculateDimensions(w, d, ns);
    // Turning by 45 degrees, scaling x and turning back squeezes the grid along a diagonal. At
    // angle 0 the scale is 1 and the turns cancel; at 60 it is a half.
    const Matrix4 iso =
        TranslateRotateScale(Vector3(0), Vector3(0, -45, 0), Vector3(1)) *
        TranslateRotateScale(Vector3(0), Vector3(0), Vector3(std::cos(glm::radians(isometricAngle)), 1, 1)) *
        TranslateRotateScale(Vector3(0), Vector3(0, 45, 0), Vector3(1));
    const Matrix4 bounds = TranslateRotateScale(center, rotation, Vector3(aspectRatio, 1, 1)) * iso;
    // The centre setting is the middle of the grid, but cells count from a corner. For 10 x 10
    // cells of size 1 around the origin the corner is (-5, 0, -5), and the centre of cell (0, 0)
    // falls at (-4.5, 0, -4.5).
    const Vector3 corner = TransformPoint(bounds, -Vector3(w * ns, 0, d * ns) * 0.5f);
    return GraphTransform(TranslateRotateScale(corner, rotation, Vector3(ns * aspectRatio, 1, ns)) * iso);
}

// The dimensions go first because CalculateTransform starts from the stored node size. The nodes
// and the neighbour offsets are not touched; a scan renews both.
void GridGraph::UpdateTransform() {
    CalculateDimensions(width, depth, nodeSize);
    transform = CalculateTransform();
}

void GridGraph::SetUpOffsets() {
    // The three tables share one order of directions: -z, +x, +z, -x, then the diagonals.
    // Connection bits use the same numbers, and the erosion relies on 0 facing 2 and 1 facing 3.
    // The index offsets depend on the width, so they must be set again when it changes.
    neighbourOffsets = {-width, 1, width, -1, -width + 1, width + 1, width - 1, -width - 1};
    neighbourXOffsets = {0, 1, 0, -1, 1, 1, -1, -1};
    neighbourZOffsets = {-1, 0, 1, 0, -1, 1, 1, -1};
}

void GridGraph::Scan() {
    buildMeshObj = false;
    if (nodeSize <= 0) return;
    CalculateDimensions(width, depth, nodeSize);
    transform = CalculateTransform();
    // The limit also keeps indices within the 24 bits a node has for them: 1024 x 1024 is
    // 1,048,576 cells.
    if (width > kMostSide || depth > kMostSide) {
        Log::Error("One of the grid's sides is longer than 1024 nodes");
        return;
    }
    // A node size under 1 floors to nothing, which leaves no cells to make.
    if (width <= 0 || depth <= 0) return;
    SetUpOffsets();
    GridNode::SetGridGraph(graphIndex, this);

    // Fresh nodes, made where the last scan's were.
    nodes.resize(static_cast<size_t>(width) * depth);
    // Assigning a new node clears old flags, connections and names, so nothing from an earlier
    // scan leaks into this one.
    for (size_t index = 0; index < nodes.size(); ++index) {
        GridNode& node = nodes[index];
        node = GridNode();
        node.SetGraphIndex(graphIndex);
        node.SetNodeInGridIndex(static_cast<int32_t>(index));
    }
    if (!collision) collision = New<GraphCollision>();
    collision->Initialize(transform, nodeSize);
    // Nothing changes in the scene while the scan runs, so what marks a ground is found once for each.
    mScanGround = Ground{nullptr, false};
    try {
        for (int32_t z = 0; z < depth; ++z)
            for (int32_t x = 0; x < width; ++x) RecalculateCell(x, z);
    } catch (...) {
        // The remembered ground must not outlive the scan, even when a cell throws: its collider
        // could be gone, or its mark changed, by the next query.
        mScanGround.reset();
        throw;
    }
    mScanGround.reset();
    PooledList<uint8_t> cells(nodes.size());
    PooledList<int32_t> lacking;
    // Connections compare a cell with its neighbours, so this needs the height and walkable bit of
    // every cell to be final.
    for (int32_t z = 0; z < depth; ++z)
        for (int32_t x = 0; x < width; ++x) {
            CalculateConnections(x, z, false);
            const int32_t index = z * width + x;
            const GridNode& node = nodes[index];
            const auto cell =
                static_cast<uint8_t>((node.Walkable() ? kWalkableCell : 0) | (node.gridFlags & kAxisConnections));
            (*cells)[index] = cell;
            // A full cell is 0b11111, or 31. One in the column x = 0 has no neighbour in direction
            // 3, so it holds 23 and is listed: the grid's own border erodes like any obstacle.
            if (cell != (kWalkableCell | kAxisConnections) && (cell & kWalkableCell)) lacking->push_back(index);
        }
    ErodeScanned(*cells, *lacking);
}

GridPoint GridGraph::GraphPointToWorld(int32_t x, int32_t z, float height) const {
    return GridPoint::FromWorld(transform.Transform(Vector3(x + 0.5f, height, z + 0.5f)));
}

void GridGraph::RecalculateCell(int32_t x, int32_t z) {
    GridNode& node = nodes.at(static_cast<size_t>(z) * width + x);
    // This point at graph height 0 is just where the ground query starts; the result replaces it
    // below, and the obstacle test then runs at ground level.
    node.position = GraphPointToWorld(x, z, 0);
    std::optional<PhysicsHit> hit;
    bool walkable = true;
    const Vector3 ground = collision->CheckHeight(node.position.ToWorld(), hit, walkable);
    node.position = GridPoint::FromWorld(ground);
    // A smaller cosine means a steeper slope: with a limit of 26 degrees, about 0.899, ground at
    // 30 degrees gives 0.866 and is refused. A hit with a zero normal has no slope to test and
    // passes.
    if (walkable && collision->heightCheck && hit && hit->normal != Vector3(0) &&
        glm::dot(Normalized(hit->normal), collision->up) < SteepestCos())
        walkable = false;
    // Either way the bit needs ground, so a cell without it is not tested for obstacles.
    node.SetWalkable(walkable && collision->Check(node.position.ToWorld()) != reverseWalkable);
    node.groupName.clear();
    // The name is set even when the cell turned out unwalkable.
    if (hit && hit->collider && IsMarked(*hit->collider)) node.groupName = hit->collider->Name();
}

bool GridGraph::IsMarked(const Collider& ground) const {
    // Only the last ground is remembered, which is enough while consecutive cells share one.
    // Outside a scan the memory is empty and the component is looked up on each call.
    if (mScanGround && mScanGround->collider == &ground) return mScanGround->marked;
    const bool marked = ground.Owner() && ground.GetComponent<NavigationObstacle>();
    if (mScanGround) *mScanGround = {&ground, marked};
    return marked;
}

float GridGraph::SteepestCos() const {
    // The remembered slope starts as NaN, which equals nothing, so the first call always computes.
    if (maxSlope != mSteepest.first) mSteepest = {maxSlope, std::cos(glm::radians(maxSlope))};
    return mSteepest.second;
}

// Writes only this cell's bits. After a cell's height or walkable bit changes, its four neighbours
// need the same call, or the two sides of a connection disagree. Diagonal bits are cleared as
// well, and with six neighbours a walkable cell keeps the bits it had.
void GridGraph::CalculateConnections(int32_t x, int32_t z, bool force) {
    GridNode& node = nodes.at(static_cast<size_t>(z) * width + x);
    if (!node.Walkable()) {
        node.SetConnections(0);
        return;
    }
    if (neighbours == NumNeighbours::Six) return;
    const int32_t index = node.NodeInGridIndex();
    const Climb climb = ClimbFor(force);
    uint16_t connections = 0;
    for (int32_t d = 0; d < 4; ++d) {
        const int32_t nx = x + neighbourXOffsets[d];
        const int32_t nz = z + neighbourZOffsets[d];
        // Both coordinates are tested because the index alone would wrap: at width 400, the cell
        // after x = 399 is the first of the next row.
        if (nx < 0 || nz < 0 || nx >= width || nz >= depth) continue;
        const GridNode& other = nodes[index + neighbourOffsets[d]];
        if (climb.Allows(node, other)) connections |= static_cast<uint16_t>(1 << d);
    }
    node.SetConnections(connections);
}

void GridGraph::CalculateConnections(GridNodeBase& node, bool force) {
    const int32_t index = node.NodeInGridIndex();
    CalculateConnections(index % width, index / width, force);
}

bool GridGraph::IsValidConnection(const GridNodeBase& node1, const GridNodeBase& node2, bool force) const {
    return ClimbFor(force).Allows(node1, node2);
}

GridGraph::Climb GridGraph::ClimbFor(bool force) const {
    // A climb limit of zero or less means no limit, not level ground only. The result is a
    // snapshot, to be made again after the limit or the transform changes. It needs a collision
    // object, which Scan creates when there is none.
    return {force || maxClimb <= 0 || collision->use2D, transform.isPureTranslation, maxClimb, transform.up};
}

bool GridGraph::Climb::Allows(const GridNodeBase& node1, const GridNodeBase& node2) const {
    if (!node1.Walkable() || !node2.Walkable()) return false;
    if (anyStep) return true;
    // Subtracting in 64 bits keeps far apart heights from overflowing. With a limit of 3.39, a
    // step of 3000 thousandths passes and one of 3400 does not.
    if (alongY) return std::abs(static_cast<int64_t>(node1.position.y) - node2.position.y) <= highest * 1000;
    return std::abs(glm::dot(up, node1.position.ToWorld()) - glm::dot(up, node2.position.ToWorld())) <= highest;
}

void GridGraph::ErodeWalkableArea() { ErodeWalkableArea(0, 0, width, depth); }

void GridGraph::ErodeWalkableArea(int32_t xmin, int32_t zmin, int32_t xmax, int32_t zmax) {
    if (erodeIterations == 0) return;
    const IntRect rect{xmin, zmin, xmax - 1, zmax - 1};
    // The region comes back clipped to the grid, and empty when the nodes do not match the
    // dimensions, so the code below can index freely.
    const PooledList<GridNodeBase*> region = GetNodesInRegion(rect);
    if (erosionUseTags || region->empty()) return;

    // A pass takes the walkable cells that lack a connection. The first works every connection of the region out
    // afresh; from then on a cell can lack one only where the pass before changed its connections, and a pass changes
    // only those of the cells that it took and of their neighbours; so each later pass visits those alone, and leaves
    // what a pass over the whole region would.
    const IntRect r = IntRect::Intersection(rect, IntRect{0, 0, width - 1, depth - 1});
    // Each entry holds the number of the last search that found the cell. Raising the number makes
    // all entries stale at once, without clearing them between passes.
    std::vector<uint32_t> marks(region->size());
    uint32_t mark = 0;
    const auto withNeighbours = [&](const std::vector<GridNodeBase*>& cells, std::vector<GridNodeBase*>& found) {
        ++mark;
        found.clear();
        const auto add = [&](int32_t x, int32_t z) {
            if (x < r.xmin || x > r.xmax || z < r.ymin || z > r.ymax) return;
            uint32_t& seen = marks[static_cast<size_t>(z - r.ymin) * r.Width() + (x - r.xmin)];
            if (std::exchange(seen, mark) != mark) found.push_back(&nodes[static_cast<size_t>(z) * width + x]);
        };
        for (const GridNodeBase* cell : cells) {
            const int32_t x = cell->NodeInGridIndex() % width;
            const int32_t z = cell->NodeInGridIndex() / width;
            add(x, z);
            for (int32_t d = 0; d < 4; ++d) add(x + neighbourXOffsets[d], z + neighbourZOffsets[d]);
        }
    };

    std::vector<GridNodeBase*> toErode;
    std::vector<GridNodeBase*> taken;
    std::vector<GridNodeBase*> toConnect;
    bool whole = true;
    for (int32_t pass = 0; pass < erodeIterations; ++pass, whole = false) {
        taken.clear();
        // Connections stay as they are during this loop, so a cell taken here does not expose its
        // neighbours until the next pass: each pass removes one layer. The first pass reads the
        // connections as they stood before the call.
        for (GridNodeBase* node : whole ? *region : toErode) {
            const bool walkable = node->Walkable();
            ErodeNode(*node);
            if (walkable && !node->Walkable()) taken.push_back(node);
        }
        if (!whole) withNeighbours(taken, toConnect);
        toErode.clear();
        for (GridNodeBase* node : whole ? *region : toConnect) {
            const uint16_t before = node->gridFlags;
            CalculateConnections(*node, false);
            // A walkable cell that already lacked a connection was taken in the loop above, so
            // only one whose flags just changed can be due next.
            if (node->gridFlags != before && node->Walkable()) toErode.push_back(node);
        }
        if (toErode.empty()) return;
    }
}

void GridGraph::ErodeScanned(std::vector<uint8_t>& cells, std::vector<int32_t>& lacking) {
    if (erodeIterations == 0 || erosionUseTags || neighbours == NumNeighbours::Six) return;
    // Every connection has just been worked out from the cells, and each one is held by both of its cells, so a pass
    // that takes a cell only takes the connections toward it away from its neighbours: a neighbour that keeps its
    // walkable bit then lacks one, and the next pass takes it. The passes work on the cells' bytes, and what they
    // changed goes to the nodes at the end, in their order.
    constexpr std::array<int32_t, 4> kOpposite{2, 3, 0, 1};
    // Works on the bytes alone and does not call ErosionAnyFalseConnections, so an override of
    // that method has no effect during a scan. On an open 10 x 10 grid, four passes leave 8, 6, 4
    // and then 2 cells a side.
    std::vector<int32_t>& toErode = lacking;
    std::vector<int32_t> taken;
    for (int32_t pass = 0; pass < erodeIterations && !toErode.empty(); ++pass) {
        taken.clear();
        // Choosing before changing keeps a pass to one layer. The walkable test drops cells that
        // were queued by a neighbour and then taken themselves in the same pass.
        for (const int32_t index : toErode)
            if ((cells[index] & kWalkableCell) && (cells[index] & kAxisConnections) != kAxisConnections)
                taken.push_back(index);
        toErode.clear();
        for (const int32_t index : taken) {
            const int32_t connections = cells[index] & kAxisConnections;
            // The connections are read first because this wipes them along with the walkable bit.
            // A cell listed twice, by two neighbours, therefore has nothing left to pass on the
            // second time.
            cells[index] = kChangedCell;
            for (int32_t d = 0; d < 4; ++d) {
                if ((connections >> d & 1) == 0) continue;
                uint8_t& other = cells[index + neighbourOffsets[d]];
                // Taking a cell whose +x neighbour holds 31 clears that neighbour's bit 3 and
                // marks it changed, giving 23 + 32 = 55. The offset stays inside the grid because
                // connections exist only toward real cells.
                other = static_cast<uint8_t>((other & ~(1 << kOpposite[d])) | kChangedCell);
                if (other & kWalkableCell) toErode.push_back(index + neighbourOffsets[d]);
            }
        }
    }
    for (size_t index = 0; index < cells.size(); ++index) {
        const uint8_t cell = cells[index];
        if ((cell & kChangedCell) == 0) continue;
        nodes[index].SetWalkable((cell & kWalkableCell) != 0);
        nodes[index].SetConnections(cell & kAxisConnections);
    }
}

void GridGraph::ErodeNode(GridNodeBase& node) {
    if (node.Walkable() && ErosionAnyFalseConnections(node)) node.SetWalkable(false);
}

// Only the four axis directions count; missing diagonals do not erode a cell.
bool GridGraph::ErosionAnyFalseConnections(const GridNodeBase& node) const {
    if (neighbours == NumNeighbours::Six) return false;
    for (int32_t d = 0; d < 4; ++d)
        if (!HasNodeConnection(node, d)) return true;
    return false;
}

bool GridGraph::HasNodeConnection(const GridNodeBase& node, int32_t dir) const {
    if (((node.gridFlags >> dir) & 1) == 0) return false;
    // For a node without the edge flag the bit alone is the answer; only flagged nodes pay for the
    // coordinate test.
    if (!node.EdgeNode()) return true;
    const int32_t index = node.NodeInGridIndex();
    return HasNodeConnection(index, index % width, index / width, dir);
}

// The caller must pass x and z that belong to the index, as they are not checked against each
// other. In a grid 10 wide, x = 9 in direction 1 gives 10 and answers false, even with the bit
// set.
bool GridGraph::HasNodeConnection(int32_t index, int32_t x, int32_t z, int32_t dir) const {
    if (index < 0 || index >= static_cast<int64_t>(nodes.size())) return false;
    if (((nodes[index].gridFlags >> dir) & 1) == 0) return false;
    const int32_t nx = x + neighbourXOffsets[dir];
    const int32_t nz = z + neighbourZOffsets[dir];
    return nx >= 0 && nz >= 0 && nx < width && nz < depth;
}

// Clips first, then fills row by row: {-2, -2, 1, 1} becomes {0, 0, 1, 1} and yields 4 nodes. Only
// the returned number of slots is written, so later ones keep their old contents, and a buffer too
// small throws before any write.
int32_t GridGraph::GetNodesInRegion(IntRect rect, std::vector<GridNodeBase*>& buffer) const {
    const IntRect r = IntRect::Intersection(rect, IntRect{0, 0, width - 1, depth - 1});
    if (!HasMatchingNodes() || !r.IsValid()) return 0;
    const int64_t count = static_cast<int64_t>(r.Width()) * r.Height();
    if (static_cast<int64_t>(buffer.size()) < count) throw ArgumentError("Buffer is too small");
    size_t slot = 0;
    for (int32_t z = r.ymin; z <= r.ymax; ++z)
        for (int32_t x = r.xmin; x <= r.xmax; ++x) buffer[slot++] = &NodeAt(static_cast<size_t>(z) * width + x);
    return static_cast<int32_t>(count);
}

PooledList<GridNodeBase*> GridGraph::GetNodesInRegion(IntRect rect) const {
    const IntRect r = IntRect::Intersection(rect, IntRect{0, 0, width - 1, depth - 1});
    if (!HasMatchingNodes() || !r.IsValid()) return PooledList<GridNodeBase*>();
    // The list is sized to the clipped region, so the call below fills it exactly and cannot find
    // it too small.
    PooledList<GridNodeBase*> found(static_cast<size_t>(r.Width()) * r.Height());
    GetNodesInRegion(rect, *found);
    return found;
}
