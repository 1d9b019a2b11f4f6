#include "engine/scene/SceneObject.h"
#include "map/LevelManager.h"
#include "map/autoplay/AutoPathManager.h"
#include "map/windows/UIMapWrold.h"
#include "map/windows/UINationalWarModelMap.h"
#include "map/windows/UIWorldMap.h"
#include "net/records/WorldRecords.h"
#include "sandbox/features/Growth.h"
#include "support/game/ConsoleTerminal.h"
#include "support/game/PlayTest.h"
#include "widgets/WidgetSprite.h"
#include "widgets/WidgetTexture.h"
#include "widgets/text/WidgetLabel.h"
#include "widgets/touch/TouchRouter.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace {

using Kind = eWorldMapNpcShowType;
/// A walk ends this near its point.
constexpr float kArrival = 2.5f;

class WorldMapJourney : protected OwnConsole, public PlayTest {
protected:
    Ref<UIMapWrold> page() { return UIWorldMap::Opened()->mMapWorld; }

    /// Taps a map's picture where it shows this point of the world: the world map page's, unless another is named.
    void TapWorld(Vector2 at, Ref<WorldMapPicture> map = nullptr) {
        if (!map) map = page();
        const Vector3 local = map->GetWorldToUIPos({at.x, 0, at.y});
        Tap(TouchRouter::LocalToScreen(map->mMarkSprTemp->GetTransform()->Parent()->Owner(), Vector2(local)));
    }

    /// The sprites of the page's static markers of one kind.
    int32_t CountMarkers(Kind kind) {
        int32_t count = 0;
        for (const auto& [id, markers] : page()->mClientNpc)
            for (const Ref<WorldMapShowInfo>& marker : markers) count += marker->type == kind && marker->spr;
        return count;
    }

    int32_t CountOfficials() {
        int32_t count = 0;
        for (const auto& [id, marker] : page()->mServerNpc) count += marker->type == Kind::campOfficial;
        return count;
    }

    bool ShowsDots() { return !page()->mAutoPaths.IsEmpty(); }
    float DistanceTo(Vector2 at) {
        const Vector3 position = own()->GetPosition();
        return glm::distance(Vector2(position.x, position.z), at);
    }
};

}  // namespace

// A talk begun from the map shows over the map, and the bag opened after it over the talk.
JOURNEY(WorldMapJourney, WhatThePlayerOpensAfterATalkBegunFromTheMapShowsOverIt) {
    EnterWorld();
    AwaitShown("joystick");
    Tap("地圖");
    AwaitShown("UIWorldMap/Pages/CurMap");
    const size_t talks = servers.game.Received<PLAYER_DIALOG_NPC_COMMAND>().size();
    Tap("npcItem_1_0");
    Await(
        "the talk", [&] { return servers.game.Received<PLAYER_DIALOG_NPC_COMMAND>().size() > talks; }, 30);
    constexpr std::string_view kNotNow = "UIDialog/Dock/Body/Close";
    Await("his offer over the map", [&] { return IsShown(kNotNow) && CanTouch(Get(kNotNow)); });
    Tap("UIWorldMap/Frame/Close");
    ASSERT_TRUE(WaitUntilGone("UIWorldMap/Pages/CurMap"));
    OpenBag();
    EXPECT_THAT(OutOfReach(Get(kNotNow)), testing::Optional(testing::HasSubstr("UIRoot/UIBag/")));
    EXPECT_EQ(OutOfReach(Get("UIBag/Frame/Close")), std::nullopt);
    TakePicture("world-map-talk-under-the-bag");
    Tap("UIBag/Frame/Close");
    ASSERT_TRUE(WaitUntilGone("UIBag/Space"));
    EXPECT_EQ(OutOfReach(Get(kNotNow)), std::nullopt) << "his offer waits behind the bag";
}

JOURNEY(WorldMapJourney, WorldMap) {
    SetEditionSetting("debugConsole", true);
    EnterWorld();
    AwaitShown("joystick");
    Tap("地圖");
    AwaitShown("UIWorldMap/Pages/CurMap");
    RunSeconds(1);

    // The village's page: its picture, the player where he stands, its people, monsters and the gate.
    EXPECT_EQ(TextOf("CurMap/Head/Name"), "青山村");
    EXPECT_TRUE(page()->mMapTexture->MainTexture());
    const Ref<WorldMapShowInfo> self = page()->mServerNpc.GetOr(own()->id);
    ASSERT_TRUE(self);
    EXPECT_EQ(self->type, Kind::self);
    EXPECT_LT(glm::distance(self->spr->GetTransform()->LocalPosition(), page()->GetWorldToUIPos(own()->GetPosition())),
              1);
    EXPECT_TRUE(ShowsText("野豬"));
    EXPECT_EQ(CountMarkers(Kind::teleporter), 1);
    EXPECT_TRUE(ShowsText("往黑松林"));
    EXPECT_TRUE(ShowsText("陳伯"));
    EXPECT_TRUE(ShowsText("青山村村長"));
    EXPECT_TRUE(ShowsText("說書人"));
    EXPECT_EQ(TextOf("CurMap/Head/City"), "尚無家族佔領");
    EXPECT_FALSE(servers.game.ScriptCalls("SyncCampPlayerCmd").empty());
    EXPECT_EQ(CountOfficials(), 1);

    // A tap on the picture walks there, with the dots of the way.
    const Vector2 target(47, 37);
    TapWorld(target);
    Await("the dots of the way", [&] { return ShowsDots(); });
    EXPECT_EQ(page()->mAutoPaths.Last()->type, Kind::target);
    TakePicture("world-map-path");
    Await("the end of the walk",
          [&] { return DistanceTo(target) < kArrival && !AutoPathManager::Instance().isAutoPath; });
    EXPECT_FALSE(ShowsDots());

    // A row of someone to talk to walks to him, and opens his talk on arrival.
    const size_t talks = servers.game.Received<PLAYER_DIALOG_NPC_COMMAND>().size();
    Tap("npcItem_1_0");
    Await("the dots of the way to the elder", [&] { return ShowsDots(); });
    Await(
        "the talk", [&] { return servers.game.Received<PLAYER_DIALOG_NPC_COMMAND>().size() > talks; }, 30);
    constexpr std::string_view kNotNow = "UIDialog/Dock/Body/Close";
    Await("his offer", [&] { return IsShown(kNotNow) && CanTouch(Get(kNotNow)); });
    EXPECT_TRUE(ShowsText("莊稼這件事就算了結"));
    RunSeconds(0.6);  // the dialog's slide
    TakePicture("world-map-talk");
    // Not now: the rest of the map is still to be seen.
    Tap(kNotNow);
    EXPECT_TRUE(WaitUntilGone("UIDialog/Dock/Body/Plate"));

    // The storyteller behind the well is listed too, and his row walks to him and talks to him.
    const size_t talksBefore = servers.game.Received<PLAYER_DIALOG_NPC_COMMAND>().size();
    Tap(ShownTextWith("(說書人)"));
    Await(
        "the talk with the storyteller",
        [&] { return servers.game.Received<PLAYER_DIALOG_NPC_COMMAND>().size() > talksBefore; }, 30);
    Await("his offer", [&] { return IsShown(kNotNow) && CanTouch(Get(kNotNow)); });
    EXPECT_EQ(TextOf("UIDialog/Dock/Body/Plaque/Name"), "老周");
    EXPECT_TRUE(ShowsText("黑松林的故事"));
    RunSeconds(0.6);
    TakePicture("world-map-storyteller");
    Tap(kNotNow);
    EXPECT_TRUE(WaitUntilGone("UIDialog/Dock/Body/Plate"));

    Tap("怪物");
    EXPECT_TRUE(ShowsText("野豬 (1級)"));

    // The camp's cities: the village is where the player is; the forest has its owner.
    Tap("陣營");
    AwaitShown("City_1_2");
    EXPECT_TRUE(Get("City_1_1/Here")->ActiveInHierarchy());
    EXPECT_EQ(TextOf("City_1_2/Owner"), "松風");
    EXPECT_TRUE(ShowsText("(3級)"));
    Tap("City_1_2");
    AwaitTip("需達到3級才能前往");
    EXPECT_FALSE(IsShown("UIWorldMap/Pages/CurMap"));
    sandbox::GrantExperience(world(), session(), 450);
    Await("the forest's level", [] { return Player::me()->GetLevel() >= 3; });
    Tap("陣營");
    Tap("City_1_2");
    AwaitShown("UIWorldMap/Pages/CurMap");
    EXPECT_EQ(TextOf("CurMap/Head/Name"), "黑松林");
    EXPECT_EQ(CountMarkers(Kind::boss), 1);
    EXPECT_TRUE(ShowsText("山賊"));
    EXPECT_FALSE(page()->mServerNpc.ContainsKey(own()->id)) << "the player is not in the forest";
    Await("the village's officials no longer streamed", [&] {
        return servers.game.ScriptCalls("SyncCampPlayerCmd").back() == nlohmann::json({"c2s_OpenSync", 0});
    });

    // A point of the forest: the walk leads through the gate, and the dots come with the forest.
    const Vector2 clearing(40, 44);
    TapWorld(clearing);
    AwaitMap(kForest);
    Await(
        "the dots in the forest", [&] { return page()->IsInCurMap() && ShowsDots(); }, 60);
    TakePicture("world-map-forest");
    Await(
        "the clearing", [&] { return DistanceTo(clearing) < kArrival; }, 60);

    // The camps, coloured by how they stand to the player's, and each one's relation on its page, as the server told
    // with the cities. Leaving the map page stops the stream of officials that it started.
    Tap("天下");
    AwaitShown("Camp_1/Own");
    Await("the officials' stream to stop", [&] {
        return servers.game.ScriptCalls("SyncCampPlayerCmd").back() == nlohmann::json({"c2s_OpenSync", 0});
    });
    EXPECT_EQ(Get<WidgetLabel>("Camp_2/Name")->Text(), "[ff0000]赤霞[-]");
    EXPECT_EQ(Get<WidgetLabel>("Camp_3/Name")->Text(), "[0000ff]玄川[-]");
    EXPECT_EQ(Get<WidgetLabel>("Camp_1/Name")->Text(), "[00ff00]青嵐[-]");
    for (const auto& [camp, relation] :
         {std::pair{"Camp_2", "敵對陣營"}, {"Camp_0", "中立陣營"}, {"Camp_3", "同盟陣營"}}) {
        Tap(camp);
        AwaitShown("UIWorldMap/Pages/WorldMap");
        EXPECT_EQ(TextOf("WorldMap/Relation/Text"), relation);
        Tap("天下");
    }
    Tap("Camp_1");
    AwaitShown("UIWorldMap/Pages/WorldMap");
    EXPECT_EQ(TextOf("WorldMap/Head/Name"), "青嵐·我方");
    EXPECT_FALSE(IsShown("WorldMap/Relation")) << "the player's own camp";
    Tap("UIWorldMap/Frame/Close");

    // The national war's map shows the current map with only the player, and draws a walk's way at once. The sample
    // holds no national war, whose own screens would show it, so no player reaches it: a developer opens it from the
    // console.
    const ConsoleTerminal terminal;
    RunFrames(3);
    terminal.Type(R"(xxHost.UIManager.Instance():OpenUI("UINationalWarMap"))");
    AwaitShown("UINationalWarMap/Map");
    RunSeconds(1);
    const Ref<UINationalWarModelMap> war = Get<UINationalWarModelMap>("UINationalWarMap/Map");
    EXPECT_EQ(TextOf("UINationalWarMap/Map/Head/Name"), "黑松林");
    EXPECT_EQ(war->PictureName(), "forest");
    ASSERT_EQ(war->mServerNpc.Count(), 1);
    EXPECT_EQ(war->mServerNpc.GetOr(own()->id)->spr->SpriteName(), "dt_11");
    EXPECT_FALSE(war->mServerNpc.GetOr(own()->id)->label) << "only a sprite";
    EXPECT_TRUE(war->mClientNpc.IsEmpty());
    TapWorld({30, 30}, war);
    EXPECT_FALSE(war->mAutoPaths.IsEmpty());
    RunSeconds(0.5);
    TakePicture("national-war-map");
    Tap("UINationalWarMap/Frame/Close");
}
