/*
 * Checks what the grid markers draw by reading back the lines, meshes and cubes that their gizmos
 * recorded in the last drawing. An unscanned graph gives an outline with faint lines, and a
 * scanned one gives a mesh for each chunk and a cube for a blocked cell. Meshes are kept from one
 * drawing to the next until nodes under them change, so the last test alters nodes between calls
 * of DrawGridMarkers and compares.
 */
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "support/engine/SceneTest.h"
#include "tools/grid/GridDrawing.h"
#include "tools/grid/GridGraph.h"

namespace {

using GridDrawingTest = SceneTest;

TEST_F(GridDrawingTest, AnUnscannedGridIsABoxOfFaintLines) {
    const Ref<GridMap> map = SceneObject::Create("Map")->AddComponent<GridMap>();
    map->graph->unclampedSize = {4, 3};
    DrawGridMarkers();
    const auto& lines = map->gizmos.LastLines();
    // Four edges of the box come first, then 3 + 4 faint lines for a grid of 4 by 3. The first
    // faint line lies on the box's own edge, at z = -3 / 2.
    ASSERT_EQ(lines.size(), 4u + 3 + 4);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(lines[i].color, Color::White());
    for (size_t i = 4; i < lines.size(); ++i) EXPECT_EQ(lines[i].color, (Color{1, 1, 1, 0.2f}));
    EXPECT_EQ(lines[4].from, Vector3(-2, 0, -1.5f));
    EXPECT_EQ(lines[4].to, Vector3(2, 0, -1.5f));
}

TEST_F(GridDrawingTest, AMarkerTakesItsGridFromTheScene) {
    NoAssets assets;
    const Ref<SceneObject> level = LoadTemplate(R"({"GridDoor": {"graph": {
        "center": [64, 0, 32], "unclampedSize": [128, 64], "erodeIterations": 2, "reverseWalkable": true,
        "collision": {"type": "Ray", "mask": 2, "fromHeight": 40}}}})",
                                                "levels/Sample.json", assets);
    const Ref<GridDoor> door = Instantiate(level->GetComponent<GridDoor>());
    const GridGraph& graph = *door->graph;
    EXPECT_EQ(graph.center, Vector3(64, 0, 32));
    EXPECT_EQ(graph.unclampedSize, Vector2(128, 64));
    EXPECT_EQ(graph.erodeIterations, 2);
    EXPECT_TRUE(graph.reverseWalkable);
    EXPECT_EQ(graph.collision->type, ColliderType::Ray);
    EXPECT_EQ(graph.collision->mask, 2);
    EXPECT_EQ(graph.collision->fromHeight, 40);
    EXPECT_EQ(graph.nodeSize, 1) << "what the scene leaves out keeps its default";
    EXPECT_EQ(graph.collision->heightMask, -1);
    DestroyNow(level);
}

TEST_F(GridDrawingTest, OnlyTheFirstMarkerOfAClassDraws) {
    const Ref<GridArea> first = SceneObject::Create("First")->AddComponent<GridArea>();
    const Ref<GridArea> second = SceneObject::Create("Second")->AddComponent<GridArea>();
    const Ref<GridDoor> door = SceneObject::Create("Door")->AddComponent<GridDoor>();
    DrawGridMarkers();
    EXPECT_FALSE(first->gizmos.LastLines().empty());
    EXPECT_TRUE(second->gizmos.LastLines().empty());
    EXPECT_FALSE(door->gizmos.LastLines().empty()) << "each class has its own";
    // With the first marker gone, the second becomes the first of its class and takes over the
    // drawing.
    DestroyNow(first->Owner());
    DrawGridMarkers();
    EXPECT_FALSE(second->gizmos.LastLines().empty());
}

TEST_F(GridDrawingTest, AChunkIsRebuiltOnlyWhenItsNodesChange) {
    const Ref<GridMap> map = SceneObject::Create("Map")->AddComponent<GridMap>();
    GridGraph& graph = *map->graph;
    graph.unclampedSize = {40, 8};
    graph.collision->heightCheck = false;
    graph.erodeIterations = 0;
    graph.Scan();
    DrawGridMarkers();
    ASSERT_EQ(map->gizmos.LastMeshes().size(), 2u) << "a chunk of 32 x 8 cells and one of 8 x 8";
    // The chunk at the lower x comes second in the list. Its 256 cells of two triangles each give
    // 1536 vertices.
    const GizmoMesh* left = map->gizmos.LastMeshes()[1];
    EXPECT_EQ(left->vertices.size(), 32u * 8 * 6);
    // Each cell draws its edge toward +z and +x once, and its outer edges in black.
    const auto black = std::count_if(left->lines.begin(), left->lines.end(),
                                     [](const GizmoLine& line) { return line.color == Color::Black(); });
    // The edges at both ends of z are 32 cells long and the one at the low end of x is 8. The high
    // end of x borders the next chunk, so nothing is black there.
    EXPECT_EQ(black, 32 + 8 + 32);
    EXPECT_TRUE(map->gizmos.LastCubes().empty());

    DrawGridMarkers();
    EXPECT_EQ(map->gizmos.LastMeshes()[1], left) << "replayed from the cache";
    // The grid begins at x -20 and z -4, so this point is the centre of cell (9, 3), inside the
    // larger chunk.
    graph.ProcessWalkable(false, 1, {-10.5f, 0, -0.5f});
    DrawGridMarkers();
    // The rebuilt mesh takes the place of the old one; a third would mean that stale meshes pile
    // up.
    EXPECT_EQ(map->gizmos.CachedMeshes(), 2u);
    EXPECT_EQ(map->gizmos.LastMeshes()[1]->vertices.size(), (32u * 8 - 1) * 6);
    EXPECT_EQ(map->gizmos.LastCubes().size(), 1u);

    map->isScanning = true;
    // The cell is walkable again, so a fresh drawing would have no cube.
    graph.ProcessWalkable(true, 1, {-10.5f, 0, -0.5f});
    DrawGridMarkers();
    EXPECT_EQ(map->gizmos.LastCubes().size(), 1u) << "the last drawing is replayed while a scan is shown";
}

}  // namespace
