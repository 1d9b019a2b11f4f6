/*
 * Drives the automatic task tick by tick and checks when it follows its quest, waits, hands over
 * to a dungeon or ends. LogicUpdate makes the decisions; the fixture writes the broadcasts for
 * starts and stops into events, so tests can compare their order. Many tests use a link that
 * nobody handles: following it stops the task, and so autoTask turning false proves that the click
 * took place. Tests that need the task to live on call InitMgr of the LinkManager first. The task
 * data and the notice about a change are separate steps, and tests give the data first.
 */
#include "app/GameClient.h"
#include "core/Messenger.h"
#include "hud/main/tips/UIProgressTips.h"
#include "map/LevelManager.h"
#include "map/MapEvents.h"
#include "map/MapManager.h"
#include "map/autoplay/AutoFightManager.h"
#include "map/autoplay/AutoTaskManager.h"
#include "map/links/LinkManager.h"
#include "support/game/WorldTest.h"
#include "tasks/TaskManager.h"
#include "tasks/windows/UIDialog.h"
#include "tasks/windows/tracker/UITaskItem.h"
#include "ui/UIEvents.h"
#include "world/npc/NpcAi.h"
#include "world/player/Player.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
namespace Event = MessengerKeyDefine;

constexpr int32_t kDungeon = 90;
constexpr int32_t kVillage = 1;
/// The player's task that the quests are steps of, at its one stage.
constexpr int32_t kTask = 40, kRefer = 7, kSubTask = 70, kGroup = 1003;
/// A link that the link handling does not know: following it stops the automatic task, which shows the click.
const AutoTaskInfo kUnknownLink("[nowhere=1]", "", kTask, 1);

/// A tracker entry that follows the quest that the test gives it.
class Entry final : public UITaskItem {
public:
    AutoTaskInfo quest;

    // The manager asks the entry for its quest, so a test can change quest between two calls and
    // have the same entry stand for another one.
    AutoTaskInfo GetAutoTaskInfo() override { return quest; }
};

class AutoTaskTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        me = world->AddOwnPlayer();
        runner.InitMgr();
        // The type of a map decides what is allowed on it. The prison row leaves CanCallOut empty,
        // which counts as not allowed, and the mission row is the one marked as a mission map.
        MapManager::Instance().OnLoadConfig(
            "forbiddenitem_mapstate", AsBytes("MapType\tCanCallIn\tCanCallOut\tIsMissionMap\tForbitBattleFirst\n-\n"
                                              "mission\t1\t1\t1\t1\nprison\t1\t\t0\t0\n"));
        const Ref<MapSettingInfo> dungeon = New<MapSettingInfo>();
        dungeon->nMapId = kDungeon;
        dungeon->mapType = "mission";
        // Registered under its id so that EnterMap(kDungeon) leads to a map of the mission type.
        MapManager::Instance().dicMapList.Set(kDungeon, dungeon);
        // The event is captured by value, because the loop variable is gone by the time a
        // broadcast arrives.
        for (const Symbol event : {Event::Key_StopAutoTask, Event::Key_StartDngTask})
            Messenger<>::AddListener(event, [this, event] { events.push_back(std::string(event.Text())); });
        Messenger<AutoTaskInfo>::AddListener(Event::Key_StartAutoTask,
                                             [this](const AutoTaskInfo&) { events.push_back("Key_StartAutoTask"); });
        // Standing is one of the states in which the manager may click; in most others it waits.
        me->doing = NPC_DOING::do_stand;
        HoldTheTask();
    }

    // The stage has to be in the dictionaries before OnRefresh names it. The ids link up: stage 7
    // belongs to task 40 and points to sub-task 70, which has one step.
    static void HoldTheTask() {
        TaskManager& tasks = TaskManager::Instance();
        tasks.dicTaskDatas.Set(kTask, TaskData{kTask, "任務", "", 0, {}, {}});
        tasks.dicReferDatas.Set(kRefer, {.referId = kRefer, .referIdx = 1, .taskId = kTask, .subTaskId = kSubTask});
        SubTaskData steps{kSubTask, "", "", "", {}};
        steps.lstSteps.Add({"", {}});
        tasks.dicSubTaskDatas.Set(kSubTask, steps);
        tasks.OnRefresh(kTask, kRefer, kGroup);
    }

    // Group 0 takes the stage away. The runner is not told by this, so tests call OnTaskChange
    // afterwards.
    static void HandIn() { TaskManager::Instance().OnRefresh(kTask, kRefer, 0); }

    void TearDown() override {
        // Comes before the base class clears the world, while what the manager works with is still
        // there.
        runner.UnInitMgr();
        WorldTest::TearDown();
    }

    static void EnterMap(int32_t mapId) { LevelManager::Instance().currentMapId = mapId; }

    AutoTaskManager& runner = AutoTaskManager::Instance();
    Ref<Npc> me;
};

TEST_F(AutoTaskTest, StartsOnceForAQuestUnlessResumedAndNeverWithoutALink) {
    List<std::string> tips;
    Messenger<std::string>::AddListener(Event::Key_PushScreenTips, [&](const std::string& tip) { tips.Add(tip); });
    // An empty link gives the player a tip, and neither the flag nor an event changes.
    runner.StartTask(AutoTaskInfo("", "", 40, 1), false);
    EXPECT_FALSE(runner.autoTask);
    EXPECT_THAT(tips, ElementsAre("這個任務沒有可追蹤的目標"));

    runner.StartTask(kUnknownLink, false);
    runner.StartTask(kUnknownLink, false);
    EXPECT_THAT(events, ElementsAre("Key_StartAutoTask")) << "the same quest again is ignored";
    // The second argument marks a resumption, which starts the same quest again and broadcasts
    // again.
    runner.StartTask(kUnknownLink, true);
    EXPECT_THAT(events, ElementsAre("Key_StartAutoTask", "Key_StartAutoTask"));
    EXPECT_TRUE(runner.GetAutoTaskInfo().IsEquals(kUnknownLink));
}

TEST_F(AutoTaskTest, WaitsWhileTheGameIsBusyAndClicksOnceItIsIdle) {
    struct Busy {
        const char* what;
        std::function<void(bool)> set;
    };
    // Each entry switches one reason to wait on and off. They are tried one at a time, so a tick
    // that does not click can be put down to that reason.
    const Busy states[] = {
        {"a dialog", [](bool on) { UIDialog::IsDialog = on; }},
        {"a progress bar", [](bool on) { UIProgressTips::IsEnabled = on; }},
        {"a question of the tracker", [this](bool on) { runner.isStopTask = on; }},
        {"the time after a cut scene",
         [](bool on) { AutoTaskManager::nextForceDirtyTime = on ? Time::Now() + 10 : 0; }},
        {"an NPC to protect", [](bool on) { Player::me()->protectNPC = on ? 20 : 0; }},
        {"a player who is neither standing nor running",
         [this](bool on) { me->doing = on ? NPC_DOING::do_skill : NPC_DOING::do_stand; }},
    };
    for (const Busy& busy : states) {
        // The click at the end of each round stopped the task and cleared its quest, so the same
        // quest is not ignored as a repeat here.
        runner.StartTask(kUnknownLink, false);
        busy.set(true);
        runner.LogicUpdate();
        EXPECT_TRUE(runner.autoTask) << busy.what;
        busy.set(false);
        runner.LogicUpdate();
        EXPECT_FALSE(runner.autoTask) << busy.what << ": the click follows the unknown link and stops";
    }
    EXPECT_TRUE(runner.GetAutoTaskInfo().IsEmpty());

    // Here the link is the word none: OnDoTask reports false and ends the task.
    runner.StartTask(AutoTaskInfo("none", "", 40, 1), false);
    EXPECT_FALSE(runner.OnDoTask(runner.GetAutoTaskInfo())) << "nothing to do";
    EXPECT_FALSE(runner.autoTask);
}

TEST_F(AutoTaskTest, AHandedInTaskEndsItAtTheNextIdleTickUnlessItsNextStageIsOffered) {
    // A link that the link handling follows, which keeps the automatic task on.
    LinkManager::Instance().InitMgr();
    // The link comes out as [askaward=40,7], the hand-in of the stage that the fixture holds.
    runner.StartTask(AutoTaskInfo(Format("[askaward={0},{1}]", kTask, kRefer), "", kTask, -1), false);
    runner.LogicUpdate();
    ASSERT_TRUE(runner.autoTask);

    // The data goes first and the notice second. The notice alone ends nothing: the manager looks
    // at what is left at its next idle tick, which gives a dialog with an offer time to open.
    HandIn();
    runner.OnTaskChange(kTask, kRefer, 0);
    EXPECT_TRUE(runner.autoTask) << "the notice that ends the stage comes before the offer of the next";
    UIDialog::IsDialog = true;
    runner.LogicUpdate();
    EXPECT_TRUE(runner.autoTask) << "an offer is waited out";
    UIDialog::IsDialog = false;
    runner.LogicUpdate();
    EXPECT_FALSE(runner.autoTask) << "nothing is left to do, and the link left behind is not followed";
    EXPECT_THAT(events, ElementsAre("Key_StartAutoTask", "Key_StopAutoTask"));
}

TEST_F(AutoTaskTest, AStageTakenFromAnOfferIsWaitedForPastTheDialogsEnd) {
    LinkManager::Instance().InitMgr();
    runner.StartTask(AutoTaskInfo(Format("[askaward={0},{1}]", kTask, kRefer), "", kTask, -1), false);
    runner.LogicUpdate();
    HandIn();
    runner.OnTaskChange(kTask, kRefer, 0);
    UIDialog::IsDialog = true;
    runner.LogicUpdate();

    // The offer is taken, and the dialog gone a round trip before the stage comes.
    runner.AwaitOfferedStage();
    UIDialog::IsDialog = false;
    // Several ticks, because the wait has to last until the stage comes and not just for one tick.
    for (int32_t tick = 0; tick < 3; ++tick) runner.LogicUpdate();
    EXPECT_TRUE(runner.autoTask) << "the chain ends while its next stage is on its way";
    // The new stage arrives as data and notice, and the notice with a group ends the wait.
    HoldTheTask();
    runner.OnTaskChange(kTask, kRefer, kGroup);
    runner.LogicUpdate();
    EXPECT_TRUE(runner.autoTask);

    // Once come, the stage waited for no longer holds the end off.
    HandIn();
    // The same hand-in as before, now with no stage to wait for, so one idle tick is enough to end
    // the task.
    runner.OnTaskChange(kTask, kRefer, 0);
    runner.LogicUpdate();
    EXPECT_FALSE(runner.autoTask);
    EXPECT_THAT(events, ElementsAre("Key_StartAutoTask", "Key_StopAutoTask"));
}

TEST_F(AutoTaskTest, ARebuiltTrackerEntryOfAnotherQuestTakesOver) {
    const Ref<SceneObject> root = SceneObject::Create("GameClient");
    root->AddComponent<GameClient>();
    RunFrames();
    // Drops what the start of the GameClient has logged, so that it does not count against the
    // test. The same is done after its destruction.
    log.Take();
    const Ref<Entry> entry = SceneObject::Create("entry")->AddComponent<Entry>();
    const AutoTaskInfo other("[pos= ,0,1,10,20]", "", 41, 2);
    entry->quest = other;
    // The task is off, so a rebuilt entry must not start it, whatever its quest.
    runner.StartTaskLate(entry, true);
    EXPECT_FALSE(runner.autoTask) << "nothing happens while the automatic task is off";

    runner.StartTask(kUnknownLink, false);
    // Switched on by hand to tell the two cases apart: the running quest leaves the fight alone,
    // another quest stops it.
    AutoFightManager::Instance().autoFight = true;
    entry->quest = kUnknownLink;
    runner.StartTaskLate(entry, false);
    EXPECT_TRUE(runner.GetAutoTaskInfo().IsEquals(kUnknownLink));
    EXPECT_TRUE(AutoFightManager::Instance().autoFight) << "the entry of the running quest changes nothing";

    entry->quest = other;
    runner.StartTaskLate(entry, false);
    EXPECT_TRUE(runner.GetAutoTaskInfo().IsEquals(other));
    EXPECT_FALSE(AutoFightManager::Instance().autoFight) << "the new quest stops the fight";
    EXPECT_TRUE(runner.autoTask);
    DestroyNow(root);
    RunFrames();
    log.Take();
}

TEST_F(AutoTaskTest, AMapThatMayNotBeCalledOutOfStopsIt) {
    const Ref<MapSettingInfo> prison = New<MapSettingInfo>();
    prison->mapType = "prison";
    // The map info alone is set, and its type leads to the prison row of the table.
    LevelManager::Instance().loadMapInfo = prison;
    runner.StartTask(AutoTaskInfo("[pos= ,0,1,10,20]", "", 40, 1), false);
    runner.LogicUpdate();
    EXPECT_FALSE(runner.autoTask);
    EXPECT_THAT(events, ElementsAre("Key_StartAutoTask", "Key_StopAutoTask"));
}

TEST_F(AutoTaskTest, OnADungeonMapOnlyAWholeStopEndsItAndTheDungeonAsksOncePerSecond) {
    runner.StartTask(kUnknownLink, false);
    EnterMap(kDungeon);
    // With false the stop is ignored on a dungeon map; true, used further down, ends the task
    // there too.
    runner.StopTask(false);
    EXPECT_TRUE(runner.autoTask);
    // The unknown link would stop the task if it were clicked, so the flag staying on shows that
    // no click is made on this map.
    runner.LogicUpdate();
    EXPECT_TRUE(runner.autoTask) << "the dungeon's own automatic task takes over";

    Messenger<bool>::AddListener(Event::Key_SwitchFightUI,
                                 [this](bool on) { events.push_back(on ? "fight ui on" : "fight ui off"); });
    events.clear();
    EXPECT_TRUE(runner.StartDngTask());
    EXPECT_THAT(events, ElementsAre("Key_StartDngTask", "fight ui on"));
    events.clear();
    // 25 ticks spread over 2 seconds bring two requests, so the limit goes by time and not by
    // ticks.
    for (int32_t tick = 0; tick < 25; ++tick) {
        runner.LogicUpdate();
        RunFrames(4);  // 0.08 s: 2 s in all
    }
    EXPECT_THAT(events, ElementsAre("Key_StartDngTask", "Key_StartDngTask"));

    events.clear();
    const Ref<Npc> boar = world->Add(50, Breed::Boar, kSquare + Vector2(2, 0));
    // With a target set and 2 seconds gone by, the time limit is no longer a reason, and the
    // target alone holds the request back.
    me->ai->targetId = boar->id;
    RunSeconds(2);
    runner.LogicUpdate();
    EXPECT_THAT(events, IsEmpty()) << "no request while the player has a target";

    runner.StopTask(true);
    EXPECT_FALSE(runner.autoTask) << "a whole stop ends it on a dungeon map too";
    // The quest's task and the dungeon's have separate flags, and a whole stop of the first leaves
    // the second on.
    EXPECT_TRUE(runner.dngAutoTask);

    events.clear();
    // Leaving the map sends no notice to the manager; its next tick sees the other map, ends the
    // dungeon task and turns the fight display off.
    EnterMap(kVillage);
    runner.LogicUpdate();
    EXPECT_FALSE(runner.dngAutoTask) << "off the dungeon's map";
    EXPECT_THAT(events, ElementsAre("fight ui off"));
}

TEST_F(AutoTaskTest, APausedDungeonTaskResumesWhenItsTimeHasPassed) {
    EnterMap(kDungeon);
    runner.StartDngTask();
    runner.StopDngTaskForSeconds(1);
    EXPECT_FALSE(runner.dngAutoTask);
    RunSeconds(0.5);
    // Half a second in, a second pause moves the end from 1.0 to 1.5. At 1.2 the task is therefore
    // still off, and at 1.6 it is on again.
    runner.StopDngTaskForSeconds(1);
    RunSeconds(0.7);
    runner.LogicUpdate();
    EXPECT_FALSE(runner.dngAutoTask) << "the second pause moved the time on";
    RunSeconds(0.4);
    runner.LogicUpdate();
    EXPECT_TRUE(runner.dngAutoTask);

    // A plain stop also cancels a planned resumption, so the 2 seconds that follow bring nothing
    // back.
    runner.StopDngTask(false);
    RunSeconds(2);
    runner.LogicUpdate();
    EXPECT_FALSE(runner.dngAutoTask) << "a stop forgets the time";
}

}  // namespace
