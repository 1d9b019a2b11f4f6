/*
 * Runs the grid program as a separate process on the packed content and checks the obstacle file
 * it leaves, along with the configuration beside it. The cell count in the header must agree with
 * the sides and with the number of bytes that follow, and the map must be partly open and partly
 * blocked.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "base/Files.h"
#include "support/base/TemporaryFolder.h"

namespace {

// Joins four bytes, lowest first. The caller has to make sure that at + 3 lies within the bytes.
int32_t Le32(const Bytes& bytes, size_t at) {
    return static_cast<int32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24);
}

// The program and the packed content lie in the build folder, where the tests run.
TEST(GridProgramTest, WritesTheVillagesObstacleFile) {
    const TemporaryFolder folder;
    const std::string output = (folder.Path() / "village" / "obstacle.dat").string();
    std::filesystem::create_directories(folder.Path() / "village");
    ASSERT_EQ(std::system(("./wayfarer-grid village --content content --output " + output).c_str()), 0);

    const Bytes obstacle = Files::Read(output);
    ASSERT_GE(obstacle.size(), 12u);
    const int32_t width = Le32(obstacle, 4), depth = Le32(obstacle, 8);
    EXPECT_GT(width, 10);
    EXPECT_GT(depth, 10);
    EXPECT_EQ(Le32(obstacle, 0), width * depth);
    ASSERT_EQ(obstacle.size(), 12u + width * depth);
    const auto open = std::count(obstacle.begin() + 12, obstacle.end(), 0);
    EXPECT_GT(open, width * depth / 4) << "the village's ground is mostly open";
    EXPECT_LT(open, width * depth) << "and bounded by its border";
    for (auto code = obstacle.begin() + 12; code != obstacle.end(); ++code)
        EXPECT_THAT(*code, testing::AnyOf(0, 17, 33, 49, 65, 81));
    EXPECT_TRUE(Files::ReadText(folder.Path() / "village" / "config.ini").starts_with("[MAIN]\r\nrect="));

    // A map that the content does not have must end in a failing exit status.
    EXPECT_NE(std::system(("./wayfarer-grid nowhere --content content --output " + output + " 2>/dev/null").c_str()),
              0);
}

}  // namespace
