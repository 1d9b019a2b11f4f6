/*
 * Checks the files that a grid writes and reads, mostly byte for byte, on grids whose cells are
 * all open because both physics tests are switched off. Cells are then blocked or named by hand to
 * give known contents. The obstacle, configuration, border and door contents can be built in
 * memory, so the files on disk are compared with those. The temporary format is also read back,
 * with group names or without, and a damaged file must leave the graph as it was.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/Errors.h"
#include "base/Files.h"
#include "base/Format.h"
#include "support/base/TemporaryFolder.h"
#include "tools/grid/GridGraph.h"

using testing::ElementsAre;

namespace {

/// A grid scanned with no physics at all: every cell walkable and flat, none eroded.
std::unique_ptr<GridGraph> OpenGrid(Vector3 center, Vector2 size) {
    auto graph = std::make_unique<GridGraph>();
    graph->center = center;
    graph->unclampedSize = size;
    graph->collision->heightCheck = false;
    graph->collision->collisionCheck = false;
    graph->erodeIterations = 0;
    graph->Scan();
    return graph;
}

// The node list runs row by row, so a cell's index is z * width + x. The obstacle file runs the
// other way, by column.
void Block(GridGraph& graph, int32_t x, int32_t z) { graph.nodes.at(z * graph.width + x).SetWalkable(false); }

TEST(GridFilesTest, TheObstacleFileListsEachCellByColumn) {
    const auto graph = OpenGrid({1.5f, 0, 1}, {3, 2});
    // Three little-endian 32-bit numbers come first, for 6 cells, 3 wide and 2 deep. One byte for
    // each cell follows, which makes 12 + 6 = 18.
    EXPECT_EQ(graph->ObstacleBytes(), (Bytes{6, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    Block(*graph, 2, 0);
    // Open only toward -x and +z, with the grid's border on its other sides.
    EXPECT_EQ(graph->ObstacleBytes()[12 + 2 * 2 + 0], 81) << "x outer, z inner";
}

TEST(GridFilesTest, ABlockedCellIsCodedByItsNeighbours) {
    // 5 x 5, with the centre's ring of neighbours blocked or open as each case says.
    struct Case {
        std::vector<std::pair<int32_t, int32_t>> blocked;
        int32_t x, z;
        uint8_t code;
    };
    // The grid's border counts like blocked neighbours: the corner (0, 0) gets 65, the same as a
    // middle cell blocked toward -x and -z. A blocked cell standing alone and one wholly
    // surrounded both get 17.
    const Case cases[] = {
        {{{0, 0}}, 0, 0, 65},
        {{{2, 2}}, 2, 2, 17},
        {{{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}}, 2, 2, 17},
        // Blocked toward -x and +z: the cells at (1, 3), (2, 3) and (1, 2) with bits 7, 0 and 1.
        {{{2, 2}, {1, 2}, {1, 3}, {2, 3}}, 2, 2, 33},
        {{{2, 2}, {2, 3}, {3, 3}, {3, 2}}, 2, 2, 49},
        {{{2, 2}, {2, 1}, {1, 1}, {1, 2}}, 2, 2, 65},
        {{{2, 2}, {3, 2}, {3, 1}, {2, 1}}, 2, 2, 81},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const auto graph = OpenGrid({2.5f, 0, 2.5f}, {5, 5});
        for (const auto& [x, z] : c.blocked) Block(*graph, x, z);
        EXPECT_EQ(graph->ObstacleCode(c.x, c.z), c.code);
        EXPECT_EQ(graph->ObstacleBytes()[12 + c.x * 5 + c.z], c.code) << "the file";
    }
}

TEST(GridFilesTest, TheConfigurationRoundsTheUpperBounds) {
    struct Case {
        Vector3 center;
        Vector2 size;
        const char* rect;
    };
    // The lower bounds are the centre minus half the size, such as 300 - 300 = 0. The upper ones
    // go up to a step: 300 + 300 = 600 gives 1023, and 100 + 100 = 200 gives 511.
    const Case cases[] = {
        {{256, 0, 256}, {512, 512}, "0,0,511,511"},
        {{64, 0, 64}, {128, 128}, "0,0,127,127"},
        {{300, 0, 100}, {600, 200}, "0,0,1023,511"},
        {{-10, 0, -20}, {10, 10}, "-15,-25,127,127"},
    };
    for (const Case& c : cases) {
        GridGraph graph;
        graph.center = c.center;
        graph.unclampedSize = c.size;
        EXPECT_EQ(graph.ObstacleConfigText(), Format("[MAIN]\r\nrect={0}\r\ncellX=128\r\ncellY=128\r\n", c.rect));
    }
    // 128 still belongs to the first step and 129 goes straight to 511. Zero and negative values
    // take the lowest step.
    for (const auto& [v, bucket] : {std::pair{128, 127}, {129, 511}, {512, 511}, {513, 1023}, {0, 127}, {-4, 127}})
        EXPECT_EQ(GridGraph::GetValue(v), bucket) << v;
}

TEST(GridFilesTest, BorderAndDoorListTheWalkableCells) {
    // The lower corner is at x 105.5 - 5 = 100.5, written as 100, and at z 50 - 5 = 45. The lines
    // go through z before x moves on.
    const auto shifted = OpenGrid({105.5f, 0, 50}, {10, 10});
    EXPECT_TRUE(shifted->BorderText().starts_with("100\t45\r\n100\t46\r\n"));
    for (int32_t index = 0; index < 100; ++index) shifted->nodes[index].SetWalkable(false);
    EXPECT_EQ(shifted->BorderText(), "");

    const auto doors = OpenGrid({5, 0, 5}, {10, 10});
    // Index 4 * 10 + 3 is the cell (3, 4), and the line gives x before z. Door02 is blocked below,
    // so it must not be listed.
    doors->nodes[4 * 10 + 3].groupName = "Door01";
    doors->nodes[4 * 10 + 5].groupName = "Door02";
    Block(*doors, 5, 4);
    EXPECT_EQ(doors->DoorText(), "Door01\t3\t4\r\n");
}

TEST(GridFilesTest, TheExportsWriteTheirFilesAndNeedAScan) {
    const TemporaryFolder folder;
    const std::string map = (folder.Path() / "village").string();
    const auto graph = OpenGrid({1.5f, 0, 1}, {3, 2});
    // The final slash matters: without it, village counts as a name and no folder is made for it.
    EXPECT_THROW(graph->ExportServerFormat(map), FileError) << "only the folder above the name is made";
    graph->ExportServerFormat(map + "/");
    EXPECT_EQ(Files::Read(map + "/obstacle.dat").size(), 18u);
    EXPECT_EQ(Files::ReadText(map + "/config.ini"), graph->ObstacleConfigText());
    graph->ExportServerBorderFormat(map + "/");
    EXPECT_EQ(Files::ReadText(map + "/Border.txt"), graph->BorderText());
    graph->ExportHeightFormat(map + "/height/map.dat");
    EXPECT_EQ(Files::Read(map + "/height/map.dat").size(), 0u);

    // A graph with no scan leaves what is there as it was.
    GridGraph unscanned;
    // The missing scan has to be noticed before the file is opened, or the obstacle file written
    // above would be emptied.
    EXPECT_THROW(unscanned.ExportObstacle(map + "/obstacle.dat"), StateError);
    EXPECT_THROW(unscanned.ExportTempFile(map + "/temp.grid"), StateError);
    EXPECT_EQ(Files::Read(map + "/obstacle.dat").size(), 18u);
    EXPECT_FALSE(Files::Exists(map + "/temp.grid"));
}

TEST(GridFilesTest, ATemporaryFileRoundTrips) {
    const auto graph = OpenGrid({7, 0, 3}, {6, 4});
    // This comes after the scan, so the graph's stored transform lacks the rotation. The restored
    // transform is therefore compared with a freshly calculated one.
    graph->rotation = {0, 30, 0};
    Block(*graph, 1, 2);
    graph->nodes[5].gridFlags |= GridNodeBase::GridFlagsEdgeNodeMask;
    graph->nodes[7].position = {-1, 123456, 7};
    graph->nodes[8].groupName = "Door01";
    // These bits lie above the cell's index. They must survive the round trip, and the import's
    // check of the index must not trip over them.
    graph->nodes[8].nodeInGridIndex |= 0x7F000000;

    const Bytes plain = graph->TempFileBytes(false);
    // The header takes 44 bytes and each of the 24 nodes 22: 4 for flags, 12 for the position, 4
    // for the index and 2 for the grid flags. That makes 572.
    EXPECT_EQ(plain.size(), 44u + 24 * 22);
    const TemporaryFolder folder;
    const std::string path = (folder.Path() / "kept" / "village.grid").string();
    graph->ExportTempDoorFile(path);

    for (const bool withNames : {false, true}) {
        SCOPED_TRACE(withNames);
        GridGraph restored;
        restored.graphIndex = 3;
        if (withNames)
            restored.ImportTempDoorFile(Files::Read(path), false);
        else
            restored.ImportTempFile(plain, false);
        EXPECT_EQ(restored.width, 6);
        EXPECT_EQ(restored.depth, 4);
        EXPECT_EQ(restored.rotation, graph->rotation);
        EXPECT_EQ(restored.center, graph->center);
        EXPECT_EQ(restored.transform.matrix, graph->CalculateTransform().matrix);
        ASSERT_EQ(restored.nodes.size(), graph->nodes.size());
        for (size_t index = 0; index < graph->nodes.size(); ++index) {
            const GridNode& was = graph->nodes[index];
            const GridNode& now = restored.nodes[index];
            EXPECT_EQ(now.flags, was.flags);
            EXPECT_EQ(now.position, was.position);
            EXPECT_EQ(now.nodeInGridIndex, was.nodeInGridIndex);
            EXPECT_EQ(now.gridFlags, was.gridFlags);
            EXPECT_EQ(now.groupName, withNames ? was.groupName : "");
        }
        // Importing also registers the graph under its graphIndex, replacing the graph that the
        // previous round registered there.
        EXPECT_EQ(GridNode::GetGridGraph(3), &restored);
    }

    GridGraph rebuilt;
    rebuilt.graphIndex = 2;
    // With true the stored node data is not taken over: the cells were walkable when saved, yet
    // they come back blocked, numbered in order and carrying the new graph's index.
    rebuilt.ImportTempFile(plain, true);
    ASSERT_EQ(rebuilt.nodes.size(), 24u);
    for (size_t index = 0; index < 24; ++index) {
        EXPECT_FALSE(rebuilt.nodes[index].Walkable());
        EXPECT_EQ(rebuilt.nodes[index].GraphIndex(), 2u);
        EXPECT_EQ(rebuilt.nodes[index].NodeInGridIndex(), static_cast<int32_t>(index));
    }
}

TEST(GridFilesTest, ABadTemporaryFileChangesNothing) {
    const auto graph = OpenGrid({7, 0, 3}, {6, 4});
    const Bytes good = graph->TempFileBytes(false);
    const auto withCount = [&](int32_t count) {
        Bytes bytes = good;
        // The node count sits at byte 40, low byte first. A count of 25 asks for 22 bytes more
        // than the file has, and 0x7FFFFFFF * 22 does not fit in 32 bits.
        for (int32_t i = 0; i < 4; ++i) bytes[40 + i] = static_cast<uint8_t>(count >> (8 * i));
        return bytes;
    };
    Bytes wrongIndex = good;
    // Node 3 now claims the index 9, but an index has to match the node's place in the file.
    wrongIndex[44 + 3 * 22 + 16] = 9;
    Bytes noSize = good;
    noSize[28] = noSize[29] = noSize[30] = noSize[31] = 0;
    const Bytes cases[] = {
        Bytes(good.begin(), good.begin() + 20),
        Bytes(good.begin(), good.end() - 1),
        withCount(25),
        withCount(-1),
        withCount(0x7FFFFFFF),
        wrongIndex,
        noSize,
    };
    for (const Bytes& bytes : cases) {
        GridGraph target;
        target.center = {1, 2, 3};
        target.Scan();
        // The checks have to finish before anything is written to the graph, which the unchanged
        // centre and node count show.
        const size_t before = target.nodes.size();
        EXPECT_THROW(target.ImportTempFile(bytes, false), FormatError);
        EXPECT_THROW(target.ImportTempDoorFile(bytes, false), FormatError);
        EXPECT_EQ(target.center, Vector3(1, 2, 3));
        EXPECT_EQ(target.nodes.size(), before);
    }
}

}  // namespace
