#include <algorithm>

#include "base/Files.h"
#include "engine/scene/SceneObject.h"
#include "map/autoplay/AutoPathManager.h"
#include "support/base/TemporaryFolder.h"
#include "support/game/PlayTest.h"
#include "tools/OfflineRecord.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

JOURNEY(PlayTest, Waypoints) {
    EnterWorld();
    RunSeconds(2);
    const Ref<OfflineRecord> recorder = SceneObject::Create("OfflineRecord")->AddComponent<OfflineRecord>();
    recorder->StartRecord();
    recorder->FootPrintLink("<village>");
    recorder->FootPrintCallBackType(kVillage, 2);

    // The player walks by the world map while the recorder records.
    WalkByTheMap({40, 60});
    Await(
        "the arrival", [] { return !AutoPathManager::Instance().isAutoPath; }, 60);

    const std::optional<OfflineRecord::MapPath> walked = recorder->GetMapPath(kVillage);
    ASSERT_TRUE(walked);
    ASSERT_GE(walked->mapPath.Count(), 2);
    // The start, then each corner of the path once, the last of them where the walk ended, at the place tapped.
    const Vector3 end = Player::me()->npc->GetPosition();
    EXPECT_LT(glm::distance(walked->mapPath.First(), Vector3(40, 0, 36)), 0.5f);
    EXPECT_TRUE(std::ranges::adjacent_find(walked->mapPath) == walked->mapPath.end()) << "a corner is kept once";
    EXPECT_LT(glm::distance(Vector2(walked->mapPath.Last().x, walked->mapPath.Last().z), Vector2(end.x, end.z)), 0.5f);
    EXPECT_LT(glm::distance(Vector2(end.x, end.z), Vector2(40, 60)), 2);

    // The walked route, marked in the world with the path through it.
    recorder->Verification();
    EXPECT_EQ(recorder->gos.Count(), walked->mapPath.Count());
    // Turned back along the route, as a player turns the camera.
    for (int32_t drag = 0; drag < 5; ++drag) Drag(Vector2(1000, 420), Vector2(300, 420), 30);
    RunSeconds(0.5);
    TakePicture("waypoint-markers");

    const TemporaryFolder folder;
    const std::string routes = (folder.Path() / "routes").string();
    recorder->ExportWayPoints(routes);
    const std::string line = Files::ReadText(folder.Path() / "routes" / "village.txt");
    EXPECT_EQ(line, OfflineRecord::RouteLine("<village>", recorder->mMapPath["<village>"]));
    EXPECT_TRUE(line.starts_with("<village>\t2\t1\t40,36;") && line.ends_with(";\t")) << line;

    OfflineRecord::ExportAllWayPoints(routes + "/", (folder.Path() / "OutPut").string());
    EXPECT_EQ(Files::ReadText(folder.Path() / "OutPut" / "waypoint.txt"), line + "\r\n");
}
