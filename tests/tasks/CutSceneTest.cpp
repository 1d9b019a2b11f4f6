/*
 * Plays cut scenes that are built in code, with no asset behind them, and watches their dialogs,
 * overlay, cameras, tracks and movies over simulated time. The fixture assembles an inactive root,
 * a test adds its actors, action lists and fields, and activating the root starts the whole.
 * Several cases destroy the root in mid-play, since the interface cameras, the loading flag and
 * the window data live outside the scene and must be restored when it goes. The last fixture works
 * with loaded actors and checks which tracks an actor binds.
 */
#include "tasks/cutscene/CutScene.h"

#include "activities/boss/windows/UIBossViewData.h"
#include "core/Messenger.h"
#include "core/MessengerKeyDefine.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/SequencePlayer.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/lighting/Light.h"
#include "engine/scene/Instantiate.h"
#include "engine/video/VideoPlayer.h"
#include "map/LevelManager.h"
#include "support/base/TemporaryFolder.h"
#include "support/engine/SceneTest.h"
#include "support/engine/VideoFile.h"
#include "support/game/ActorStage.h"
#include "tasks/TaskEvents.h"
#include "tasks/cutscene/ActionList.h"
#include "tasks/cutscene/CutSceneActor.h"
#include "tasks/cutscene/CutSceneUI.h"
#include "ui/UIManager.h"
#include "widgets/WidgetTexture.h"
#include "widgets/text/WidgetLabel.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace {

using testing::ElementsAre;

/// A cut scene made in code, its fields set before it wakes.
class CutSceneTest : public SceneTest {
protected:
    // The root is made inactive before the component is added, so the cut scene wakes only in
    // Wake(), after the test has set its fields. The movie image starts disabled, so a later
    // enabled state can only come from a playing movie.
    CutSceneTest() {
        root->SetActive(false);
        cutScene = root->AddComponent<CutScene>();
        overlay = SceneObject::CreatePrototype("Overlay");
        const Ref<CutSceneUI> ui = overlay->AddComponent<CutSceneUI>();
        ui->texts = SceneObject::Create("Text", overlay)->AddComponent<WidgetLabel>();
        ui->mMovieImg = SceneObject::Create("Movie", overlay)->AddComponent<WidgetTexture>();
        ui->mMovieImg->SetEnabled(false);
        cutScene->cutSceneUI = overlay;
        Messenger<bool>::AddListener(MessengerKeyDefine::Key_CutScenePlay, [this](bool on) { plays.push_back(on); });
    }

    // The text holds one node per line, with its parameters parted by '#', as in "wait# 5". Call
    // it before Wake(), while the root is still inactive.
    Ref<ActionList> AddList(std::string name, std::string text) {
        const Ref<ActionList> list = SceneObject::Create(std::move(name), root)->AddComponent<ActionList>();
        list->_mSavedData = std::move(text);
        list->cutScene = cutScene;
        return list;
    }

    void Wake() {
        root->SetActive(true);
        RunFrames();
    }

    // The label counts only while a dialog is playing. Without an overlay the answer is empty too,
    // so an empty result alone does not prove that the overlay exists.
    std::string Shown() const {
        const Ref<CutSceneUI> ui = cutScene->GetUI();
        return ui && ui->CurrentDialog().play ? ui->texts->Text() : "";
    }

    Ref<SceneObject> root = SceneObject::Create("Scene");
    Ref<CutScene> cutScene;
    Ref<SceneObject> overlay;
    std::vector<bool> plays;
};

TEST_F(CutSceneTest, DoDialogNodesShowTheLinesInTurnAndPassTheOnesThatAreNotThere) {
    // The name of the player's npc takes the place of "<player>" in the line, so the npc has to be
    // there before the dialog is shown.
    Player::me()->npc = New<Npc>();
    Player::me()->npc->name = "流螢";
    cutScene->dialogs = {{.content = "<player>，且慢！", .duration = 0.5f}, {.content = "", .duration = 0.3f}};
    // Three nodes stand against two lines. The first line lasts 0.5 s, so it is shown at 0.4 s and
    // gone at 0.6 s. The empty one then holds the list for 0.3 s, and by 1.0 s the third node has
    // ended as well.
    cutScene->initialAction = AddList("Main", "DoDialog\nDoDialog\nDoDialog");
    Wake();
    RunFrames();
    EXPECT_EQ(Shown(), "流螢，且慢！");
    RunSeconds(0.4);
    EXPECT_EQ(Shown(), "流螢，且慢！");
    RunSeconds(0.2);
    EXPECT_EQ(Shown(), "") << "an empty line shows no subtitle";
    const Ref<ActionExecuteContext> context = cutScene->initialAction->CurrentContext();
    EXPECT_EQ(context->GetCurrActionIndex(), 1);
    RunSeconds(0.2);
    EXPECT_EQ(context->GetCurrActionIndex(), 1) << "the empty line still lasts its seconds";
    RunSeconds(0.2);
    EXPECT_TRUE(context->HasEnd()) << "the third node finds no line and ends at its first update";
    // With both lines used up, asking for another one yields 0 instead of failing.
    EXPECT_EQ(cutScene->DoNextDialog(), 0);
    // The player is reached through a static accessor and does not belong to the scene, so the npc
    // is taken off it by hand.
    Player::me()->npc = nullptr;
}

TEST_F(CutSceneTest, ATemplateThatDoesNotPlayOnAwakeLoadsAndWaitsForPlay) {
    cutScene->playOnAwake = false;
    const Ref<CutSceneActor> stranger = SceneObject::Create("Stranger", root)->AddComponent<CutSceneActor>();
    stranger->coupleIndex = 1;
    stranger->actorDesc.name = "阿蓮";
    Wake();
    RunFrames(5);
    EXPECT_TRUE(cutScene->IsLoaded()) << "an actor that stands for somebody else counts as ready";
    EXPECT_FALSE(stranger->GetActor());
    EXPECT_EQ(cutScene->GetCutSceneActor("阿蓮"), stranger) << "entered under its description's name";
    // Loading alone makes no overlay; it appears with Play(). The single true below shows that the
    // loading sent no play message either.
    EXPECT_FALSE(cutScene->GetUI());
    cutScene->Play();
    RunFrames();
    EXPECT_TRUE(cutScene->GetUI());
    EXPECT_THAT(plays, ElementsAre(true));
}

TEST_F(CutSceneTest, WhileItsActorsLoadTheGameCountsAsLoadingAMapUntilItGoes) {
    // No entity for the player exists in this test, so the actor can never become ready and the
    // scene stays in its loading state.
    SceneObject::Create("Me", root)->AddComponent<CutSceneActor>()->localPlayer = true;
    Wake();
    RunFrames(5);
    EXPECT_TRUE(LevelManager::Instance().isLoadingMap()) << "the player's actor waits for the player's entity";
    EXPECT_FALSE(cutScene->IsLoaded());
    // The level manager outlives the scene. If destruction in mid-loading left the flag set,
    // nothing would remain to clear it.
    DestroyNow(root);
    EXPECT_FALSE(LevelManager::Instance().isLoadingMap());
}

TEST_F(CutSceneTest, TheOverlayHidesTheInterfaceCamerasAndGivesThemBack) {
    UIManager& windows = UIManager::Instance();
    // Both cameras sit on objects of their own and not under the root, so they survive its
    // destruction and can be checked afterwards.
    windows.UICamera = SceneObject::Create("UICamera")->AddComponent<Camera>();
    windows.MeshCamera = SceneObject::Create("MeshCamera")->AddComponent<Camera>();
    Wake();
    RunFrames(3);
    const Ref<CutSceneUI> ui = cutScene->GetUI();
    ASSERT_TRUE(ui);
    EXPECT_FALSE(windows.UICamera->Owner()->Active());
    windows.UICamera->Owner()->SetActive(true);
    RunFrames();
    EXPECT_FALSE(windows.UICamera->Owner()->Active()) << "hidden again when something shows it";

    // The first line would end at 3 s. The second is set at 2 s and ends at 5 s, so it still
    // stands at 4.5 s, when a timer left over from the first would have cleared it, and it is gone
    // at 5.1 s.
    ui->SetDialog("一", 0, 3);
    RunSeconds(2);
    ui->SetDialog("二", 0, 3);
    RunSeconds(2.5);
    EXPECT_EQ(ui->texts->Text(), "二") << "the second line counts its own seconds";
    RunSeconds(0.6);
    EXPECT_EQ(ui->texts->Text(), "");
    // A third line is left running, so the overlay is destroyed with a dialog still pending.
    ui->SetDialog("三", 0, 3);
    RunFrames();
    DestroyNow(root);
    EXPECT_TRUE(windows.UICamera->Owner()->Active());
    EXPECT_TRUE(windows.MeshCamera->Owner()->Active());
}

TEST_F(CutSceneTest, ACameraSwitchTakesItsLightsAndListenerAlong) {
    const auto makeCamera = [this](std::string name) {
        const Ref<Camera> camera = SceneObject::Create(std::move(name), root)->AddComponent<Camera>();
        const Ref<SceneObject> lamp = SceneObject::Create("Lamp", camera->Owner());
        // The light is disabled and its object inactive, so an enabled light below can only be the
        // work of SetCam. This is also why the lookups pass Hidden::Include.
        lamp->AddComponent<Light>()->SetEnabled(false);
        lamp->SetActive(false);
        return camera;
    };
    const Ref<Camera> first = makeCamera("First");
    const Ref<Camera> second = makeCamera("Second");
    Wake();
    cutScene->SetCam(first);
    EXPECT_TRUE(first->Owner()->GetComponentInChildren<Light>(Hidden::Include)->Enabled());
    // The switch has two halves: the camera that was current goes dark together with its lights,
    // and the new one comes on with its own.
    cutScene->SetCam(second);
    EXPECT_FALSE(first->Enabled());
    EXPECT_FALSE(first->Owner()->GetComponentInChildren<Light>(Hidden::Include)->Enabled());
    EXPECT_TRUE(second->Enabled());
    EXPECT_TRUE(second->Owner()->GetComponentInChildren<Light>(Hidden::Include)->Enabled());
    EXPECT_EQ(cutScene->GetCurrentCamera(), second);
}

// The cases agree with atan2(x, z) in degrees: a marker turned to +x faces 90 and one turned to -x
// faces -90. The result is signed, so (-1, 0, -1) gives -135 and not 225.
TEST_F(CutSceneTest, AMarkersFacingIsItsYawAgainstTheWorldsForward) {
    struct Case {
        Vector3 forward;
        float facing;
    };
    const Ref<Transform> marker = SceneObject::Create("Marker")->GetTransform();
    for (const Case& c : {Case{{1, 0, 0}, 90}, Case{{-1, 0, 0}, -90}, Case{{0, 0, 1}, 0}, Case{{1, 0, 1}, 45},
                          Case{{-1, 0, -1}, -135}}) {
        marker->SetForward(c.forward);
        EXPECT_NEAR(CutSceneActors::FacingAngle(*marker), c.facing, 1e-3f) << c.facing;
    }
}

TEST_F(CutSceneTest, ATrackOfTheDirectorMovesWhatIsBoundToIt) {
    const Ref<SequencePlayer> director = SceneObject::Create("Director", root)->AddComponent<SequencePlayer>();
    const Ref<CutSceneTrack> track = New<CutSceneTrack>();
    track->trackName = "Walk";
    track->clip = New<AnimationClip>();
    AnimationTrack motion;
    motion.property = "position";
    motion.times = {0, 1};
    // Three values belong to each time, so the track runs from (0, 0, 0) at 0 s to (4, 0, 0) at 1
    // s. Halfway x is 2, and the tolerance of 0.2 takes up the frame steps.
    motion.values = {0, 0, 0, 4, 0, 0};
    track->clip->tracks.Add(motion);
    director->clips.Add({.start = 0, .duration = 1, .asset = track});
    const Ref<SceneObject> walker = SceneObject::Create("Walker");
    Wake();
    // The binding joins the track's name to an object and is made before the director plays. The
    // walker lies outside the root, so it is found through the binding and not through the
    // hierarchy.
    director->Owner()->AddComponent<CutSceneTrackBinder>()->Bind("Walk", walker);
    director->Play();
    RunSeconds(0.5);
    EXPECT_NEAR(walker->GetTransform()->Position().x, 2, 0.2f);
    EXPECT_EQ(director->Owner()->GetTransform()->Position().x, 0) << "only the bound object moves";
}

TEST_F(CutSceneTest, TheNarratorAndTheBossCardCloseWhenTheCutSceneGoesEvenIfTheirNodesNeverRan) {
    cutScene->cutNarratirTwo = {{.narratirContentTwo = "narrator/dawn", .narratirSpeedTwo = 2, .nshowTwo = true}};
    cutScene->initialAction = AddList("Main", "DisplayNarratorUITwo#not shown# 9# 1");
    // This list is not the initial action and its node never runs. The test opens the boss card by
    // hand instead, and the end of the cut scene has to close it all the same.
    AddList("Later", "DisplayBossUI#狼王#林中之主# 1");
    Wake();
    RunFrames(4);
    EXPECT_TRUE(UINarratorData::IsOpen);
    UIBossViewData::Open("狼王", "林中之主");
    EXPECT_TRUE(UIBossViewData::IsOpen);
    // Both open flags are static and outlive the scene, so they stay true unless the teardown
    // resets them.
    DestroyNow(root);
    EXPECT_FALSE(UINarratorData::IsOpen);
    EXPECT_FALSE(UIBossViewData::IsOpen);
    log.Take();
}

TEST_F(CutSceneTest, AMovieShowsOnTheOverlayUntilItsEndAndThenTheListGoesOn) {
    TemporaryFolder content;
    // The node names its file relative to the content, so the paths must point at the temporary
    // folder before the scene wakes.
    Application::SetPaths(content.Path().string(), content.Path().string());
    std::filesystem::create_directories(content.Path() / "Movie");
    TestVideo::WriteVideo(content.Path() / "Movie/Dawn.avi");
    std::vector<int32_t> rates;
    Messenger<int32_t>::AddListener(MessengerKeyDefine::Key_SetTempFrameRate,
                                    [&](int32_t rate) { rates.push_back(rate); });
    const Ref<VideoPlayer> player = SceneObject::Create("Screen", root)->AddComponent<VideoPlayer>();
    // The first node finds the player by its object's name, "Screen". The wait of 5 s behind it
    // keeps the list from ending, so the index can still be read as 1 after the movie.
    cutScene->initialAction = AddList("Main", "ActionPlayCGNode#Screen#Movie/Dawn.avi\nwait# 5");
    Wake();
    RunFrames(4);
    const Ref<WidgetTexture> movie = cutScene->GetUI()->mMovieImg;
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_TRUE(movie->Enabled());
    EXPECT_EQ(movie->MainTexture(), player->texture());
    // One message goes out when the movie starts, with 1, and another when it ends, with 0. The
    // lists are compared whole, so a repeated message would fail as well.
    EXPECT_THAT(rates, ElementsAre(1));
    const Ref<ActionExecuteContext> context = cutScene->initialAction->CurrentContext();
    EXPECT_EQ(context->GetCurrActionIndex(), 0);

    RunSeconds(1.2);
    EXPECT_FALSE(movie->Enabled());
    EXPECT_THAT(rates, ElementsAre(1, 0));
    EXPECT_EQ(context->GetCurrActionIndex(), 1) << "the list goes on once the movie has ended";
}

/// Track actors built from a loaded player look, in the sample village.
class CutSceneTrackActorTest : public WithActors<WindowlessTest> {};

// Sex 1 takes the female track names and sex 0 the male ones. The npc names stay unbound in both
// rounds, because the actor stands for the local player.
TEST_F(CutSceneTrackActorTest, APlayersCopyBindsTheTracksOfThePlayersSex) {
    Player::me()->npc = New<Npc>();
    Player::me()->npc->actor = LoadFigure(ActorDefine::CreateNpcActorDesc("Bandit"));
    struct Case {
        int32_t sex;
        std::string_view bound;
    };
    for (const Case& c : {Case{1, "Her"}, Case{0, "His"}}) {
        Player::me()->npc->sex = c.sex;
        const Ref<SceneObject> root = SceneObject::Create("Scene");
        root->SetActive(false);
        const Ref<SequencePlayer> director = SceneObject::Create("Director", root)->AddComponent<SequencePlayer>();
        // The director has all three tracks in both rounds, so a name without a binding was passed
        // over by choice and not for want of a track.
        for (const char* name : {"Her", "His", "Npc"}) {
            const Ref<CutSceneTrack> track = New<CutSceneTrack>();
            track->trackName = name;
            director->clips.Add({.start = 0, .duration = 1, .asset = track});
        }
        const Ref<CutSceneTLActor> actor = SceneObject::Create("Me", root)->AddComponent<CutSceneTLActor>();
        actor->director = director;
        actor->localPlayer = true;
        actor->femaleTrackName = {"Her"};
        actor->maleTrackName = {"His"};
        actor->npcTrackName = {"Npc"};
        root->SetActive(true);
        // No cut scene sits on this root to load its actors, so the test does it.
        actor->Load();
        ASSERT_TRUE(RunUntil([&] { return actor->IsReady(); })) << c.sex;
        const Ref<CutSceneTrackBinder> binder = director->Owner()->GetComponent<CutSceneTrackBinder>();
        ASSERT_TRUE(binder);
        // A track is bound to the object that carries the animator, which may lie below the
        // actor's own object.
        const Ref<Animator> animator = actor->GetActor()->Owner()->GetComponentInChildren<Animator>(Hidden::Include);
        for (const char* name : {"Her", "His", "Npc"})
            EXPECT_EQ(binder->Bound(name), name == c.bound ? animator->Owner() : nullptr) << c.sex << " " << name;
        // The actor is released before its root is destroyed, and the next round builds a new one
        // with the other sex.
        actor->Release();
        DestroyNow(root);
    }
    Player::me()->npc = nullptr;
}

}  // namespace
