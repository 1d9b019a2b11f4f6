/*
 * Plays a task's cut scene in the running client from its trigger to its end, then plays it again
 * to skip it, and once more to stop it before it has loaded. After each playing it checks that the
 * player has the game back and that the server has heard of one more end. The helpers read through
 * the manager to the current scene and its overlay, either of which may be missing, so a case
 * starts a scene, waits for the overlay and only then looks at actors or camera.
 */
#include "activities/boss/windows/UIBossView.h"
#include "activities/boss/windows/UIBossViewData.h"
#include "actors/GameActor.h"
#include "actors/GameActorManager.h"
#include "base/Text.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "map/LevelManager.h"
#include "sandbox/features/Tasks.h"
#include "support/game/PlayTest.h"
#include "tasks/Task.h"
#include "tasks/TaskManager.h"
#include "tasks/cutscene/ActionList.h"
#include "tasks/cutscene/ActionLoader.h"
#include "tasks/cutscene/ActionNode.h"
#include "tasks/cutscene/CutScene.h"
#include "tasks/cutscene/CutSceneActor.h"
#include "tasks/cutscene/CutSceneMgr.h"
#include "tasks/cutscene/CutSceneUI.h"
#include "ui/UIManager.h"
#include "widgets/Panel.h"
#include "widgets/text/WidgetLabel.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace {

using sandbox::SampleTasks::kElderTask;
using sandbox::SampleTasks::kGateStage;

// PlayCutScene takes this pair, and the client sends the same pair back to the server in its
// EndCutScene call.
constexpr const char* kBundle = "cutscene/forestgate";
constexpr const char* kAsset = "ForestGate";

class CutSceneJourney : public PlayTest {
protected:
    static CutSceneMgr& Manager() { return CutSceneMgr::Instance(); }
    static Ref<CutScene> Current() { return Manager().GetCurrCutScene(); }
    static Ref<CutSceneUI> Overlay() { return Current() ? Current()->GetUI() : nullptr; }
    // Empty both when there is no overlay and when no line is shown, so a wait may ask for it at
    // any time.
    static std::string Subtitle() { return Overlay() ? Overlay()->texts->Text() : ""; }
    // The interface is hidden by switching off the object that holds its camera, so that object is
    // what is asked.
    static bool IsInterfaceShown() { return UIManager::Instance().UICamera->Owner()->Active(); }
    static Vector3 Place() { return own()->GetPosition(); }

    // The calls are not cleared between the playings, so the count runs on: 1, 2, 3.
    size_t Ends() { return servers.game.ScriptCalls("FBGameFunc").size(); }

    /// The actors that the playing cut scene has built.
    static List<Ref<GameActor>> Actors() {
        // Needs a current scene, so call it after AwaitStarted. Scene actors that have no
        // GameActor are left out.
        List<Ref<GameActor>> actors;
        for (const Ref<CutSceneActor>& actor : Current()->Owner()->GetComponentsInChildren<CutSceneActor>())
            if (actor->GetActor()) actors.Add(actor->GetActor());
        return actors;
    }

    void AwaitStarted() {
        Await(
            "the cut scene's overlay", [] { return static_cast<bool>(Overlay()); }, 30);
    }

    /// Holds a key a second, and says how far the player got.
    float Walk() {
        // The result is the straight distance between the two places, not the length of the path.
        // It includes whatever the role still covers in the 40 frames after the key is released.
        const Vector3 from = Place();
        Input::Inject(InputEvent::KeyChange{Key::W, true});
        RunSeconds(1);
        Input::Inject(InputEvent::KeyChange{Key::W, false});
        RunFrames(40);
        return glm::distance(from, Place());
    }
};

JOURNEY(CutSceneJourney, CutScene) {
    EnterWorld();
    RunSeconds(1);
    sandbox::HoldStage(servers.game.TheWorld(), session(), kElderTask, kGateStage);
    Await("the gate's stage", [] {
        const Ref<Task> task = TaskManager::Instance().GetTask(kElderTask);
        return task && task->curStep == 1;
    });

    // The target plays the cut scene where the road enters the forest.
    TakeTheGate();
    Await(
        "the cut scene", [] { return Manager().IsPlaying(); }, 30);
    AwaitStarted();
    // Kept for the check after the boss's card, which compares the camera's later place with this
    // one.
    const Vector3 shotFrom = Current()->GetCurrentCamera()->GetTransform()->Position();
    EXPECT_FALSE(IsInterfaceShown()) << "the interface is hidden while the cut scene plays";
    EXPECT_EQ(Actors().Count(), 2);
    const std::string name = Player::me()->GetPlayerName();
    Await(
        "the player's name in a subtitle", [&] { return Text::Contains(Subtitle(), name); }, 20);
    // The line is written with a mark where the name goes, and the mark itself must not reach the
    // screen.
    EXPECT_FALSE(Text::Contains(Subtitle(), "<player>"));
    RunSeconds(1.5);
    TakePicture("cutscene-1-subtitle");

    // The boss's title card that an action of the cut scene opens shows over the scene. No cut scene of the sample
    // has that action, so it is run here as the scene would run it.
    const auto act = [](const char* text) {
        // The context is not handed to the scene, so the begin and the single update here are all
        // that drive the action.
        const Ref<ActionExecuteContext> context = ActionExecuteContext::Create(ActionLoader().Load(text, Current()));
        context->BeginWhenReady();
        context->UpdatePerFrame();
    };
    act("DisplayBossUI#BOSS_chief#黑松林的山賊頭目{0}擋路者殺# 1");
    Await("the boss's card",
          [] { return static_cast<bool>(UIManager::Instance().GetUIByName(UIBossViewData::kWindow)); });
    RunSeconds(0.8);
    const Ref<UIBossView> card = UIManager::Instance().GetUIByName(UIBossViewData::kWindow).As<UIBossView>();
    ASSERT_TRUE(card && card->mBossView->Active());
    // The interface's own camera is off during the scene, so the card can be seen only if the
    // camera of its panel is on.
    const Ref<Camera> drawer = card->GetComponent<Panel>()->GetCamera();
    ASSERT_TRUE(drawer);
    EXPECT_TRUE(drawer->IsActiveAndEnabled()) << "a camera that is shown draws the card";
    EXPECT_FALSE(IsInterfaceShown());
    TakePicture("cutscene-boss-card");
    act("DisplayBossUI#BOSS_chief## 0");
    RunFrames(2);
    EXPECT_GT(glm::distance(Current()->GetCurrentCamera()->GetTransform()->Position(), shotFrom), 0.5f)
        << "the camera moves";

    Await(
        "the end of the cut scene", [] { return !Manager().IsPlaying(); }, 40);
    // Leaves time for a second report to arrive, so that the count of one below means something.
    RunSeconds(1);
    const std::vector<nlohmann::json> ends = servers.game.ScriptCalls("FBGameFunc");
    ASSERT_EQ(ends.size(), 1u) << "the server hears of the end once";
    EXPECT_EQ(ends[0], nlohmann::json({"EndCutScene", kBundle, kAsset, "林口的叮囑"}));
    EXPECT_TRUE(IsInterfaceShown());
    EXPECT_EQ(Camera::Main()->Owner()->Name(), "MainCamera") << "the world's camera is back";
    EXPECT_FALSE(LevelManager::Instance().isLoadingMap());
    // The case does nothing to hand the task in: it follows from the server hearing of the end.
    Await("the hand-in", [this] { return sandbox::HeldStep(session(), kElderTask) == -1; });
    EXPECT_GT(Walk(), 2) << "the player walks again";
    TakePicture("cutscene-2-after");

    // A skip in the middle takes the actors away at once, and ends the cut scene as its end does.
    Manager().PlayCutScene(kBundle, kAsset);
    AwaitStarted();
    Await(
        "the first line", [] { return !Subtitle().empty(); }, 20);
    // Taken before the skip, because Actors cannot be asked once there is no current scene.
    const List<Ref<GameActor>> actors = Actors();
    ASSERT_EQ(actors.Count(), 2);
    Tap("跳過 ▶");
    EXPECT_FALSE(Manager().IsPlaying());
    EXPECT_FALSE(Current());
    // The actors are not destroyed with the scene: they move under the manager's object and are
    // switched off there.
    for (const Ref<GameActor>& actor : actors)
        EXPECT_EQ(actor->Owner()->Parent(), GameActorManager::Instance()->Owner());
    for (const Ref<GameActor>& actor : actors) EXPECT_FALSE(actor->Owner()->Active()) << "back in the pool";
    RunSeconds(1);
    EXPECT_EQ(Ends(), 2u);
    EXPECT_TRUE(IsInterfaceShown());

    // A stop before the cut scene has loaded gives the player the controls back.
    Manager().PlayCutScene(kBundle, kAsset);
    // Few enough frames that the scene is playing but not yet loaded. The two assertions below
    // hold the case to that, as otherwise the stop would test an ordinary end.
    RunFrames(3);
    ASSERT_TRUE(Manager().IsPlaying());
    ASSERT_FALSE(Current() && Current()->IsLoaded());
    Manager().StopCurCutScene();
    EXPECT_FALSE(LevelManager::Instance().isLoadingMap());
    EXPECT_FALSE(Manager().IsPlaying());
    EXPECT_GT(Walk(), 2) << "the player walks after a stop during loading";
    // The server is told of this end too, although the scene never got as far as being loaded.
    EXPECT_EQ(Ends(), 3u);
}

}  // namespace
