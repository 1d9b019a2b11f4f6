/*
 * Exercises the task manager in a test world with an own player: values written on the player are
 * the input, and OnRefresh turns them into a held task. The fixture registers one task with two
 * stages, the first with two steps of probe targets, the second with four empty steps. Probes
 * write to calls and messenger listeners write to events, so tests can check what happened and in
 * which order. The saved step has to be set before the refresh that is meant to see it.
 */
#include "base/Text.h"
#include "core/Messenger.h"
#include "core/MessengerKeyDefine.h"
#include "map/LevelManager.h"
#include "support/game/WorldTest.h"
#include "tasks/TaskEvents.h"
#include "tasks/TaskManager.h"
#include "tasks/TaskTarget.h"
#include "tasks/TaskTypeSetting.h"
#include "tasks/dialogs/DialogData.h"
#include "tasks/windows/UIMF.h"
#include "world/player/Player.h"

namespace {

using testing::ElementsAre;
namespace Event = MessengerKeyDefine;

constexpr int32_t kTask = 40;
constexpr int32_t kFirstRefer = 7;
constexpr int32_t kSecondRefer = 8;
// The group of player values that holds the task's step and target values. OnRefresh takes it from
// the low sixteen bits of its last argument: 1 << 16 | 1003 is 66539. A 0 in those bits drops the
// task.
constexpr int32_t kGroup = 1003;
constexpr int32_t kGiver = 11;
constexpr int32_t kTalker = 12;
constexpr int32_t kReplier = 13;

/// Notes what its task does with it, and is done once its first value is above 0.
class ProbeTarget final : public TaskTarget {
public:
    // Keeps a reference to the caller's vector, which must therefore outlive the probe. The slots
    // are the consecutive task values that the probe claims.
    explicit ProbeTarget(std::vector<std::string>& calls, int32_t npc = 0, int32_t slots = 1)
        : mCalls(calls), mNpc(npc), mSlots(slots) {}

    // Whether the probe is done is settled only here, so a value changed later counts from the
    // next load on. The returned number tells where the next target's values start.
    int32_t LoadTarget(int32_t groupId, int32_t startTaskId) override {
        mDone = Player::me()->GetTaskValue(groupId, startTaskId) > 0;
        mCalls.push_back(Format("load {0}.{1}", groupId, startTaskId));
        // Uses the inherited task, which has to be set before loading. A probe that is already
        // done adds no menu, so its NPC has nothing to show for it.
        if (mNpc != 0 && !mDone) task->AddNpcMenu(mNpc, 0);
        return mSlots;
    }
    void Start() override { mCalls.push_back("start"); }
    bool IsDone() const override { return mDone; }
    void Close(const std::string& reason) override { mCalls.push_back("close " + reason); }

private:
    std::vector<std::string>& mCalls;
    int32_t mNpc;
    int32_t mSlots;
    bool mDone = false;
};

class TaskManagerTest : public WorldTest {
protected:
    // The base set-up comes first, since the player is added to the world that it provides.
    void SetUp() override {
        WorldTest::SetUp();
        world->AddOwnPlayer();
        TaskData task{kTask, "任務", "", 0, {}, {}};
        task.attributes.Set("TaskType", "1");
        task.attributes.Set("AutoTrack", "true");
        // Positions count from 1 and lead to refer ids: stage 1 is refer 7 and stage 2 is refer 8.
        task.referIds.Set(1, kFirstRefer);
        task.referIds.Set(2, kSecondRefer);
        tasks.dicTaskDatas.Set(kTask, task);
        for (const auto& [referId, position, subTaskId] : {std::tuple(kFirstRefer, 1, 70), {kSecondRefer, 2, 71}}) {
            ReferData refer;
            refer.referId = referId;
            refer.referIdx = position;
            refer.taskId = kTask;
            refer.subTaskId = subTaskId;
            refer.acceptNpcId = kGiver;
            refer.replyNpcId = kReplier;
            tasks.dicReferDatas.Set(referId, refer);
        }
        SubTaskData steps{70, "", "", "", {}};
        // The middle probe watches the talker and claims two values, which shifts the third one's
        // start by two.
        steps.lstSteps.Add(
            {"", {New<ProbeTarget>(calls), New<ProbeTarget>(calls, kTalker, 2), New<ProbeTarget>(calls)}});
        steps.lstSteps.Add({"", {New<ProbeTarget>(calls, kTalker)}});
        tasks.dicSubTaskDatas.Set(70, steps);
        SubTaskData four{71, "", "", "", {}};
        // Four steps without targets make each step a quarter of the second stage.
        for (int32_t step = 0; step < 4; ++step) four.lstSteps.Add({"", {}});
        tasks.dicSubTaskDatas.Set(71, four);

        Messenger<int32_t>::AddListener(Event::Key_NewTask, [this](int32_t id) { Note("new", id); });
        Messenger<int32_t, int32_t>::AddListener(Event::Key_TaskStepChange,
                                                 [this](int32_t id, int32_t step) { Note("step", id, step); });
        Messenger<int32_t, int32_t, int32_t>::AddListener(
            Event::Key_TaskRefresh,
            [this](int32_t id, int32_t refer, int32_t param) { Note("refresh", id, refer, param); });
        Messenger<>::AddListener(Event::Key_RefreshTarckTask, [this] { events.push_back("tracked"); });
        Messenger<>::AddListener(Event::Key_UpdateTaskProgress, [this] { events.push_back("progress"); });
    }

    // Joins the name and the values with spaces, so "step" with 40 and 1 becomes "step 40 1".
    template <class... Values>
    void Note(std::string_view what, Values... values) {
        events.push_back(Text::Join(std::vector<std::string>{std::string(what), ToText(values)...}, " "));
    }

    // Only stores the value; the manager acts on it at the next OnRefresh.
    void SetStep(int32_t step) { Player::me()->SetTaskValue(kGroup, Task::SaveIdCurStep, step); }

    TaskManager& tasks = TaskManager::Instance();
    std::vector<std::string> calls;
};

TEST_F(TaskManagerTest, ARefreshMakesTheTaskAndLoadsItsStep) {
    // Value 6 is where the second probe starts, so that probe loads as done.
    Player::me()->SetTaskValue(kGroup, 6, 1);
    SetStep(1);
    tasks.OnRefresh(kTask, kFirstRefer, 1 << 16 | kGroup);
    const Ref<Task> task = tasks.GetTask(kTask);
    ASSERT_TRUE(task);
    EXPECT_EQ(task->curStep, 1);
    // Loading begins at value 5. The second probe claims 6 and 7, so the third starts at 8. The
    // list is exact and has no "start", so a refresh loads targets without starting them.
    EXPECT_THAT(calls, ElementsAre("load 1003.5", "load 1003.6", "load 1003.8"));
    EXPECT_THAT(events, ElementsAre("new 40", "tracked", "step 40 1", "refresh 40 7 66539", "progress"));
    EXPECT_EQ(Player::me()->GetTaskValue(TaskManager::kTrackGroup, 1), kTask);

    int32_t found = 0;
    EXPECT_EQ(tasks.CheckTaskOnNpc(kTalker, found), 0) << "Its second target is done";

    // Cleared so that the lists below hold the second refresh alone.
    calls.clear();
    events.clear();
    SetStep(2);
    tasks.OnRefresh(kTask, kSecondRefer, kGroup);
    EXPECT_EQ(tasks.GetTask(kTask)->referId, kFirstRefer) << "A held task keeps its refer";
    // The old step's targets are closed before the new one's load, and the new step uses the
    // values from 5 on again.
    EXPECT_THAT(calls, ElementsAre("close finish", "close finish", "close finish", "load 1003.5"));
    EXPECT_EQ(tasks.CheckTaskOnNpc(kTalker, found), 1) << "The last step ends there";
    EXPECT_EQ(found, kTask);

    calls.clear();
    events.clear();
    // The low bits are 0 now, so the task goes, and its tracking entry with it. The reason is
    // spelled "Finish" here, unlike the "finish" of a step change.
    tasks.OnRefresh(kTask, kFirstRefer, 1 << 16);
    EXPECT_FALSE(tasks.GetTask(kTask));
    EXPECT_THAT(calls, ElementsAre("close Finish"));
    EXPECT_THAT(events, ElementsAre("step 40 0", "refresh 40 7 65536", "progress"));
    EXPECT_FALSE(tasks.IsBeTracked(kTask));
    EXPECT_EQ(Player::me()->GetTaskValue(TaskManager::kTrackGroup, 1), 0);
}

TEST_F(TaskManagerTest, ALostConnectionForgetsTheTasksWithoutClosingTheirTargets) {
    // Paired with UnInitMgr at the end, because the manager is a singleton and outlives the test.
    tasks.InitMgr();
    SetStep(1);
    tasks.OnRefresh(kTask, kFirstRefer, kGroup);
    // Removes the entry of the load, so that whatever is noted afterwards comes from the
    // broadcast.
    calls.clear();
    Messenger<>::Broadcast(Event::Key_NetDisconnect);
    EXPECT_FALSE(tasks.GetTask(kTask));
    EXPECT_TRUE(tasks.GetPlayerTaskTracks().IsEmpty());
    EXPECT_THAT(calls, testing::IsEmpty()) << "the server loads them again";
    tasks.UnInitMgr();
}

TEST_F(TaskManagerTest, AStepOutsideTheSubTaskWaitsForTheReplier) {
    // Sub-task 70 has steps 1 and 2, so 0 and 3 lie just outside on either side.
    for (const int32_t step : {0, 3}) {
        events.clear();
        SetStep(step);
        tasks.OnRefresh(kTask, kFirstRefer, kGroup);
        EXPECT_EQ(tasks.GetTask(kTask)->curStep, -1);
        EXPECT_THAT(events, testing::Contains("step 40 -1")) << step;
        // Drops the task, so that the next round makes it anew.
        tasks.OnRefresh(kTask, kFirstRefer, 0);
    }
    SetStep(9);
    tasks.OnRefresh(kTask, kFirstRefer, kGroup);
    int32_t found = 0;
    EXPECT_EQ(tasks.CheckTaskOnNpc(kReplier, found), 1);
    // The first of two stages counts as complete while it waits for the replier: 1 / 2 is 50 per
    // cent.
    EXPECT_FLOAT_EQ(tasks.GetTaskProgress(kTask), 50);
}

TEST_F(TaskManagerTest, TheReplierCountsOnTheMapOfItsLink) {
    LevelManager::Instance().currentMapId = 1;
    SetStep(9);
    int32_t found = 0;
    // The third field of a link names the map, and of the two used here only village matches map
    // 1. Without a link, or with a malformed one, the replier counts on the current map.
    const std::pair<const char*, int32_t> links[] = {
        {"<npcpos=陳伯,0,village,13>", 1}, {"<npcpos=陳伯,0,field,13>", 0}, {"no link", 1}, {"<npcpos=陳伯>", 1}};
    for (const auto& [link, answer] : links) {
        tasks.dicReferDatas[kFirstRefer].replyDynamicDesc = link;
        tasks.OnRefresh(kTask, kFirstRefer, kGroup);
        // Asks twice, because a malformed link must be logged once and not at every look.
        for (int32_t tick = 0; tick < 2; ++tick) EXPECT_EQ(tasks.CheckTaskOnNpc(kReplier, found), answer) << link;
        tasks.OnRefresh(kTask, kFirstRefer, 0);
    }
    EXPECT_EQ(log.Take().size(), 1u) << "The malformed link is logged, once";
}

TEST_F(TaskManagerTest, AnNpcOffersTheStageAfterTheLastOneFinished) {
    constexpr int32_t kSecondGiver = 12;
    tasks.dicReferDatas[kSecondRefer].acceptNpcId = kSecondGiver;
    int32_t found = -1;
    // -1 means that no stage is finished yet. From CheckTaskOnNpc, 2 is an offer, 1 is a held task
    // that goes on at this NPC, and 0 is neither and also resets found.
    EXPECT_EQ(tasks.GetFinishedIdx(kTask), -1);
    EXPECT_EQ(tasks.CheckTaskOnNpc(kGiver, found), 2) << "Before any stage is finished, the first is offered";
    EXPECT_EQ(found, kTask);
    EXPECT_EQ(tasks.CheckTaskOnNpc(kSecondGiver, found), 0);
    EXPECT_EQ(found, 0);
    Player::me()->SetTaskValue(TaskManager::kFinishedReferGroup, kTask, kFirstRefer);
    EXPECT_EQ(tasks.GetFinishedIdx(kTask), 1);
    EXPECT_EQ(tasks.CheckTaskOnNpc(kGiver, found), 0);
    EXPECT_EQ(tasks.CheckTaskOnNpc(kSecondGiver, found), 2);
    EXPECT_EQ(found, kTask);
    // 999 is no refer of this task. The finished position then equals the number of stages, 2, so
    // no stage is left to offer.
    Player::me()->SetTaskValue(TaskManager::kFinishedReferGroup, kTask, 999);
    EXPECT_EQ(tasks.GetFinishedIdx(kTask), 2);
    EXPECT_FALSE(tasks.CanAcceptTask(kGiver, found));
}

TEST_F(TaskManagerTest, ProgressCountsStagesAndSteps) {
    SetStep(2);
    tasks.OnRefresh(kTask, kSecondRefer, kGroup);
    // A held task keeps its refer, so it is dropped before it is taken again.
    tasks.OnRefresh(kTask, kFirstRefer, 0);
    tasks.OnRefresh(kTask, kSecondRefer, kGroup);
    // One finished stage and one of four steps in the second: (1 + 1/4) / 2 is 62.5 per cent.
    EXPECT_FLOAT_EQ(tasks.GetTaskProgress(kTask), 62.5f);
    EXPECT_EQ(tasks.GetCurMainTaskId(), kTask);
    EXPECT_FLOAT_EQ(tasks.GetCurMainTaskProgress(), 62.5f);
    EXPECT_FLOAT_EQ(tasks.GetTaskProgress(kTask - 1), 0) << "An earlier task is not of the main type";
}

TEST_F(TaskManagerTest, TheTwentyFirstTrackedTaskPushesOutTheFirst) {
    // Fills the list to its limit. Adding 5 again is refused as a duplicate, while 21 is new and
    // displaces 1, the oldest.
    for (int32_t taskId = 1; taskId <= TaskManager::MAX_TRACK_TASK; ++taskId) EXPECT_TRUE(tasks.AddTracedTask(taskId));
    EXPECT_FALSE(tasks.AddTracedTask(5));
    EXPECT_TRUE(tasks.AddTracedTask(21));
    EXPECT_EQ(tasks.GetPlayerTaskTracks().First(), 2);
    EXPECT_EQ(Player::me()->GetTaskValue(TaskManager::kTrackGroup, 1), 0);
    EXPECT_EQ(Player::me()->GetTaskValue(TaskManager::kTrackGroup, 20), 21);
    EXPECT_TRUE(tasks.RemoveTracedTask(21));
    EXPECT_FALSE(tasks.RemoveTracedTask(21));
}

TEST_F(TaskManagerTest, OffersAndAwardsBecomeDialogs) {
    List<Ref<DialogData>> dialogs;
    Messenger<Ref<DialogData>>::AddListener(Event::Key_AddDialogData,
                                            [&](const Ref<DialogData>& dialog) { dialogs.Add(dialog); });
    tasks.OnAccept(kTask, kFirstRefer, kGiver);
    tasks.OnAward(kTask, kFirstRefer, kReplier);
    ASSERT_EQ(dialogs.Count(), 2);
    const auto accept = dialogs[0].Cast<TaskAcceptOrFinishData>();
    EXPECT_EQ(accept->DialogType, eDialogType::TaskAccept);
    // Despite its name, SubTaskIdx carries the refer id here, and Param carries the NPC.
    EXPECT_EQ(accept->SubTaskIdx, kFirstRefer);
    EXPECT_EQ(accept->Param, kGiver);
    EXPECT_EQ(dialogs[1]->DialogType, eDialogType::TaskReward);
}

TEST_F(TaskManagerTest, FinishedRowsCountDownInACircle) {
    // This entry is for type 1 while the task is switched to type 2, and the order reported is
    // still this entry's 4.
    TaskTypeSetting::Instance().type2Template.Set(1, {.nTypeID = 1, .nOrder = 4});
    tasks.dicTaskDatas[kTask].attributes.Set("TaskType", "2");
    SetStep(9);
    tasks.OnRefresh(kTask, kFirstRefer, kGroup);
    std::vector<int32_t> orders;
    int32_t order = 0;
    int32_t order2 = 0;
    for (int32_t row = 0; row < 10; ++row) {
        EXPECT_TRUE(tasks.IsCompletedTask(tasks.GetTask(kTask), "row", order, order2));
        orders.push_back(order2);
    }
    EXPECT_EQ(order, 4);
    // order2 falls by one per call through nine values, 99999 to 99991, and then starts over, so
    // the counter lives on between calls.
    EXPECT_THAT(orders, ElementsAre(99999, 99998, 99997, 99996, 99995, 99994, 99993, 99992, 99991, 99999));
    EXPECT_FALSE(tasks.IsCompletedTask(nullptr, "row", order, order2));
}

TEST_F(TaskManagerTest, AFunctionCompletesTheRequiredValuesOfTrackedTasks) {
    const Ref<TaskTarget> required = TaskTarget::Create("RequireTaskValue");
    ASSERT_TRUE(required);
    // The first two parameters are the group and id of the value to set, and the seventh is the
    // number of the function that completes it.
    required->InitTarget({"2", "9", "", "", "action", "line", "7", "0"});
    tasks.dicSubTaskDatas[70].lstSteps[1].lstTargets.Add(required);
    SetStep(2);
    tasks.OnRefresh(kTask, kFirstRefer, kGroup);
    // 3 does not match the target's 7, so the value stays at 0.
    tasks.SetCompleteTarget(3);
    EXPECT_EQ(Player::me()->GetTaskValue(2, 9), 0);
    tasks.SetCompleteTarget(7);
    EXPECT_EQ(Player::me()->GetTaskValue(2, 9), 1);
}

TEST_F(TaskManagerTest, ClosingTheScratchCardCompletesItsTargetsEvenUnrubbed) {
    const Ref<TaskTarget> required = TaskTarget::Create("RequireTaskValue");
    // Here the function number is 3, the one that closing the card completes.
    required->InitTarget({"2", "9", "", "", "action", "line", "3", "0"});
    tasks.dicSubTaskDatas[70].lstSteps[1].lstTargets.Add(required);
    SetStep(2);
    tasks.OnRefresh(kTask, kFirstRefer, kGroup);
    const Ref<UIMF> card = SceneObject::Create("UIMF")->AddComponent<UIMF>();
    card->close = SceneObject::Create("close", card->Owner());
    // The close object is inactive, yet CloseWindow still sets the target's value to 1.
    card->close->SetActive(false);
    card->CloseWindow();
    EXPECT_EQ(Player::me()->GetTaskValue(2, 9), 1);
    DestroyNow(card->Owner());
}

}  // namespace
