#include "engine/scene/Instantiate.h"
#include "map/LevelManager.h"
#include "map/windows/UIMapWrold.h"
#include "social/team/TeamMgr.h"
#include "support/game/WorldTest.h"
#include "widgets/WidgetSprite.h"
#include "widgets/text/WidgetLabel.h"
#include "world/npc/Npc.h"
#include "world/player/PlayerManager.h"

namespace {

using Kind = eWorldMapNpcShowType;
constexpr int32_t kVillage = 1;
constexpr uint32_t kMate = 31;
constexpr uint32_t kLateMate = 32;

/// The village's map page, with the own player in a team.
class WorldMapTeamTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        me = world->AddOwnPlayer();
        world->AddPlayer(kMate, kSquare + Vector2(3, 0));
        LevelManager::Instance().currentMapId = kVillage;
        Join(WorldStage::kOwnId);
        Join(kMate);
        OpenBundle("ui/uiworldmap");
        page = Instantiate(Bundle::Resolve<SceneObject>("ui/UIWorldMap/CurMap"), nullptr)->GetComponent<UIMapWrold>();
        RunFrames();
    }

    void TearDown() override {
        // While the page can still tell the server that it stops the officials' stream.
        DestroyNow(page->Owner());
        TeamMgr::Instance().Teammates.Clear();
        WorldTest::TearDown();
    }

    static void Join(uint32_t id) {
        const Ref<Teammate> mate = New<Teammate>();
        mate->PlayerId = static_cast<int32_t>(id);
        TeamMgr::Instance().Teammates.Add(mate);
    }

    /// "self 7", "teammate 31": each live marker by its kind and entity.
    std::vector<std::string> Markers() {
        std::vector<std::string> markers;
        for (const auto& [id, marker] : page->mServerNpc)
            markers.push_back(Format("{0} {1}", marker->type == Kind::self ? "self" : "teammate", id));
        return markers;
    }

    Ref<Npc> me;
    Ref<UIMapWrold> page;
};

}  // namespace

TEST_F(WorldMapTeamTest, EachTeammateInTheWorldHasOneMarkerThatFollowsTheTeam) {
    page->InitWorldMap(kVillage);
    EXPECT_THAT(Markers(), testing::ElementsAre("self 7", "teammate 31"));
    page->UpdateTeammateInfo();
    EXPECT_THAT(Markers(), testing::ElementsAre("self 7", "teammate 31")) << "one marker each";

    // One who joins before he is seen gets his marker when he comes.
    Join(kLateMate);
    page->UpdateTeammateInfo();
    EXPECT_THAT(Markers(), testing::ElementsAre("self 7", "teammate 31"));
    world->AddPlayer(kLateMate, kSquare + Vector2(-3, 0));
    EXPECT_THAT(Markers(), testing::ElementsAre("self 7", "teammate 31", "teammate 32"));

    RunFrames();
    const Ref<WorldMapShowInfo> mate = page->mServerNpc[kMate];
    EXPECT_EQ(mate->spr->Depth(), 8);
    EXPECT_EQ(mate->label->Text(), "[783615]旅人31[-]");
    EXPECT_EQ(mate->spr->GetTransform()->LocalPosition(),
              page->GetWorldToUIPos(NpcManager::Instance().GetNpc(kMate)->GetPosition()));

    // Leaving the team leaves the player alone on the map.
    TeamMgr::Instance().Teammates.Clear();
    page->UpdateTeammateInfo();
    EXPECT_THAT(Markers(), testing::ElementsAre("self 7"));
}
