/*
 * Checks the scan of a grid against real colliders and everything that works on its result:
 * erosion, connections, region queries, the brush and baking. A test usually adds ground, changes
 * the graph's settings and calls Scan, which sizes the grid, finds each cell's height and
 * walkability, connects neighbours and then erodes. Settings therefore take effect only with the
 * next scan, while the brush and ErodeWalkableArea change the nodes in place. Tests that are not
 * about ground switch the height check off, which leaves the cells flat and open.
 */
#include <bit>
#include <limits>

#include "base/Numbers.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "support/engine/Near.h"
#include "support/engine/SceneTest.h"
#include "tools/grid/GridGraph.h"

using testing::ElementsAre;

namespace {

// The grid's default collision settings treat colliders on this layer as obstacles.
constexpr int32_t kObstacleLayer = 25;

/// A grid of 20 x 20 cells of one unit over x and z from 0 to 20, with nothing under it until a test adds ground.
class GridScanTest : public SceneTest {
protected:
    GridScanTest() {
        // With this centre and size the lower corner is the origin, so cell (x, z) spans x to x +
        // 1 and z to z + 1 and has its centre at the halves.
        graph.center = {10, 0, 10};
        graph.unclampedSize = {20, 20};
    }

    /// A slab whose top lies at `top`, over [x0, x1) × [z0, z1).
    static Ref<BoxCollider> Ground(float x0, float z0, float x1, float z1, float top = 0, int32_t layer = 0) {
        const Ref<SceneObject> object = SceneObject::Create("Ground");
        object->SetLayer(layer);
        // The box is 1 thick, so its centre goes half a unit below the wanted top.
        object->GetTransform()->SetLocalPosition({(x0 + x1) / 2, top - 0.5f, (z0 + z1) / 2});
        const Ref<BoxCollider> box = object->AddComponent<BoxCollider>();
        box->SetSize({x1 - x0, 1, z1 - z0});
        return box;
    }

    // Only the whole index is checked: an x equal to the width gives the first cell of the next
    // row instead of an exception. Before a scan the list is empty and at() throws.
    GridNode& At(int32_t x, int32_t z) { return graph.nodes.at(z * graph.width + x); }

    /// The walkable cells as (x, z) pairs, row by row.
    std::vector<std::pair<int32_t, int32_t>> WalkableCells() {
        std::vector<std::pair<int32_t, int32_t>> cells;
        for (int32_t z = 0; z < graph.depth; ++z)
            for (int32_t x = 0; x < graph.width; ++x)
                if (At(x, z).Walkable()) cells.emplace_back(x, z);
        return cells;
    }

    GridGraph graph;
};

TEST_F(GridScanTest, AnIslandLosesOneRingOfCellsForEachPass) {
    struct Case {
        int32_t side;
        int32_t iterations;
        std::vector<std::pair<int32_t, int32_t>> left;
    };
    // Each pass takes one cell from every side, so 10 - 2 * 4 = 2 and 6 - 2 * 2 = 2 leave the
    // middle four cells, and 8 - 2 * 4 leaves none.
    const Case cases[] = {
        {10, 4, {{9, 9}, {10, 9}, {9, 10}, {10, 10}}},
        {8, 4, {}},
        {6, 2, {{9, 9}, {10, 9}, {9, 10}, {10, 10}}},
        {4, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        const float low = 10 - c.side / 2.0f;
        const Ref<BoxCollider> island = Ground(low, low, low + c.side, low + c.side);
        graph.erodeIterations = c.iterations;
        graph.Scan();
        if (c.iterations == 0)
            EXPECT_EQ(WalkableCells().size(), static_cast<size_t>(c.side * c.side));
        else
            EXPECT_EQ(WalkableCells(), c.left);
        // Otherwise a larger island would still lie under the smaller one of the next case.
        DestroyNow(island->Owner());
    }
}

TEST_F(GridScanTest, TheSizeDecidesTheCellsAndTheNodeSize) {
    struct Case {
        Vector2 size;
        float nodeSize;
        int32_t width, depth;
        float scannedNodeSize;
        bool tooLong;
    };
    // At 1025 cells the sides are set and the message is logged, but no nodes are made. At 2048
    // the node size rises to 2, which gives 1024 cells by 10 / 2 = 5. A node size of 1.5 on a
    // small grid goes back to 1.
    const Case cases[] = {
        {{512, 512}, 1, 512, 512, 1, false}, {{1025, 10}, 1, 1025, 10, 1, true}, {{2048, 10}, 1, 1024, 5, 2, false},
        {{10, 2048}, 1, 5, 1024, 2, false},  {{10, 10}, 1.5f, 10, 10, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size.x);
        GridGraph sized;
        sized.unclampedSize = c.size;
        sized.nodeSize = c.nodeSize;
        sized.collision->heightCheck = false;
        sized.erodeIterations = 0;
        sized.Scan();
        EXPECT_EQ(sized.width, c.width);
        EXPECT_EQ(sized.depth, c.depth);
        EXPECT_EQ(sized.nodeSize, c.scannedNodeSize);
        EXPECT_EQ(sized.nodes.size(), c.tooLong ? 0 : static_cast<size_t>(c.width * c.depth));
        const std::vector<std::string> said{"One of the grid's sides is longer than 1024 nodes"};
        EXPECT_EQ(log.Take(), c.tooLong ? said : std::vector<std::string>{});
    }
}

TEST_F(GridScanTest, PositionsAreThousandthsHeldAtTheIntegersLimits) {
    // -0.0625 * 1000 is -62.5, a tie that goes to the even -62.
    EXPECT_EQ(GridPoint::FromWorld({1.25f, -0.0625f, 2048}), (GridPoint{1250, -62, 2048000})) << "halves to even";
    // 3e6 * 1000 passes the 32-bit limit of 2147483647, so the result is held there; a value that
    // is no number gives 0.
    EXPECT_EQ(GridPoint::FromWorld({3e6f, -3e6f, std::nanf("")}), (GridPoint{INT32_MAX, INT32_MIN, 0}));
    EXPECT_EQ(GridPoint::FromWorld({0.1875f, -0.1875f, 1000.0625f}), (GridPoint{188, -188, 1000062}));
    // The nearest float to -0.0005 is slightly larger in size, so this is no tie and gives -1. The
    // other two land on either side of 2^30 = 1073741824.
    EXPECT_EQ(GridPoint::FromWorld({-0.0005f, 1073741, 1073742}), (GridPoint{-1, 1073741000, 1073742000}));
    EXPECT_EQ(GridPoint::FromWorld({-std::numeric_limits<float>::infinity(), -1073742, 0}),
              (GridPoint{INT32_MIN, -1073742000, 0}));
    // Numbers of every size, sixteenths (many of them halves once in thousandths), and any bits at all, against the
    // library's rounding.
    for (int32_t draw = 0; draw < 300000; ++draw) {
        float value = 0;
        if (draw % 3 == 0) value = Random::Range(-1.2e6f, 1.2e6f);
        // One sixteenth is 62.5 thousandths, so every odd number of sixteenths gives a tie.
        if (draw % 3 == 1) value = static_cast<float>(Random::Range(-20000000, 20000000)) / 16;
        if (draw % 3 == 2) value = std::bit_cast<float>(static_cast<uint32_t>(Random::Range(INT32_MIN, INT32_MAX)));
        // In double the product with 1000 is exact, so the expected value is rounded only once.
        ASSERT_EQ(GridPoint::FromWorld(Vector3(value)).x, RoundToInt(static_cast<double>(value) * 1000)) << value;
    }
}

TEST_F(GridScanTest, GroundSlopeAndObstaclesDecideEachCell) {
    graph.erodeIterations = 0;
    Ground(0, 0, 20, 20, 2);
    // The rock stands on the ground and covers the cells 4 and 5 in x and z.
    const Ref<BoxCollider> rock = Ground(4, 4, 6, 6, 4, kObstacleLayer);
    const Ref<BoxCollider> trigger = Ground(14, 14, 16, 16, 4, kObstacleLayer);
    trigger->isTrigger = true;
    // A marked object under a cell names it.
    const Ref<BoxCollider> door = Ground(8, 8, 9, 9, 2.5f);
    door->Owner()->SetName("Door01");
    door->Owner()->AddComponent<NavigationObstacle>();
    graph.Scan();
    EXPECT_EQ(At(8, 8).groupName, "Door01");
    EXPECT_EQ(At(9, 8).groupName, "") << "plain ground names nothing";
    EXPECT_TRUE(At(0, 0).Walkable());
    // Positions are in thousandths: the first cell's centre at 0.5 is stored as 500.
    EXPECT_EQ(At(0, 0).position.x, 500);
    EXPECT_NEAR(At(0, 0).position.y, 2000, 5);
    EXPECT_FALSE(At(4, 5).Walkable());
    EXPECT_TRUE(At(14, 14).Walkable()) << "triggers are no obstacles";

    // Reversing swaps the result of the obstacle test, so the cells under the rock open and the
    // plain ground closes.
    graph.reverseWalkable = true;
    graph.Scan();
    EXPECT_TRUE(At(4, 5).Walkable());
    EXPECT_FALSE(At(0, 0).Walkable());

    // Without ground a cell is never walkable, unless that is allowed; then the obstacle test decides.
    GridGraph bare;
    bare.erodeIterations = 0;
    // Far from the colliders above, so no ground lies under these cells. The first cell's centre
    // is -100 - 1 + 0.5 = -100.5.
    bare.center = {-100, 0, -100};
    bare.unclampedSize = {2, 2};
    bare.Scan();
    EXPECT_FALSE(bare.nodes[0].Walkable());
    bare.collision->unwalkableWhenNoGround = false;
    bare.Scan();
    EXPECT_TRUE(bare.nodes[0].Walkable());
    EXPECT_EQ(bare.nodes[0].position, (GridPoint{-100500, 0, -100500}));
}

TEST_F(GridScanTest, ASteepGroundIsNotWalkable) {
    graph.erodeIterations = 0;
    // The steepest walkable slope lies between these two tilts.
    for (const auto& [tilt, walkable] : {std::pair{30.0f, false}, std::pair{20.0f, true}}) {
        SCOPED_TRACE(tilt);
        const Ref<SceneObject> object = SceneObject::Create("Slope");
        // The slope turns about the centre of cell (10, 10), so the height there is 0 at either
        // tilt, and it is stored even when the cell is too steep.
        object->GetTransform()->SetLocal({10.5f, 0, 10.5f}, FromEuler({90 + tilt, 0, 0}), Vector3(100));
        object->AddComponent<MeshCollider>()->mesh = Mesh::Quad();
        graph.Scan();
        EXPECT_EQ(At(10, 10).Walkable(), walkable);
        EXPECT_NEAR(At(10, 10).position.y, 0, 5);
        DestroyNow(object);
    }
}

TEST_F(GridScanTest, ConnectionsFollowTheClimbRule) {
    graph.erodeIterations = 0;
    graph.neighbours = NumNeighbours::Eight;
    Ground(0, 0, 10, 20);
    // A step of 3.4 is too high to climb, while the 3.3 tried further down is not.
    const Ref<BoxCollider> step = Ground(10, 0, 20, 20, 3.4f);
    graph.Scan();
    // Bit 0 stands for -z, 1 for +x, 2 for +z and 3 for -x, as the border cell and the neighbour
    // checks below bear out.
    EXPECT_EQ(At(5, 5).gridFlags, 0b1111) << "no diagonals, even with eight neighbours";
    EXPECT_FALSE(At(9, 5).HasConnectionInDirection(1));
    EXPECT_FALSE(At(10, 5).HasConnectionInDirection(3));
    EXPECT_EQ(At(0, 5).gridFlags, 0b0111) << "none across the border";
    EXPECT_EQ(At(9, 5).GetNeighbourAlongDirection(2), &At(9, 6));
    EXPECT_EQ(At(9, 5).GetNeighbourAlongDirection(1), nullptr);

    step->GetTransform()->SetLocalPosition({15, 3.3f - 0.5f, 10});
    graph.Scan();
    EXPECT_TRUE(At(9, 5).HasConnectionInDirection(1));

    // Erosion goes by the connections. With six neighbours the scan makes none, so four passes
    // change nothing.
    graph.neighbours = NumNeighbours::Six;
    graph.erodeIterations = 4;
    graph.Scan();
    EXPECT_EQ(WalkableCells().size(), 400u) << "no connections, so nothing erodes";
    EXPECT_EQ(At(5, 5).gridFlags, 0);
}

TEST_F(GridScanTest, ErosionStopsForTagsAndForAnUnscannedGrid) {
    Ground(0, 0, 20, 20);
    graph.erosionUseTags = true;
    graph.Scan();
    EXPECT_EQ(WalkableCells().size(), 400u);
    // The 400 nodes no longer match 19 * 20 cells, as if the grid were not scanned. The count at
    // the end shows that this call took nothing away.
    graph.width = 19;
    graph.ErodeWalkableArea();
    graph.width = 20;
    graph.erosionUseTags = false;
    graph.ErodeWalkableArea(0, 0, 20, 20);
    // Four passes leave 20 - 2 * 4 = 12 cells a side, and 12 * 12 = 144.
    EXPECT_EQ(WalkableCells().size(), 144u);
}

TEST_F(GridScanTest, ErosionLeavesWhatPassesOverTheWholeRegionLeave) {
    // Terraces of random heights, some steps too high to climb, with rocks on them.
    for (int32_t x = 0; x < 20; x += 4)
        for (int32_t z = 0; z < 20; z += 5) Ground(x, z, x + 4, z + 5, Random::Range(0, 3) * 2.0f);
    for (int32_t rock = 0; rock < 12; ++rock) {
        const float x = Random::Range(0.0f, 19.0f);
        const float z = Random::Range(0.0f, 19.0f);
        Ground(x, z, x + 1, z + 1, 5, kObstacleLayer);
    }
    graph.erodeIterations = 0;
    graph.Scan();
    const auto state = [&] {
        std::vector<std::pair<uint32_t, uint16_t>> flags;
        graph.GetNodes([&](GridNodeBase& node) { flags.emplace_back(node.flags, node.gridFlags); });
        return flags;
    };
    const auto scanned = state();
    // Erosion is judged by these two fields alone, so putting them back is enough to start each
    // case from the same scan without scanning again.
    const auto restore = [&] {
        for (size_t at = 0; at < scanned.size(); ++at)
            std::tie(graph.nodes[at].flags, graph.nodes[at].gridFlags) = scanned[at];
    };

    struct Case {
        IntRect region;
        int32_t passes;
        bool staleConnections;
    };
    // Regions include their upper bounds. One of them reaches past the grid on both sides of x, so
    // cutting is covered as well.
    const Case cases[] = {
        {{0, 0, 19, 19}, 4, false}, {{0, 0, 19, 19}, 9, false}, {{3, 2, 12, 17}, 3, false},
        {{-4, 5, 30, 9}, 2, false}, {{0, 0, 19, 19}, 4, true},  {{6, 6, 13, 13}, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        // Connections that no longer follow from the cells, as a brush can leave them.
        const auto prepare = [&] {
            restore();
            if (c.staleConnections)
                for (size_t at = 0; at < graph.nodes.size(); at += 7) graph.nodes[at].gridFlags ^= 0b0101;
        };
        prepare();
        for (int32_t pass = 0; pass < c.passes; ++pass) {
            const PooledList<GridNodeBase*> cells = graph.GetNodesInRegion(c.region);
            // The whole region is eroded before any connection is worked out again. In a single
            // loop, a cell removed early would already affect its neighbours and one pass could
            // take more than one ring.
            for (GridNodeBase* node : *cells) graph.ErodeNode(*node);
            for (GridNodeBase* node : *cells) graph.CalculateConnections(*node, false);
        }
        const auto wanted = state();
        prepare();
        graph.erodeIterations = c.passes;
        // ErodeWalkableArea leaves out its upper bounds while IntRect includes them, hence the +
        // 1.
        graph.ErodeWalkableArea(c.region.xmin, c.region.ymin, c.region.xmax + 1, c.region.ymax + 1);
        EXPECT_EQ(state(), wanted);
        // Guards against a comparison that passes only because nothing was eroded.
        EXPECT_NE(wanted, scanned);
        // A scan works out its own connections and erodes the whole grid, so only the cases with
        // intact connections and the full region can match it.
        if (c.staleConnections || c.region.xmin != 0 || c.region.xmax != 19) continue;
        graph.Scan();
        EXPECT_EQ(state(), wanted) << "eroded by the scan";
    }
}

TEST_F(GridScanTest, ARegionIsCutToTheGrid) {
    GridGraph big;
    big.unclampedSize = {400, 400};
    big.collision->heightCheck = false;
    big.erodeIterations = 0;
    std::vector<GridNodeBase*> buffer(6);
    EXPECT_EQ(big.GetNodesInRegion(IntRect{0, 0, 3, 3}, buffer), 0) << "nothing before a scan";
    big.Scan();
    // The region is cut to x 0 to 2 and z 0 to 1, which is 3 * 2 = 6 cells. The second row begins
    // at index 400, the grid's width.
    ASSERT_EQ(big.GetNodesInRegion(IntRect{-5, -5, 2, 1}, buffer), 6);
    std::vector<int32_t> indices;
    for (const GridNodeBase* node : buffer) indices.push_back(node->NodeInGridIndex());
    EXPECT_THAT(indices, ElementsAre(0, 1, 2, 400, 401, 402));
    std::vector<GridNodeBase*> small(5);
    // The inner handler checks the message and throws again, because the outer check still has to
    // see the exception.
    EXPECT_THROW(
        {
            try {
                big.GetNodesInRegion(IntRect{-5, -5, 2, 1}, small);
            } catch (const ArgumentError& error) {
                EXPECT_STREQ(error.what(), "Buffer is too small");
                throw;
            }
        },
        ArgumentError);
    EXPECT_EQ(big.GetNodesInRegion(IntRect{400, 0, 410, 3})->size(), 0u);
    int32_t visited = 0;
    // A visitor that returns false ends the walk: the tenth call gives 10 < 10.
    big.GetNodes([&](GridNodeBase&) { return ++visited < 10; });
    EXPECT_EQ(visited, 10);
}

TEST_F(GridScanTest, TheBrushPaintsASquareAroundThePosition) {
    graph.erodeIterations = 0;
    graph.collision->heightCheck = false;
    graph.Scan();
    struct Case {
        int32_t radius;
        int32_t xmin, zmin, xmax, zmax;
    };
    // The radius is the number of cells along a side. An even one reaches further toward the lower
    // side: 4 around cell 5 covers 3 to 6.
    for (const Case& c : {Case{3, 4, 4, 6, 6}, Case{4, 3, 3, 6, 6}}) {
        SCOPED_TRACE(c.radius);
        graph.ProcessWalkable(false, c.radius, {5.5f, 0, 5.5f});
        for (int32_t z = 0; z < graph.depth; ++z)
            for (int32_t x = 0; x < graph.width; ++x)
                EXPECT_EQ(At(x, z).Walkable(), !(x >= c.xmin && x <= c.xmax && z >= c.zmin && z <= c.zmax))
                    << x << ", " << z;
        // Opens the same square again, so the next radius starts from a fully walkable grid.
        graph.ProcessScanArea(true, c.radius, {5.5f, 0, 5.5f});
        EXPECT_EQ(WalkableCells().size(), 400u);
    }
    // Below a radius of 1 the square is the one cell, but the brush's buffer has no room for it.
    EXPECT_THROW(graph.ProcessWalkable(false, 0, {5.5f, 0, 5.5f}), ArgumentError);
    EXPECT_TRUE(At(5, 5).Walkable());
    graph.ProcessWalkable(false, 1, {5.5f, 0, 5.5f});
    // Only the blocked cell loses its bits. A bit set in a neighbour therefore does not prove that
    // the cell it points to is walkable.
    EXPECT_EQ(At(5, 5).gridFlags, 0);
    EXPECT_TRUE(At(4, 5).HasConnectionInDirection(1)) << "neighbours keep their bits toward it";
    graph.ProcessScanArea(true, 0, {5.5f, 0, 5.5f});
    EXPECT_TRUE(At(5, 5).Walkable());
}

TEST_F(GridScanTest, WorkingListsGoBackToTheirPools) {
    graph.collision->heightCheck = false;
    graph.Scan();
    EXPECT_EQ(PooledList<uint8_t>::FreeCount(), 1u) << "the cells that the scan's erosion worked on";
    EXPECT_EQ(PooledList<int32_t>::FreeCount(), 1u) << "the cells that it began with";
    graph.ErodeWalkableArea();
    ASSERT_EQ(PooledList<GridNodeBase*>::FreeCount(), 1u) << "the eroded region's list";
    graph.ProcessWalkable(false, 3, {5.5f, 0, 5.5f});
    graph.BuildMeshObj();
    // A list that was not returned would lower this count, and a second one borrowed at the same
    // time would raise it.
    EXPECT_EQ(PooledList<GridNodeBase*>::FreeCount(), 1u) << "the brush and the baking lent the same list";
    EXPECT_EQ(PooledList<Vector3>::FreeCount(), 1u);
    EXPECT_EQ(PooledList<uint32_t>::FreeCount(), 1u);
}

TEST_F(GridScanTest, PaintingConnectsAcrossAnyStep) {
    graph.erodeIterations = 0;
    Ground(0, 0, 5, 20);
    Ground(5, 0, 20, 20, 10);
    graph.Scan();
    EXPECT_FALSE(At(5, 5).HasConnectionInDirection(3));
    // The ground rises by 10 at x 5, far beyond what a scan connects. Painting goes by walkability
    // alone and sets the bits on both sides.
    graph.ProcessWalkable(true, 1, {5.5f, 0, 5.5f});
    EXPECT_EQ(At(5, 5).gridFlags, 0b1111);
    EXPECT_TRUE(At(4, 5).HasConnectionInDirection(1));
}

TEST_F(GridScanTest, BakingMakesAnObjectForEveryChunk) {
    GridGraph big;
    big.unclampedSize = {400, 400};
    big.center = {200, 0, 200};
    big.collision->heightCheck = false;
    big.erodeIterations = 0;
    big.Scan();
    // Only the first cell stays open, so the chunks other than its own have nothing to show.
    for (int32_t index = 1; index < 400 * 400; ++index) big.nodes[index].SetWalkable(false);
    big.BuildMeshObj();
    ASSERT_TRUE(big.bakeRoot);
    EXPECT_EQ(big.bakeRoot->Name(), "AllBacked");
    EXPECT_TRUE(big.buildMeshObj);
    const auto baked = big.bakeRoot->Children();
    // 400 cells make 12 full chunks of 32 and one of 16, so 13 a side and 13 * 13 = 169 in all.
    // Empty chunks get an object too.
    ASSERT_EQ(baked.Count(), 169);
    int32_t vertices = 0;
    for (const auto& child : baked) {
        EXPECT_EQ(child->Name(), "BakedData");
        vertices += child->GetComponent<MeshRenderer>()->mesh->VertexCount();
    }
    // Two triangles for the one open cell.
    EXPECT_EQ(vertices, 6);
    // A new scan makes the baked meshes out of date, so the flag is taken back.
    big.Scan();
    EXPECT_FALSE(big.buildMeshObj);
}

TEST_F(GridScanTest, ABakedCellLiesOnTheMeanHeightOfItsCorners) {
    graph.erodeIterations = 0;
    graph.unclampedSize = {2, 1};
    graph.center = {1, 0, 0.5f};
    Ground(0, 0, 1, 1);
    Ground(1, 0, 2, 1, 2);
    graph.Scan();
    std::vector<GridNodeBase*> chunk{&graph.nodes[0], &graph.nodes[1]};
    const std::vector<Vector3> vertices = *graph.SurfaceVertices(chunk, 2, {3, 2, 1, 0});
    ASSERT_EQ(vertices.size(), 12u);
    // The cell at x 0: corners toward -x stay on its own ground, those toward +x meet its neighbour's.
    EXPECT_THAT(vertices[0], IsNear(Vector3(0, 0, 1), 0.01));
    // The corner at x 1 touches both cells, whose heights are 0 and 2, so it lies at their mean of
    // 1.
    EXPECT_THAT(vertices[1], IsNear(Vector3(1, 1, 1), 0.01));
    EXPECT_THAT(vertices[2], IsNear(Vector3(1, 1, 0), 0.01));
    EXPECT_THAT(vertices[3], IsNear(Vector3(0, 0, 0), 0.01));
    // The second triangle repeats the first and third corners, since the six vertices are listed
    // without indices.
    EXPECT_EQ(vertices[4], vertices[0]);
    EXPECT_EQ(vertices[5], vertices[2]);
}

}  // namespace
