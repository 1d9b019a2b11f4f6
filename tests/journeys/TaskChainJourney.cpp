#include "items/Item.h"
#include "items/ItemEvents.h"
#include "items/PlayerItem.h"
#include "net/records/WorldRecords.h"
#include "sandbox/features/Bag.h"
#include "sandbox/features/Population.h"
#include "sandbox/features/Tasks.h"
#include "support/game/PlayTest.h"
#include "tasks/Task.h"
#include "tasks/TaskEvents.h"
#include "tasks/TaskManager.h"
#include "tasks/TaskTarget.h"
#include "tasks/dialogs/DialogData.h"
#include "world/player/Player.h"

namespace {

using sandbox::Breed;
using sandbox::SampleTasks::kElderTask;

/// The elder's task as the task manager plays it against the sandbox, with each dialog answered on the screen.
class TaskChainJourney : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        Messenger<Ref<DialogData>>::AddListener(MessengerKeyDefine::Key_AddDialogData,
                                                [this](const Ref<DialogData>& dialog) { dialogs.Add(dialog); });
    }

    static Ref<Task> Elder() { return TaskManager::Instance().GetTask(kElderTask); }
    static int32_t Step() { return Elder() ? Elder()->curStep : 0; }
    static std::string Line() {
        return Elder() && !Elder()->curTargets.IsEmpty() ? Elder()->curTargets[0]->GetStaticDesc() : "";
    }

    /// The next dialog of that type, once the window shows it.
    Ref<DialogData> AwaitDialog(eDialogType type) {
        Ref<DialogData> found;
        Await("a dialog", [&] {
            for (const Ref<DialogData>& dialog : dialogs)
                if (dialog->DialogType == type) found = dialog;
            return found != nullptr;
        });
        dialogs.Clear();
        RunSeconds(0.6);  // the slide
        return found;
    }

    /// Taps the dialog's button, whose countdown would otherwise take it.
    void TapOk() { Tap("UIDialog/Reward/Accept"); }

    /// After a talk the role stands before the one it talked to, between him and the camera; a tap on him passes
    /// the role, with no step aside.
    void TalkAgainTo(std::string_view name) {
        ASSERT_TRUE(WaitUntilGone("UIDialog/Dock/Body/Plate"));
        TapFigure(name);
    }

    List<Ref<DialogData>> dialogs;
};

JOURNEY(TaskChainJourney, TaskChain) {
    EnterWorld();
    AwaitEntryEnd();
    TaskManager& tasks = TaskManager::Instance();
    const int32_t potions = CountInBag(sandbox::SampleItems::kPotion);

    TapFigure("陳伯");
    const auto offer = AwaitDialog(eDialogType::TaskAccept).Cast<TaskAcceptOrFinishData>();
    EXPECT_EQ(offer->TaskId, kElderTask);
    TapOk();
    Await("the first step", [] { return Step() == 1; });
    EXPECT_TRUE(tasks.IsBeTracked(kElderTask));
    EXPECT_EQ(Elder()->curTargets[0]->GetName(), "TalkWithNpc");
    int32_t taskId = 0;
    EXPECT_EQ(tasks.CheckTaskOnNpc(Underlying(Breed::Elder), taskId), 2);

    TalkAgainTo("陳伯");
    ASSERT_TRUE(WaitFor("野豬都在哪裡？", 30));
    Tap("野豬都在哪裡？");
    Await("the boars", [] { return Step() == 2; });
    EXPECT_THAT(Line(), testing::EndsWith("[0/5]"));
    for (int32_t boar = 1; boar <= 5; ++boar) SlayFarAway(Breed::Boar);
    Await("the herbs", [] { return Step() == 3; });
    for (int32_t herb = 1; herb <= 3; ++herb) sandbox::CountGather(world(), session(), Underlying(Breed::Herb));
    Await("the way back", [] { return Step() == -1; });
    EXPECT_EQ(tasks.CheckTaskOnNpc(Underlying(Breed::Elder), taskId), 1);

    TalkAgainTo("陳伯");
    AwaitDialog(eDialogType::TaskReward);
    TapOk();
    Await("the potions", [&] { return CountInBag(sandbox::SampleItems::kPotion) == potions + 3; });
    const auto letter = AwaitDialog(eDialogType::TaskAccept).Cast<TaskAcceptOrFinishData>();
    EXPECT_EQ(letter->SubTaskIdx, 2);
    EXPECT_EQ(tasks.GetFinishedRefer(kElderTask), 1);
    TapOk();
    Await("the letter", [] { return CountInBag(sandbox::SampleItems::kLetter) == 1 && Step() == 1; });
    EXPECT_EQ(Elder()->curTargets[0]->GetName(), "GiveItem");

    TapFigure("阿蓮");
    ASSERT_TRUE(WaitFor("選擇道具"));
    // The first of the items is marked already.
    Tap("PropSelBox/Select");
    Await("the letter handed over", [] { return Step() == -1 && CountInBag(sandbox::SampleItems::kLetter) == 0; });
    TalkAgainTo("阿蓮");
    AwaitDialog(eDialogType::TaskReward);
    // The stage's words, which the elder said in his offer, read right in her mouth too.
    EXPECT_TRUE(WaitForText("書信送到井邊，這一趟就算辦妥了。"));
    TakePicture("chain-letter-handed-in");
    TapOk();
    Await("the ring", [] { return CountInBag(sandbox::SampleItems::kRing) >= 1 && !Elder(); });
    EXPECT_EQ(tasks.GetFinishedRefer(kElderTask), 2);
    // Both talks to the merchant were about the letter: neither lent a horse nor sent the role on a flight.
    const sandbox::Entity& own = world().EntityOf(session());
    EXPECT_EQ(own.player->horse_res_id(), 0U);
    EXPECT_FALSE(own.Is(NPC_DOING::do_flyanim));
}

}  // namespace
