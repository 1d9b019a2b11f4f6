/*
 * Checks what the war map leaves to be done when an automatic walk ends. GotoNpc on the map hands
 * the walk to AutoPathManager, whose stored finish callback the test reads without walking the
 * way.
 */
#include "engine/scene/Instantiate.h"
#include "map/LevelManager.h"
#include "map/MapManager.h"
#include "map/autoplay/AutoPathCallBack.h"
#include "map/autoplay/AutoPathManager.h"
#include "map/windows/UINationalWarModelMap.h"
#include "support/game/WorldTest.h"

namespace {

constexpr int32_t kVillage = 1;
constexpr int32_t kElder = 1;
constexpr int32_t kBoar = 101;

/// The national war's map of the village, where the own player stands and whose people the map places.
class WarMapWalkTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        world->AddOwnPlayer();
        LevelManager::Instance().currentMapId = kVillage;
        // Loaded before the map is instantiated, so its rows are there when the map starts. They
        // carry no kind, only id, place and name.
        MapManager::Instance().LoadMapInfo({{"map_info/village/sinfo.txt", ToBytes("Id\tPosX\tPosY\tName\n"
                                                                                   "1\t4672\t5248\t陳伯\n"
                                                                                   "101\t7424\t7936\t野豬\n")}});
        OpenBundle("ui/uinationalwarmap");
        war = Instantiate(Bundle::Resolve<SceneObject>("ui/UINationalWarMap/UINationalWarMap"), nullptr)
                  ->GetComponentInChildren<UINationalWarModelMap>();
        RunFrames();
    }

    Ref<UINationalWarModelMap> war;
    AutoPathManager& paths = AutoPathManager::Instance();
};

}  // namespace

// The finish callback differs by whom the id names, but both carry that id as their parameter.
// Index 0 is each one's only row.
TEST_F(WarMapWalkTest, ARowOfSomeoneToTalkToEndsInHisTalkAndAMonstersOnlyInTheWalk) {
    for (const auto& [tempId, ending] : {std::pair{kElder, Callback<int32_t>(&AutoPathManager::CBNpc)},
                                         {kBoar, Callback<int32_t>(&UINationalWarModelMap::FinishAutoPath)}}) {
        war->GotoNpc(tempId, 0);
        // Stops the test here if no walk was set up, since the lines below read through the
        // callback.
        ASSERT_TRUE(paths.FinishCallBack()) << tempId;
        EXPECT_EQ(paths.FinishCallBack()->callback, ending) << tempId;
        EXPECT_EQ(paths.FinishCallBack()->objParamCache, tempId);
    }
}
