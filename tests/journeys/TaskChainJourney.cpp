#include "items/Item.h"
#include "items/ItemEvents.h"
#include "items/PlayerItem.h"
#include "net/DovNetAgent.h"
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

/// The elder's task as the task manager plays it against the sandbox, with the dialogs answered in code: the
/// windows that answer them are the dialog window's.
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

    void TalkTo(Breed breed) {
        for (const auto& [id, entity] : world().entities) {
            if (entity.sync.template_id() != static_cast<uint32_t>(breed)) continue;
            PLAYER_DIALOG_NPC_COMMAND talk;
            talk.nNpcId = static_cast<int32_t>(id);
            DovNetAgent::Instance()->Send(talk);
            return;
        }
        FAIL() << "No such entity";
    }

    /// The next dialog of that type.
    Ref<DialogData> AwaitDialog(eDialogType type) {
        Ref<DialogData> found;
        Await("a dialog", [&] {
            for (const Ref<DialogData>& dialog : dialogs)
                if (dialog->DialogType == type) found = dialog;
            return found != nullptr;
        });
        dialogs.Clear();
        return found;
    }

    List<Ref<DialogData>> dialogs;
};

JOURNEY(TaskChainJourney, TaskChain) {
    EnterWorld();
    RunSeconds(2);
    TaskManager& tasks = TaskManager::Instance();
    const int32_t potions = CountInBag(sandbox::SampleItems::kPotion);

    TalkTo(Breed::Elder);
    const auto offer = AwaitDialog(eDialogType::TaskAccept).Cast<TaskAcceptOrFinishData>();
    EXPECT_EQ(offer->TaskId, kElderTask);
    TaskManager::SendAccpet(offer->TaskId, offer->SubTaskIdx, 1);
    Await("the first step", [] { return Step() == 1; });
    EXPECT_TRUE(tasks.IsBeTracked(kElderTask));
    EXPECT_EQ(Elder()->curTargets[0]->GetName(), "TalkWithNpc");
    int32_t taskId = 0;
    EXPECT_EQ(tasks.CheckTaskOnNpc(Underlying(Breed::Elder), taskId), 2);

    TalkTo(Breed::Elder);
    AwaitDialog(eDialogType::Dialog);
    Player::me()->AnswerQuestion(1);
    Await("the boars", [] { return Step() == 2; });
    EXPECT_THAT(Line(), testing::EndsWith("[0/5]"));
    for (int32_t boar = 1; boar <= 5; ++boar) SlayFarAway(Breed::Boar);
    Await("the herbs", [] { return Step() == 3; });
    for (int32_t herb = 1; herb <= 3; ++herb) sandbox::CountGather(session(), Underlying(Breed::Herb));
    Await("the way back", [] { return Step() == -1; });
    EXPECT_EQ(tasks.CheckTaskOnNpc(Underlying(Breed::Elder), taskId), 1);

    TalkTo(Breed::Elder);
    const auto award = AwaitDialog(eDialogType::TaskReward).Cast<TaskAcceptOrFinishData>();
    TaskManager::SendAward(award->TaskId, award->SubTaskIdx, 0);
    Await("the potions", [&] { return CountInBag(sandbox::SampleItems::kPotion) == potions + 3; });
    const auto letter = AwaitDialog(eDialogType::TaskAccept).Cast<TaskAcceptOrFinishData>();
    EXPECT_EQ(letter->SubTaskIdx, 2);
    EXPECT_EQ(tasks.GetFinishedRefer(kElderTask), 1);
    TaskManager::SendAccpet(letter->TaskId, letter->SubTaskIdx, 1);
    Await("the letter", [] { return CountInBag(sandbox::SampleItems::kLetter) == 1 && Step() == 1; });
    EXPECT_EQ(Elder()->curTargets[0]->GetName(), "GiveItem");

    TalkTo(Breed::Merchant);
    const List<Ref<Item>> held = PlayerItem::GetAllItemsByGDPL(ITEM_ROOM::MAINBAG, sandbox::SampleItems::kLetter);
    ASSERT_EQ(held.Count(), 1);
    RunSeconds(1);
    Messenger<List<uint32_t>>::Broadcast(MessengerKeyDefine::Key_TaskPropSel, {held[0]->id});
    Await("the letter handed over", [] { return Step() == -1 && CountInBag(sandbox::SampleItems::kLetter) == 0; });
    TalkTo(Breed::Merchant);
    const auto ring = AwaitDialog(eDialogType::TaskReward).Cast<TaskAcceptOrFinishData>();
    TaskManager::SendAward(ring->TaskId, ring->SubTaskIdx, 0);
    Await("the ring", [] { return CountInBag(sandbox::SampleItems::kRing) >= 1 && !Elder(); });
    EXPECT_EQ(tasks.GetFinishedRefer(kElderTask), 2);
    // Both talks to the merchant were about the letter: neither lent a horse nor sent the role on a flight.
    const sandbox::Entity& own = world().EntityOf(session());
    EXPECT_EQ(own.player->horse_res_id(), 0U);
    EXPECT_FALSE(own.Is(NPC_DOING::do_flyanim));
}

}  // namespace
