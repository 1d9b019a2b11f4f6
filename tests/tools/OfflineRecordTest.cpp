#include "tools/OfflineRecord.h"

#include "base/Files.h"
#include "engine/render/renderers/LineRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "support/base/TemporaryFolder.h"
#include "support/engine/SceneTest.h"
#include "tools/PathDisplay.h"

namespace {

using testing::ElementsAre;
namespace fs = std::filesystem;

class Recorder : public SceneTest {
protected:
    void SetUp() override {
        fs::current_path(folder.Path());
        recorder = SceneObject::Create("OfflineRecord")->AddComponent<OfflineRecord>();
    }
    void TearDown() override {
        fs::current_path(home);
        SceneTest::TearDown();
    }

    /// The points of the current route on a map, as text.
    std::string Points(int32_t mapId) const {
        const std::optional<OfflineRecord::MapPath> part = recorder->GetMapPath(mapId);
        return part ? OfflineRecord::RouteLine("", {0, {*part}}) : "none";
    }

    fs::path home = fs::current_path();
    TemporaryFolder folder;
    Ref<OfflineRecord> recorder;
};

TEST(RouteFile, LineHoldsEveryMapWithItsFlooredPoints) {
    const OfflineRecord::GamePath route{7, {{3, {{12.7f, 9, -4.2f}, {0, 0, 1}}}, {5, {{-0.5f, 0, 2.9f}}}}};
    EXPECT_EQ(OfflineRecord::RouteLine("<a>", route), "<a>\t7\t3\t12,-5;0,1;\t5\t-1,2;\t");
    EXPECT_EQ(OfflineRecord::RouteLine("b", {}), "b\t0\t");
}

TEST(RouteFile, NameFromLinkStaysInItsFolder) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"<Go>to", "Goto.txt"}, {"../up", ".._up.txt"}, {"a\\b/c", "a_b_c.txt"}, {"/root", "_root.txt"}};
    for (const auto& [link, file] : cases) EXPECT_EQ(OfflineRecord::RouteFileName(link), file) << link;
}

TEST_F(Recorder, RecordsOnlyWhileOnAndLinked) {
    recorder->FootPrintWayPoint(1, {1, 0, 1});
    recorder->StartRecord();
    recorder->FootPrintWayPoint(1, {1, 0, 1});
    EXPECT_TRUE(recorder->mMapPath.IsEmpty());

    recorder->FootPrintLink("route");
    recorder->FootPrintWayPoint(1, {1, 0, 1});
    recorder->FootPrintLink("route");
    recorder->FootPrintWayPoint(1, {2, 0, 2});
    EXPECT_EQ(Points(1), "\t0\t1\t1,1;2,2;\t");

    recorder->FootPrintLink("other");
    recorder->FootPrintLink("route");
    EXPECT_EQ(Points(1), "none");
}

TEST_F(Recorder, SamplesEachSteeringCornerOnceAfterAFirstPoint) {
    recorder->StartRecord();
    recorder->FootPrintLink("route");
    recorder->FootPrintCallBackType(4, 9);
    const OfflineRecord::Walker walking{true, 10, 1, {5, 0, 5}};
    recorder->Sample(4, walking);
    EXPECT_EQ(Points(4), "\t0\t4\t\t");

    recorder->FootPrintWayPoint(4, {1, 0, 1});
    recorder->Sample(4, walking);
    recorder->Sample(4, walking);
    recorder->Sample(4, {true, 1, 1, {6, 0, 6}});
    recorder->Sample(4, {false, 10, 1, {7, 0, 7}});
    recorder->isSuspend(true);
    recorder->Sample(4, {true, 10, 1, {8, 0, 8}});
    EXPECT_EQ(Points(4), "\t0\t4\t1,1;5,5;\t");
    EXPECT_EQ(recorder->mMapPath["route"].callBackType, 9);
}

TEST_F(Recorder, StopExportsMergesAndLists) {
    recorder->isStart(true);
    recorder->FootPrintLink("<one>");
    recorder->FootPrintWayPoint(2, {1.5f, 0, -1.5f});
    recorder->FootPrintLink("two");
    recorder->FootPrintWayPoint(3, {4, 0, 4});
    recorder->isStart(false);
    EXPECT_TRUE(recorder->mMapPath.IsEmpty());
    EXPECT_EQ(Files::ReadText("Assets/ExportWayPoint/one.txt"), "<one>\t0\t2\t1,-2;\t");

    OfflineRecord::ExportAllWayPoints("Assets/ExportWayPoint/", "Assets/ExportWayPoint/OutPut");
    List<std::string> links = OfflineRecord::GetHadFiles();
    links.Sort();
    EXPECT_THAT(links, ElementsAre("<one>", "two"));

    // Merged twice into the input folder itself: the merged file is not taken as one of its inputs.
    OfflineRecord::ExportAllWayPoints("Assets/ExportWayPoint/", "Assets/ExportWayPoint");
    OfflineRecord::ExportAllWayPoints("Assets/ExportWayPoint/", "Assets/ExportWayPoint");
    const std::string merged = Files::ReadText("Assets/ExportWayPoint/waypoint.txt");
    const std::string one = "<one>\t0\t2\t1,-2;\t\r\n", two = "two\t0\t3\t4,4;\t\r\n";
    EXPECT_TRUE(merged == one + two || merged == two + one) << merged;
}

TEST_F(Recorder, MissingOutputFolderListsNothing) {
    EXPECT_TRUE(OfflineRecord::GetHadFiles().IsEmpty());
    EXPECT_THAT(log.Take(), ElementsAre(testing::HasSubstr("未找到Assets/ExportWayPoint/OutPut/")));
}

TEST(RouteFile, MergedLineReadsMapsAndPoints) {
    const OfflineRecord::MergedRoute route = OfflineRecord::ReadRouteLine("a\t0\t3\t1,2;x;4,-5;\t7\t6,6;\t");
    EXPECT_THAT(route.mapIds, ElementsAre(3, 7));
    EXPECT_THAT(route.points, ElementsAre(Vector3(1, 0, 2), Vector3(4, 0, -5), Vector3(6, 0, 6)));
    // The last piece of a cell and a trailing map without a points cell are not read.
    EXPECT_TRUE(OfflineRecord::ReadRouteLine("a\t0\t3\t1,2\t9").points.IsEmpty());
    EXPECT_THAT(OfflineRecord::ReadRouteLine("a\t0\t3\t1,2;\t9").mapIds, ElementsAre(3));
}

TEST_F(Recorder, VerifiesAMergedRouteOffTheCurrentMap) {
    Files::WriteText("Assets/ExportWayPoint/OutPut/waypoint.txt", "a\t0\t3\t1,2;\t\r\nb\t0\t4\t5,5;\t\r\n");
    recorder->Verification("b");
    EXPECT_THAT(recorder->vectpos, ElementsAre(Vector3(5, 0, 5)));
    EXPECT_THAT(log.Take(), ElementsAre(testing::HasSubstr("未找到地图ID:0")));
    recorder->Verification("missing");
    EXPECT_TRUE(recorder->vectpos.IsEmpty());
}

TEST_F(Recorder, MarksTheRecordedRouteWithAStartOnEveryMap) {
    recorder->StartRecord();
    recorder->FootPrintLink("route");
    recorder->FootPrintWayPoint(0, {1, 0, 1});
    recorder->FootPrintWayPoint(0, {2, 0, 2});
    recorder->FootPrintWayPoint(3, {9, 0, 9});
    recorder->Verification();
    EXPECT_THAT(log.Take(), ElementsAre(testing::HasSubstr("当前地图ID: 0"))) << "the point on another map";
    ASSERT_EQ(recorder->gos.Count(), 3);
    List<std::string> names;
    for (const Ref<SceneObject>& marker : recorder->gos) names.Add(marker->Name());
    EXPECT_THAT(names, ElementsAre("WayPointStart", "WayPoint", "WayPointStart"));
    EXPECT_EQ(recorder->gos[0]->GetTransform()->LocalScale(), recorder->gos[1]->GetTransform()->LocalScale() * 2.0f);
    EXPECT_THAT(recorder->vectpos, ElementsAre(Vector3(1, 0, 1), Vector3(2, 0, 2), Vector3(9, 0, 9)));

    RunFrames(1);
    const Ref<PathDisplay> path = recorder->gos[0]->GetComponent<PathDisplay>();
    EXPECT_EQ(path->nodeCount, 3);
    EXPECT_TRUE(path->visible);
    ASSERT_TRUE(path->Line());
    EXPECT_EQ(path->Line()->points.Count(), 3);
    EXPECT_EQ(path->Line()->startColor, (Color{1, 0, 0, 1}));
    EXPECT_FALSE(recorder->gos[2]->GetComponent<PathDisplay>()->visible) << "only the first shows the path";

    const Ref<SceneObject> old = recorder->gos[0];
    recorder->Verification("missing");
    EXPECT_THAT(log.Take(), ElementsAre(testing::HasSubstr("未找到Assets/ExportWayPoint/OutPut/")));
    RunFrames(1);
    EXPECT_FALSE(old) << "the markers of the last verification go";
    EXPECT_TRUE(recorder->gos.IsEmpty());
}

}  // namespace
