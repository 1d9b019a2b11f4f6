#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "base/Bytes.h"
#include "base/Marks.h"
#include "base/Math.h"
#include "base/Object.h"
#include "base/Ref.h"
#include "engine/physics/Physics.h"
#include "tools/grid/PooledList.h"

class Collider;
class SceneObject;
class RetainedGizmos;
struct GizmoMesh;

/// A world position in thousandths of a unit.
struct GridPoint {
    int32_t x = 0, y = 0, z = 0;

    /// Rounded to the nearest thousandth, halves to even.
    static GridPoint FromWorld(Vector3 world);
    Vector3 ToWorld() const { return Vector3(x, y, z) * 0.001f; }
    bool operator==(const GridPoint&) const = default;
};

/// Inclusive bounds; y runs along the grid's z.
struct IntRect {
    int32_t xmin = 0, ymin = 0, xmax = 0, ymax = 0;

    int32_t Width() const { return xmax - xmin + 1; }
    int32_t Height() const { return ymax - ymin + 1; }
    bool IsValid() const { return xmin <= xmax && ymin <= ymax; }
    static IntRect Intersection(IntRect a, IntRect b);
};

/// From the grid's own frame, where a cell is one unit wide and heights are world heights, to the world.
struct GraphTransform {
    Matrix4 matrix{1};
    Matrix4 inverse{1};
    /// The grid's up axis in the world, of unit length.
    Vector3 up = kUp;
    bool isPureTranslation = true;

    GraphTransform() = default;
    explicit GraphTransform(const Matrix4& matrix);
    Vector3 Transform(Vector3 point) const { return TransformPoint(matrix, point); }
    Vector3 InverseTransform(Vector3 point) const { return TransformPoint(inverse, point); }
};

class GraphNode {
public:
    static constexpr uint32_t FlagsWalkableOffset = 0;
    static constexpr uint32_t FlagsWalkableMask = 1;
    static constexpr uint32_t FlagsGraphOffset = 24;
    static constexpr uint32_t FlagsGraphMask = 0xFF000000u;

    uint32_t flags = 0;
    /// The cell's centre on the ground.
    GridPoint position;
    /// The marked object found under the cell.
    std::string groupName;

    virtual ~GraphNode() = default;

    bool Walkable() const { return (flags & FlagsWalkableMask) != 0; }
    void SetWalkable(bool walkable) { flags = (flags & ~FlagsWalkableMask) | (walkable ? FlagsWalkableMask : 0); }
    uint32_t GraphIndex() const { return (flags & FlagsGraphMask) >> FlagsGraphOffset; }
    void SetGraphIndex(uint32_t index) {
        flags = (flags & ~FlagsGraphMask) | ((index << FlagsGraphOffset) & FlagsGraphMask);
    }

    /// Changes whenever the node would be drawn differently.
    virtual int32_t GetGizmoHashCode() const;
};

class GridGraph;

class GridNodeBase : public GraphNode {
public:
    static constexpr int32_t NodeInGridIndexMask = 0xFFFFFF;
    static constexpr uint16_t GridFlagsConnectionOffset = 0;
    static constexpr uint16_t GridFlagsConnectionMask = 255;
    static constexpr uint16_t GridFlagsEdgeNodeOffset = 10;
    static constexpr uint16_t GridFlagsEdgeNodeMask = 1024;

    int32_t nodeInGridIndex = 0;
    uint16_t gridFlags = 0;

    int32_t NodeInGridIndex() const { return nodeInGridIndex & NodeInGridIndexMask; }
    void SetNodeInGridIndex(int32_t index) {
        nodeInGridIndex = (nodeInGridIndex & ~NodeInGridIndexMask) | (index & NodeInGridIndexMask);
    }
    bool EdgeNode() const { return (gridFlags & GridFlagsEdgeNodeMask) != 0; }
    int32_t XCoordinateInGrid() const;
    int32_t ZCoordinateInGrid() const;

    int32_t GetGizmoHashCode() const override;
    virtual GridNodeBase* GetNeighbourAlongDirection(int32_t direction) const = 0;
};

class GridNode final : public GridNodeBase {
public:
    /// Grows the registry when it is too short.
    static void SetGridGraph(uint32_t graphIndex, GridGraph* graph);
    /// None for an index that no graph took.
    static GridGraph* GetGridGraph(uint32_t graphIndex);

    bool HasConnectionInDirection(int32_t direction) const { return ((gridFlags >> direction) & 1) != 0; }
    void SetConnections(uint16_t connections) {
        gridFlags =
            static_cast<uint16_t>((gridFlags & ~GridFlagsConnectionMask) | (connections & GridFlagsConnectionMask));
    }
    GridNodeBase* GetNeighbourAlongDirection(int32_t direction) const override;
};

enum class ColliderType { Sphere = 0, Capsule = 1, Ray = 2 };
enum class RayDirection { Up = 0, Down = 1, Both = 2 };
enum class NumNeighbours { Four = 0, Eight = 1, Six = 2 };

/// What a graph asks the physics for each cell.
class REFLECTED GraphCollision final : public Object {
public:
    static constexpr float RaycastErrorMargin = 0.005f;

    ColliderType type = ColliderType::Capsule;
    float diameter = 1;
    float height = 2;
    float collisionOffset = 0;
    RayDirection rayDirection = RayDirection::Both;
    /// Of the obstacle test.
    int32_t mask = 1 << 25;
    /// Of the ground query.
    int32_t heightMask = Physics::kAllLayers;
    float fromHeight = 100;
    bool thickRaycast = false;
    float thickRaycastDiameter = 1;
    bool unwalkableWhenNoGround = true;
    /// Flat colliders are not found in this world: with it set, nothing is in the way and every cell has ground.
    bool use2D = false;
    bool collisionCheck = true;
    bool heightCheck = true;

    Vector3 up = kUp;
    Vector3 upheight{0, 2, 0};
    float finalRadius = 0.5f;
    float finalRaycastRadius = 0.5f;
    std::array<std::optional<PhysicsHit>, 8> hitBuffer;

    void Initialize(const GraphTransform& transform, float scale);
    /// Whether nothing is in the way there.
    bool Check(Vector3 position) const;
    Vector3 CheckHeight(Vector3 position) const;
    Vector3 CheckHeight(Vector3 position, std::optional<PhysicsHit>& hit, bool& walkable) const;
};

/// A square grid of cells over a map, each found walkable or not by physics queries, then eroded at its borders.
class REFLECTED GridGraph : public Object {
public:
    static constexpr int32_t kMostSide = 1024;
    static constexpr int32_t kChunk = 32;
    /// Graph-space points kept for the editor's handles.
    static const std::array<Vector3, 4> handlePoints;

    NOT_REFLECTED Matrix4 savedTransform{1};
    Vector2 savedDimensions;
    float savedNodeSize = 0;
    bool isMouseDown = false;
    NumNeighbours neighbours = NumNeighbours::Four;
    std::array<int32_t, 8> neighbourOffsets{};
    std::array<int32_t, 8> neighbourXOffsets{};
    std::array<int32_t, 8> neighbourZOffsets{};
    uint32_t graphIndex = 0;
    Vector3 rotation;
    Vector3 center;
    Vector2 unclampedSize{10, 10};
    float nodeSize = 1;
    float maxClimb = 3.39f;
    float maxSlope = 26;
    float bakeSize = 0.5f;
    int32_t erodeIterations = 4;
    bool erosionUseTags = false;
    /// Set while baked meshes stand in for the drawing.
    bool buildMeshObj = false;
    Vector2 size;
    int32_t width = 400;
    int32_t depth = 400;
    float aspectRatio = 1;
    float isometricAngle = 0;
    bool reverseWalkable = false;
    /// The cell at (x, z) at z × width + x, all in one block; pointers to them stay put until the next scan or import.
    NOT_REFLECTED std::vector<GridNode> nodes;
    GraphTransform transform;
    Ref<GraphCollision> collision = New<GraphCollision>();
    Ref<SceneObject> bakeRoot;

    virtual ~GridGraph() = default;

    int32_t Width() const { return width; }
    int32_t Depth() const { return depth; }
    bool HasMatchingNodes() const {
        return !nodes.empty() && static_cast<int64_t>(nodes.size()) == static_cast<int64_t>(width) * depth;
    }

    void Scan();
    void UpdateTransform();
    void CalculateDimensions(int32_t& outWidth, int32_t& outDepth, float& outNodeSize);
    GraphTransform CalculateTransform();
    void SetUpOffsets();

    virtual void RecalculateCell(int32_t x, int32_t z);
    void CalculateConnections(int32_t x, int32_t z, bool force);
    void CalculateConnections(GridNodeBase& node, bool force);
    bool IsValidConnection(const GridNodeBase& node1, const GridNodeBase& node2, bool force) const;

    void ErodeWalkableArea();
    /// The maxima are exclusive.
    void ErodeWalkableArea(int32_t xmin, int32_t zmin, int32_t xmax, int32_t zmax);
    void ErodeNode(GridNodeBase& node);
    virtual bool ErosionAnyFalseConnections(const GridNodeBase& node) const;
    bool HasNodeConnection(const GridNodeBase& node, int32_t dir) const;
    bool HasNodeConnection(int32_t index, int32_t x, int32_t z, int32_t dir) const;

    GridPoint GraphPointToWorld(int32_t x, int32_t z, float height) const;

    /// Throws `ArgumentError` "Buffer is too small" when the region does not fit.
    NOT_REFLECTED virtual int32_t GetNodesInRegion(IntRect rect, std::vector<GridNodeBase*>& buffer) const;
    NOT_REFLECTED virtual PooledList<GridNodeBase*> GetNodesInRegion(IntRect rect) const;
    /// Every node in array order; one that answers with a bool stops the walk once it answers false.
    template <class Visit>
    void GetNodes(Visit&& visit) const {
        for (size_t index = 0; index < nodes.size(); ++index) {
            GridNodeBase& node = NodeAt(index);
            if constexpr (std::is_same_v<std::invoke_result_t<Visit&, GridNodeBase&>, bool>) {
                if (!visit(node)) return;
            } else {
                visit(node);
            }
        }
    }

    // The brush, in world units.
    void ProcessScanArea(bool walkable, int32_t radius, Vector3 pos);
    void ProcessWalkable(bool walkable, int32_t radius, Vector3 pos);

    // Baking the walkable surface into scene objects.
    void BuildMeshObj();
    void CreateMeshObjs();
    void CreateMeshObj(const std::vector<GridNodeBase*>& chunk, int32_t nodeCount);
    void BuildNavMesh() {}
    void OnSceneGUI() {}
    /// Six vertices for each walkable node among the first `nodeCount`, its sides visited in `order`.
    NOT_REFLECTED PooledList<Vector3> SurfaceVertices(const std::vector<GridNodeBase*>& chunk, int32_t nodeCount,
                                                      const std::array<int32_t, 4>& order) const;

    // Drawing the grid over the scene.
    void OnDrawGizmos(RetainedGizmos& gizmos, bool drawNodes);
    void CreateNavmeshSurfaceVisualization(const std::vector<GridNodeBase*>& chunk, int32_t nodeCount,
                                           GizmoMesh& target) const;
    void DrawUnwalkableNodes(RetainedGizmos& gizmos, float size) const;
    /// How a walkable node is drawn: by its height.
    Color NodeColor(const GridNodeBase& node) const;

    // The server's files for the map. Throw `FileError` when a file cannot be written, and `StateError` when the
    // graph holds no scan.
    void ExportServerFormat(const std::string& name) const;
    void ExportObstacle(const std::string& name) const;
    void ExportObstacleConfig(const std::string& name) const;
    void ExportServerBorderFormat(const std::string& name) const;
    void ExportServerDoorFormat(const std::string& name) const;
    void ExportHeightFormat(const std::string& name) const;
    static int32_t GetValue(int32_t v);

    // A scan kept between runs.
    void ExportTempFile(const std::string& name) const;
    void ExportTempDoorFile(const std::string& name) const;
    /// Throw `FormatError` and leave the graph as it was when the bytes are cut or do not describe this grid.
    void ImportTempFile(ByteView bytes, bool rebuild);
    void ImportTempDoorFile(ByteView bytes, bool rebuild);

    // The files' contents, as the exports write them.
    Bytes ObstacleBytes() const;
    std::string ObstacleConfigText() const;
    std::string BorderText() const;
    std::string DoorText() const;
    Bytes TempFileBytes(bool withGroupNames) const;
    /// The code that the server reads for the cell.
    uint8_t ObstacleCode(int32_t x, int32_t z) const;

private:
    friend class GridNode;

    /// A node that a query hands out: the graph's own settings are what its constness keeps, not its cells.
    GridNode& NodeAt(size_t index) const { return const_cast<GridNode&>(nodes[index]); }

    /// The climb rule, worked out once for many connections.
    struct Climb {
        bool anyStep;
        /// Heights are the integer points' y.
        bool alongY;
        float highest;
        Vector3 up;

        bool Allows(const GridNodeBase& node1, const GridNodeBase& node2) const;
    };

    Climb ClimbFor(bool force) const;
    /// The cosine of `maxSlope`, worked out once for each value.
    float SteepestCos() const;
    /// Connections toward the four axis neighbours.
    static constexpr uint16_t kAxisConnections = 0b1111;

    // A cell as the scan's erosion holds it: its connections toward the four axis neighbours, its walkable bit, and
    // whether the erosion changed it.
    static constexpr uint8_t kWalkableCell = 1 << 4;
    static constexpr uint8_t kChangedCell = 1 << 5;
    /// The erosion of a fresh scan, whose connections have all just been worked out: `cells` holds every cell, and
    /// `lacking` the walkable ones that lack a connection; both are used up.
    void ErodeScanned(std::vector<uint8_t>& cells, std::vector<int32_t>& lacking);
    void RequireScan() const;
    void ImportTemp(ByteView bytes, bool rebuild, bool withGroupNames);
    GridNodeBase* DiagonalNeighbour(const GridNodeBase& node, int32_t a, int32_t b) const;
    /// Every chunk of 32 x 32 cells, from the last column and row down, with the count of its nodes in the list.
    void ForEachChunk(const std::function<void(const std::vector<GridNodeBase*>&, int32_t)>& visit) const;

    mutable std::pair<float, float> mSteepest{std::numeric_limits<float>::quiet_NaN(), 0};

    /// Whether the ground's object carries the obstacle mark that names the cells on it.
    bool IsMarked(const Collider& ground) const;
    /// While a scan runs: the ground that the last cell stood on, and whether it is marked.
    struct Ground {
        const Collider* collider;
        bool marked;
    };
    mutable std::optional<Ground> mScanGround;
};
