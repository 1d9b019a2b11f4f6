/*
 * Drives the cut-scene manager through request, loading wait, stop and failure. Each case reads
 * the outcome from several sides: the script calls that reach the sandbox server, the play
 * messages, the tracked events and the manager's own state. Server reports arrive some frames
 * after the stop, so the cases wait for the first one before they compare the whole list.
 */
#include "tasks/cutscene/CutSceneMgr.h"

#include "actors/GameActorManager.h"
#include "assets/AssetLoadTool.h"
#include "core/Messenger.h"
#include "host/Analytics.h"
#include "host/HostServices.h"
#include "map/LevelManager.h"
#include "support/game/AssetLayers.h"
#include "support/game/WireTest.h"
#include "tasks/TaskEvents.h"
#include "tasks/cutscene/CutScene.h"
#include "tasks/cutscene/CutSceneActor.h"

namespace {

using nlohmann::json;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr const char* kBundle = "cutscene/forestgate";
constexpr const char* kAsset = "ForestGate";

/// Notes the events and their cut-scene names.
class NotedAnalytics final : public Analytics {
public:
    void Login(const std::string&) override {}
    void Logout() override {}
    // Events that lack either property are passed over. The rest become one string of event,
    // bundle and asset, as in "PlayCutScene cutscene/forestgate ForestGate", so one comparison
    // covers both names and the order.
    void Track(const std::string& event, const AnalyticsProperties& properties) override {
        const auto name = properties.find("CutSceneName");
        const auto bundle = properties.find("CutSceneAbName");
        if (name == properties.end() || bundle == properties.end()) return;
        events.push_back(event + " " + std::get<std::string>(bundle->second) + " " +
                         std::get<std::string>(name->second));
    }
    void SetUserProperties(const AnalyticsProperties&) override {}
    void SetUserPropertiesOnce(const AnalyticsProperties&) override {}
    void SetSuperProperties(const AnalyticsProperties&) override {}
    void ClearSuperProperties() override {}

    std::vector<std::string> events;
};

/// The sample's cut scene at the forest gate, played against the sandbox by a role that has no entity: its player
/// actor never loads, so it stays in its loading wait until it is stopped.
class CutSceneMgrTest : public WithAssets<WireTest> {
protected:
    // The managers exist and the play listener is in place before the game is entered. The
    // analytics are exchanged last, so `events` holds nothing that was tracked while entering.
    void SetUp() override {
        WithAssets<WireTest>::SetUp();
        SceneObject::Create("GameActorMgr")->AddComponent<GameActorManager>();
        SceneObject::Create("CutSceneMgr")->AddComponent<CutSceneMgr>();
        Messenger<bool>::AddListener(MessengerKeyDefine::Key_CutScenePlay, [this](bool on) { plays.push_back(on); });
        EnterGame();
        HostServices::analytics = analytics;
    }

    static CutSceneMgr& Manager() { return CutSceneMgr::Instance(); }
    // An entry is the call's name, the bundle, the asset and a last text. That text is empty when
    // the stop comes before an instance exists.
    std::vector<json> Ends() { return servers.game.ScriptCalls("FBGameFunc"); }
    // A failed ASSERT leaves only this helper, and the calling test goes on without an instance.
    void AwaitInstance() {
        ASSERT_TRUE(RunUntil([] { return static_cast<bool>(Manager().GetCurrCutScene()); }));
    }

    std::vector<bool> plays;
    Ref<NotedAnalytics> analytics = New<NotedAnalytics>();
};

TEST_F(CutSceneMgrTest, AStopEndsTheCutSceneOnceAndTellsTheServerOnce) {
    int32_t calls = 0;
    Manager().PlayCutScene(kBundle, kAsset, [&] { ++calls; });
    EXPECT_TRUE(Manager().IsPlaying()) << "from the request on";
    AwaitInstance();
    RunFrames(3);
    EXPECT_TRUE(LevelManager::Instance().isLoadingMap());
    EXPECT_THAT(plays, ElementsAre(true));

    Manager().StopCurCutScene();
    Manager().StopCurCutScene();
    ASSERT_TRUE(RunUntil([&] { return !Ends().empty(); }));
    // The wait above ends at the first report. This half second gives a second one time to arrive,
    // which would break the one-element match below.
    RunSeconds(0.5);
    EXPECT_THAT(Ends(), ElementsAre(json::array({"EndCutScene", kBundle, kAsset, "林口的叮囑"})));
    EXPECT_EQ(calls, 1);
    EXPECT_THAT(plays, ElementsAre(true, false));
    EXPECT_FALSE(Manager().IsPlaying());
    EXPECT_FALSE(Manager().GetCurrCutScene());
    EXPECT_FALSE(LevelManager::Instance().isLoadingMap()) << "a stop during loading gives the controls back";
    EXPECT_THAT(analytics->events, ElementsAre("PlayCutScene cutscene/forestgate ForestGate",
                                               "StopCutScene cutscene/forestgate ForestGate"));
}

TEST_F(CutSceneMgrTest, ARequestForTheHeldCutSceneOnlyReplacesTheCallback) {
    std::vector<std::string> called;
    Manager().PlayCutScene(kBundle, kAsset, [&] { called.push_back("first"); });
    AwaitInstance();
    // Keeping the reference lets the later comparison tell the same instance from a new one loaded
    // from the same asset.
    const Ref<CutScene> held = Manager().GetCurrCutScene();
    Manager().PlayCutScene(kBundle, kAsset, [&] { called.push_back("second"); });
    RunFrames(3);
    EXPECT_EQ(Manager().GetCurrCutScene(), held);
    EXPECT_TRUE(called.empty());
    Manager().StopCurCutScene();
    // The callback runs within the stop itself, so no frames are needed here. The first callback
    // was replaced and is never called.
    EXPECT_THAT(called, ElementsAre("second"));
}

TEST_F(CutSceneMgrTest, ARequestWhileAnotherLoadsStopsItWithNoMission) {
    Manager().PlayCutScene(kBundle, kAsset);
    Manager().PlayCutScene("cutscene/overlay", "CutSceneUI");
    ASSERT_TRUE(RunUntil([&] { return !Ends().empty(); }));
    EXPECT_THAT(Ends(), ElementsAre(json::array({"EndCutScene", kBundle, kAsset, ""})));
    EXPECT_TRUE(Manager().IsPlaying()) << "the second one loads";
    RunSeconds(0.5);
    EXPECT_FALSE(Manager().GetCurrCutScene()) << "its template is no cut scene";
    // The false belongs to the first request, which was stopped before it had sent its own true.
    // The true comes from the second, although its template yields no cut scene.
    EXPECT_THAT(plays, ElementsAre(false, true));
    Manager().StopCurCutScene();
}

TEST_F(CutSceneMgrTest, AnAssetThatIsNoSceneObjectEndsTheCutSceneAsAStopDoes) {
    Manager().PlayCutScene("audio/chime", "Chime");
    ASSERT_TRUE(RunUntil([&] { return !Ends().empty(); }));
    EXPECT_THAT(Ends(), ElementsAre(json::array({"EndCutScene", "audio/chime", "Chime", ""})));
    EXPECT_FALSE(Manager().IsPlaying());
    EXPECT_THAT(log.Take(), ElementsAre(HasSubstr("is not a scene object")));
}

TEST_F(CutSceneMgrTest, AnActorWhoseModelCannotLoadEndsTheCutSceneAsAStopDoes) {
    const Ref<SceneObject> root = SceneObject::Create("Broken", Manager().Owner());
    // The root stays inactive until the actor's description and the manager's fields are set,
    // because activating it starts the loading that has to fail.
    root->SetActive(false);
    const Ref<CutScene> scene = root->AddComponent<CutScene>();
    const Ref<CutSceneActor> ghost = SceneObject::Create("Ghost", root)->AddComponent<CutSceneActor>();
    ghost->actorDesc = {.name = "鬼", .skeletonBuddle = "actorskeleton/npc/elder", .skeletonName = "Nobody"};
    // The scene is built by hand, yet the report below names kBundle and kAsset, so these names
    // come from the holder and not from the scene object. The holder must therefore be set before
    // the failure.
    Manager().SetCutSceneHolder(AssetLoadTool::Instance().LoadAsset(kBundle, kAsset, nullptr));
    Manager().SetCurrCutScene(scene);
    root->SetActive(true);
    ASSERT_TRUE(RunUntil([&] { return !Ends().empty(); }));
    EXPECT_THAT(Ends(), ElementsAre(json::array({"EndCutScene", kBundle, kAsset, ""})));
    EXPECT_FALSE(Manager().IsPlaying());
    EXPECT_FALSE(LevelManager::Instance().isLoadingMap());
    EXPECT_THAT(log.Take(), Contains(HasSubstr("cannot be loaded")));
}

}  // namespace
