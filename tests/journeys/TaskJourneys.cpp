#include "base/Text.h"
#include "engine/input/Input.h"
#include "hud/main/tips/UIProgressTips.h"
#include "items/Item.h"
#include "items/ItemManager.h"
#include "map/LevelManager.h"
#include "map/autoplay/AutoPathManager.h"
#include "map/autoplay/AutoTaskManager.h"
#include "net/records/TaskRecords.h"
#include "net/records/WorldRecords.h"
#include "sandbox/features/Bag.h"
#include "sandbox/features/Combat.h"
#include "sandbox/features/Growth.h"
#include "sandbox/features/Population.h"
#include "sandbox/features/Tasks.h"
#include "support/base/LogCapture.h"
#include "support/game/PlayTest.h"
#include "tasks/Task.h"
#include "tasks/TaskManager.h"
#include "tasks/dialogs/DialogData.h"
#include "tasks/windows/UIDialog.h"
#include "tasks/windows/tracker/UIMainTaskContainer.h"
#include "tasks/windows/tracker/UIMainTaskItem.h"
#include "ui/UIManager.h"
#include "widgets/Widget.h"
#include "widgets/text/WidgetLabel.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcManager.h"
#include "world/player/Player.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::Optional;
using testing::SizeIs;

constexpr int32_t kElderTask = sandbox::SampleTasks::kElderTask;
using sandbox::SampleItems::kPotion;

class TaskJourney : public PlayTest {
protected:
    static Ref<Npc> Elder() { return NpcManager::Instance().GetNpcByName("陳伯", NpcKind::Dialoger); }
    static Ref<UIMainTaskContainer> Tracker() { return UIMainTaskContainer::Instance(); }
    int32_t HeldStep() { return sandbox::HeldStep(session(), kElderTask); }
    static std::string RowText(int32_t taskId) {
        const Ref<UIMainTaskItem> row = Tracker() ? Tracker()->Rows().GetOr(taskId) : nullptr;
        return row ? row->TaskTitleLabel->Text() + "\n" + row->TaskContentLabel->Text() : "";
    }

    void AwaitRow(std::string_view piece, double seconds = 30) {
        Await(
            Format("the tracker's \"{0}\"", piece), [&] { return Text::Contains(RowText(kElderTask), piece); },
            seconds);
    }

    void AwaitDialog(eDialogType type, double seconds = 30) {
        Await(
            "the dialog",
            [&] {
                const Ref<UIDialog> dialog = UIManager::Instance().GetUIByName("UIDialog").As<UIDialog>();
                return UIDialog::IsDialog && dialog->CurrentDialog() && dialog->CurrentDialog()->DialogType == type;
            },
            seconds);
        RunSeconds(0.6);  // the slide
    }

    /// Walks up to the elder by a tap on him, and waits for his offer.
    void TalkToTheElder() {
        AwaitEntryEnd();
        AwaitShown("陳伯");
        TapFigure("陳伯");
        AwaitDialog(eDialogType::TaskAccept);
    }

    /// Accepts the elder's task and follows its row, as far as his question.
    void AcceptUpToTheQuestion() {
        EnterWorld();
        TalkToTheElder();
        Tap("好的");
        AwaitRow("陳伯");
        TapLineWith("和陳伯談談");
        AwaitTheQuestion();
    }

    /// Accepts the elder's task and talks it over with him, as far as the boars.
    void TakeTheElderTask() {
        AcceptUpToTheQuestion();
        Tap(kWhereAreTheBoars);
        AwaitRow("[0/5]");
    }

    /// The plot's lines go on by themselves, up to the question and its answers.
    void AwaitTheQuestion() { ASSERT_TRUE(WaitFor(kWhereAreTheBoars, 60)); }

    static constexpr std::string_view kWhereAreTheBoars = "野豬都在哪裡？";
    /// How far the dialog plate's paper lies inside its edges: its shadow and its border.
    static constexpr float kPlateBorder = 21;

    /// The dialog's answers stand on its plate's paper, inside the border above and below.
    void ExpectOnThePlate(std::initializer_list<std::string_view> answers) {
        const Ref<SceneObject> plate = Get("UIDialog/Dock/Body/Plate");
        const float paper = static_cast<float>(plate->GetComponent<Widget>()->Height()) / 2 - kPlateBorder;
        for (const std::string_view answer : answers) {
            const Bounds drawn = Widget::RelativeBounds(plate->GetTransform(), Get(answer)->GetTransform());
            EXPECT_LE(drawn.Max().y, paper) << answer;
            EXPECT_GE(drawn.Min().y, -paper) << answer;
        }
    }

    /// Takes over by the stick, as a player does: a short push.
    void NudgeTheStick() {
        const Vector2 stick = ScreenPosition(Get("joystick"));
        Input::Inject(InputEvent::FingerDown{0, stick});
        RunFrames();
        for (int32_t frame = 1; frame <= 10; ++frame, RunFrames())
            Input::Inject(InputEvent::FingerMove{0, stick + Vector2(6.0f * static_cast<float>(frame), 0)});
        Input::Inject(InputEvent::FingerUp{0, stick + Vector2(60, 0)});
        RunFrames(3);
    }

    void GrowUp() {
        sandbox::GrantExperience(world, session(), 450);
        Await("the forest's level", [] { return Player::me()->GetLevel() >= 3; });
    }

    static bool IsLiveBoar(const sandbox::Entity& entity) {
        return entity.sync.template_id() == Underlying(sandbox::Breed::Boar) && entity.sync.current_life() > 0;
    }

    /// As the server's fights end.
    void KillABoar() {
        Await(
            "a boar",
            [&] { return std::ranges::any_of(world.entities, [](auto& pair) { return IsLiveBoar(pair.second); }); },
            30);
        for (auto& [id, entity] : world.entities) {
            if (!IsLiveBoar(entity)) continue;
            sandbox::Hurt(servers.game, entity, own()->id, entity.sync.current_life());
            return;
        }
        FAIL() << "no boar is left";
    }

    size_t Talks() { return servers.game.Received<PLAYER_DIALOG_NPC_COMMAND>().size(); }

    /// After the last hand-in the automatic task leaves the role alone: it talks to nobody again, and sends the role
    /// on no flight.
    void ExpectTheRoleLeftAlone() {
        LogCapture log;
        const size_t talks = Talks();
        RunSeconds(5);
        EXPECT_FALSE(runner.autoTask) << "the automatic task goes on with nothing left to do";
        EXPECT_EQ(Talks(), talks) << "the automatic task talks to the last one that it talked to again";
        EXPECT_THAT(log.Take(LogLevel::Info), Not(Contains(HasSubstr("OnPlay:")))) << "nor flies";
    }

    sandbox::World& world = servers.game.TheWorld();
    AutoTaskManager& runner = AutoTaskManager::Instance();
};

JOURNEY(TaskJourney, Quest) {
    EnterWorld();
    EXPECT_TRUE(ShowsText("暫無任務"));
    TalkToTheElder();
    EXPECT_TRUE(ShowsText("陳伯"));
    TakePicture("quest-1-offer");
    Tap("好的");
    Await("the acceptance", [&] { return !servers.game.Received<TASKACCEPT>().empty(); });
    EXPECT_EQ(servers.game.Received<TASKACCEPT>().back().nParam, 1);
    AwaitRow("陳伯");
    EXPECT_FALSE(ShowsText("暫無任務"));

    TapLineWith("和陳伯談談");
    AwaitDialog(eDialogType::TaskPlot);
    TakePicture("quest-2-plot");
    AwaitTheQuestion();
    TakePicture("quest-3-options");
    ExpectOnThePlate({"dialogBtn_1", "dialogBtn_2"});
    Tap(kWhereAreTheBoars);
    AwaitRow("[0/5]");
    NudgeTheStick();
    EXPECT_FALSE(runner.autoTask);
    TakePicture("quest-4-tracker");

    for (int32_t kill = 1; kill <= 5; ++kill) {
        KillABoar();
        if (kill < 5) AwaitRow(Format("[{0}/5]", kill));
    }
    AwaitRow("止血草");
    EXPECT_EQ(HeldStep(), 3);
    for (int32_t herb = 0; herb < 3; ++herb) sandbox::CountGather(world, session(), Underlying(sandbox::Breed::Herb));

    const int32_t potions = CountInBag(kPotion);
    TapLineWith("野豬之患");
    EXPECT_TRUE(runner.autoTask);
    AwaitDialog(eDialogType::TaskReward, 60);
    TakePicture("quest-5-reward");
    // The automatic task lets the countdown take the reward, and then accept the next stage.
    Await(
        "the reward", [&] { return CountInBag(kPotion) == potions + 3; }, 15);
    AwaitDialog(eDialogType::TaskAccept, 15);
    Await(
        "the next stage",
        [&] { return !Text::Contains(RowText(kElderTask), "止血草") && !RowText(kElderTask).empty(); }, 15);
    AwaitRow("捎信給阿蓮");
    EXPECT_GT(HeldStep(), 0);
    const Ref<SceneObject> list = Get("Tasks/View");
    EXPECT_EQ(list->GetTransform()->LocalPosition().x, 60) << "the list scrolls only up and down";
    TakePicture("quest-6-next-task");
}

JOURNEY(TaskJourney, AQuestionLeftToItsCountdownComesBackWithItsAnswers) {
    AcceptUpToTheQuestion();
    // A slow reader lets the countdown run out; the automatic task asks again, with the plot first.
    ASSERT_TRUE(WaitUntilGone(kWhereAreTheBoars, 10));
    ASSERT_TRUE(WaitForText("我能幫上什麼忙？", 30));
    AwaitTheQuestion();
    TakePicture("quest-asked-again");
    Tap(kWhereAreTheBoars);
    AwaitRow("[0/5]");
    NudgeTheStick();
    ASSERT_TRUE(WaitUntilGone("UIDialog/Dock/Body/Plate", 5));

    TapFigure("陳伯");
    Await(
        "the elder in the target frame", [&] { return IsShown("Target/Name") && TextOf("Target/Name") == "陳伯"; }, 5);
}

JOURNEY(TaskJourney, WhileSomeoneSpeaksTheStickAndTheSettingsStayThePlayers) {
    EnterWorld();
    TalkToTheElder();
    Tap("好的");
    AwaitRow("陳伯");
    TapLineWith("和陳伯談談");
    AwaitDialog(eDialogType::TaskPlot, 60);
    // The elder's words leave the stick free, and the settings open over them, with the ways out of the world.
    TakePicture("dialog-beside-the-stick");
    EXPECT_EQ(OutOfReach(Get("joystick")), std::nullopt);
    Tap("設定");
    ASSERT_TRUE(WaitFor("返回登入"));
    EXPECT_TRUE(UIDialog::IsDialog);
    EXPECT_EQ(OutOfReach(Get("切換角色")), std::nullopt);
    TakePicture("dialog-under-the-settings");
    Tap("UISetting/Close");
    ASSERT_TRUE(WaitUntilGone("返回登入"));
    // So does the bag, over his words.
    Tap("背包");
    AwaitShown("UIBag/Space");
    EXPECT_TRUE(UIDialog::IsDialog);
    EXPECT_THAT(OutOfReach(Get("UIDialog/Dock/Body/Close")), Optional(HasSubstr("is covered by")));
    TakePicture("dialog-under-the-bag");
    Tap("UIBag/Frame/Close");
    ASSERT_TRUE(WaitUntilGone("UIBag/Space"));
    const Vector3 before = own()->GetPosition();
    PushStick({0, 1}, 1);
    EXPECT_GT(glm::distance(before, own()->GetPosition()), 1) << "the stick walks the role while he speaks";
    EXPECT_FALSE(runner.autoTask) << "the stick takes over";
    AwaitTheQuestion();
    Tap(kWhereAreTheBoars);
    AwaitRow("[0/5]");

    // On the way to the boars, the settings stop the automatic task's walk until they close.
    TapLineWith("[0/5]");
    Await("the walk to the boars", [] { return AutoPathManager::Instance().isAutoPath; });
    Tap("設定");
    Await(
        "the walk to stop", [] { return !AutoPathManager::Instance().isAutoPath; }, 5);
    const Vector3 waiting = own()->GetPosition();
    RunSeconds(2);
    EXPECT_LT(glm::distance(waiting, own()->GetPosition()), 0.5f) << "the role walks on behind the settings";
    EXPECT_TRUE(runner.autoTask);
    Tap("UISetting/Close");
    Await(
        "the walk to go on", [] { return AutoPathManager::Instance().isAutoPath; }, 5);
}

JOURNEY(TaskJourney, AutoTask) {
    TakeTheElderTask();
    GrowUp();
    TapLineWith("[0/5]");
    EXPECT_TRUE(runner.autoTask);
    RunSeconds(1.5);
    EXPECT_TRUE(IsShown("Tasks/Glow")) << "the automatic task's row is framed";
    TakePicture("autotask-1-start");
    AwaitRow("止血草", 120);
    EXPECT_EQ(HeldStep(), 3);
    AwaitMap(kForest);
    Await(
        "the gathering", [] { return UIProgressTips::IsEnabled; }, 60);
    TakePicture("autotask-2-forest");
    Await(
        "the hand-in", [&] { return HeldStep() == -1; }, 120);
    Await(
        "the walk back", [] { return LevelManager::Instance().currentMapId == kVillage; }, 60);
    AwaitDialog(eDialogType::TaskReward, 60);
    EXPECT_TRUE(runner.autoTask);
    TakePicture("autotask-3-returned");
    // The countdowns take the reward and accept the next stage, with no input.
    AwaitRow("捎信給阿蓮", 30);
    Await(
        "the dialog's end", [] { return !UIDialog::IsDialog; }, 15);
    EXPECT_TRUE(runner.autoTask);
    NudgeTheStick();
    EXPECT_FALSE(runner.autoTask) << "the stick takes over";
}

JOURNEY(TaskJourney, TaskFollowedByTheTrackerAlone) {
    // A new role, and nothing but the tracker and the countdowns: its boars have to bring it to the forest's level.
    EnterWorld();
    AwaitEntryEnd();
    TapFigure("陳伯");
    ASSERT_TRUE(WaitForText("秒後自動接受"));
    ASSERT_TRUE(WaitForText("和陳伯談談", 30)) << "the offer's countdown accepts it";
    Tap(ShownTextWith("和陳伯談談"));
    AwaitTheQuestion();
    Tap(kWhereAreTheBoars);
    ASSERT_TRUE(WaitForText("[0/5]"));
    EXPECT_EQ(TextOf("MainLeftTop/Level"), "1");

    // The automatic task walks to the boars and fights them; the server ends each fight.
    ASSERT_TRUE(WaitFor("停止", 60)) << "the automatic battle";
    for (int32_t kill = 0; kill < 5 && !ShowsText("止血草"); ++kill) {
        KillABoar();
        RunSeconds(1);
    }
    ASSERT_TRUE(WaitForText("止血草", 30));
    AwaitMap(kForest);
    EXPECT_EQ(TextOf("MainLeftTop/Level"), "3") << "the boars' step ends at the forest's level";
    EXPECT_TRUE(WaitForText("0/600", 10)) << "once the bar has filled and drained";
    TakePicture("tracker-1-herbs");

    ASSERT_TRUE(WaitForText("採集中", 60));
    EXPECT_FALSE(ShowsText("等級不足"));
    TakePicture("tracker-2-forest");
    const int32_t potions = CountInBag(kPotion);
    ASSERT_TRUE(WaitForText("任務獎勵", 240)) << "the herbs taken back to the elder";
    // His hand-in shows the same words of the stage as his offer did, after the work as they did before it.
    ASSERT_TRUE(WaitForText("莊稼這件事就算了結。"));
    RunSeconds(0.6);  // the slide
    TakePicture("tracker-3-reward");
    ASSERT_TRUE(WaitForText("捎信給阿蓮", 60)) << "the reward's countdown takes it, and the offer's accepts the next";
    EXPECT_EQ(CountInBag(kPotion), potions + 3);
    TakePicture("tracker-4-letter");
}

JOURNEY(TaskJourney, TextLinks) {
    EnterWorld();
    TalkToTheElder();
    Tap("好的");
    AwaitRow("陳伯");

    // Off down the square by the keys; the tracker's "<npcpos=...>" link leads back to the elder and his talk.
    HoldKeyUntil(Key::S, "a few steps from the elder",
                 [&] { return glm::distance(own()->GetPosition(), Elder()->GetPosition()) > 8; });
    RunFrames(40);
    const size_t talks = servers.game.Received<PLAYER_DIALOG_NPC_COMMAND>().size();
    TapLineWith("和陳伯談談");
    Await("the walk", [] { return AutoPathManager::Instance().isAutoPath; });
    RunSeconds(0.5);
    TakePicture("links-1-back-to-the-elder");
    const MapPos toTheElder = AutoPathManager::Instance().gotoPos();
    EXPECT_EQ(toTheElder.mapId, kVillage);
    EXPECT_NEAR(toTheElder.posX, 36.5, 0.01);
    EXPECT_NEAR(toTheElder.posY, 41, 0.01);
    Await(
        "the talk", [&] { return servers.game.Received<PLAYER_DIALOG_NPC_COMMAND>().size() > talks; }, 30);
    EXPECT_EQ(servers.game.Received<PLAYER_DIALOG_NPC_COMMAND>().back().nNpcId, static_cast<int32_t>(Elder()->id));
    AwaitTheQuestion();
    Tap(kWhereAreTheBoars);
    AwaitRow("[0/5]");

    // The boars' "[pos=...]" link leads to their field, and the stick takes over from it.
    TapLineWith("[0/5]");
    Await("the walk", [] { return AutoPathManager::Instance().isAutoPath; });
    const MapPos toTheBoars = AutoPathManager::Instance().gotoPos();
    EXPECT_EQ(toTheBoars.mapId, kVillage);
    EXPECT_NEAR(toTheBoars.posX, 58, 0.01f);
    EXPECT_NEAR(toTheBoars.posY, 62, 0.01f);
    NudgeTheStick();
    EXPECT_FALSE(runner.autoTask);
    EXPECT_FALSE(AutoPathManager::Instance().isAutoPath);
}

JOURNEY(TaskJourney, TheNextStageTakenLateStillGoesOnByItself) {
    TakeTheElderTask();
    for (int32_t kill = 1; kill <= 5; ++kill) KillABoar();
    AwaitRow("止血草");
    for (int32_t herb = 0; herb < 3; ++herb) sandbox::CountGather(world, session(), Underlying(sandbox::Breed::Herb));
    AwaitRow("可交付");
    TapLineWith("可交付");
    AwaitDialog(eDialogType::TaskReward, 60);
    AwaitDialog(eDialogType::TaskAccept, 15);

    // The offer's countdown accepts the letter, and the server's answer is slow to come: long after the dialog is
    // gone.
    servers.game.delivery.held = true;
    Await(
        "the dialog's end", [] { return !UIDialog::IsDialog; }, 15);
    RunSeconds(2);
    servers.game.delivery.held = false;
    AwaitRow("捎信給阿蓮");
    EXPECT_TRUE(runner.autoTask) << "the automatic task gave up the chain before its next stage came";
    EXPECT_TRUE(WaitFor("選擇道具", 60)) << "the letter is carried to the merchant";
    TakePicture("autotask-stage-taken-late");
}

JOURNEY(TaskJourney, TheLetterHandedInLeavesTheRoleToThePlayer) {
    EnterWorld();
    AwaitEntryEnd();
    sandbox::HoldStage(servers.game.TheWorld(), session(), kElderTask, sandbox::SampleTasks::kLetterStage);
    AwaitRow("捎信給阿蓮");
    TapLineWith("捎信給阿蓮");
    ASSERT_TRUE(WaitFor("選擇道具", 60));
    // The first of the items is marked already.
    Tap("PropSelBox/Select");
    AwaitDialog(eDialogType::TaskReward, 60);
    LogCapture log;
    AwaitShown("暫無任務");
    EXPECT_EQ(CountInBag(sandbox::SampleItems::kRing), 1);

    // A tap on the elder as soon as he can be reached, with no step of the player's own first, has him offer what he
    // asks next.
    Await("the elder free to tap", [] { return std::holds_alternative<Vector2>(FigureOnScreen("陳伯")); });
    TapFigure("陳伯");
    AwaitDialog(eDialogType::TaskAccept);
    EXPECT_FALSE(runner.autoTask) << "the automatic task goes on with nothing left to do";
    EXPECT_THAT(log.Take(LogLevel::Info), Not(Contains(HasSubstr("OnPlay:")))) << "the merchant sent the role flying";
    TakePicture("quest-after-the-letter");
}

JOURNEY(TaskJourney, TheLastHandInLeavesTheRoleToThePlayer) {
    EnterWorld();
    AwaitEntryEnd();
    sandbox::HoldStage(servers.game.TheWorld(), session(), kElderTask, sandbox::SampleTasks::kGateStage);
    AwaitRow("黑松林口");
    sandbox::CountCutScene(world, session(), "ForestGate");
    AwaitRow("可交付");
    TapLineWith("可交付");
    AwaitDialog(eDialogType::TaskReward, 60);
    // His words of the stage, which he said in his offer, read right after the look at the gate.
    EXPECT_TRUE(ShowsText("黑松林口的情形親眼看過，村裡心裡就有個底。"));
    AwaitShown("暫無任務");
    ExpectTheRoleLeftAlone();

    // The world map's walk, with no step of the player's own first, goes where the map was tapped.
    const Vector2 there(own()->GetPosition().x + 6, own()->GetPosition().z - 6);
    WalkByTheMap(there);
    Await(
        "the place tapped on the map",
        [&] { return glm::distance(Vector2(own()->GetPosition().x, own()->GetPosition().z), there) < 1.5f; }, 60);
}

}  // namespace
