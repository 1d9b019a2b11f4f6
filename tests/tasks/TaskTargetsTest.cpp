/*
 * Exercises the task targets: making them by name, filling them from string parameters, loading
 * their state from the player's values, and the texts, marks and routines that follow. A target is
 * created, given its parameters, bound to a task and then loaded from a slot, a task value that
 * holds its progress. Make covers the first three steps and SetValue with LoadTarget or Reload the
 * last. Open targets leave marks on the shared task, and Close or a finished slot takes them away.
 * The later fixtures drop the duration texts or add a scene object on which routines run frame by
 * frame.
 */
#include "app/GameClient.h"
#include "base/Files.h"
#include "base/Text.h"
#include "base/reflect/ByName.h"
#include "core/Messenger.h"
#include "data/StringsMgr.h"
#include "map/LevelManager.h"
#include "map/MapManager.h"
#include "map/links/LinkManager.h"
#include "support/engine/BuildFolders.h"
#include "support/engine/SceneTest.h"
#include "tasks/Task.h"
#include "tasks/TaskManager.h"
#include "tasks/TaskTarget.h"
#include "tasks/targets/KillTargets.h"
#include "tasks/targets/PlaceTargets.h"
#include "tasks/targets/TalkTargets.h"
#include "tasks/targets/TimerTargets.h"
#include "tasks/targets/ValueTargets.h"
#include "ui/UIEvents.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace {

using testing::ElementsAre;

// The group in which the tests keep the slots of their targets. It is one of the groups that the
// fixture lists in task_def.
constexpr int32_t kSaveGroup = 1001;

class TaskTargetsTest : public SceneTest {
protected:
    /// With the sample's string table, or with all of it but the texts of a duration.
    explicit TaskTargetsTest(bool withDurations = true) {
        TaskManager::Instance().OnLoadConfig("task_def",
                                             AsBytes("TASK_GROUP\n-\n1001\n2008\n2024\n4022\n4416\n4667\n7000\n"));
        List<std::string> rows =
            Text::Split(Files::ReadText(BuildFolders::SampleSources() / "settings/stringtable.txt"), '\n');
        // Only the rows for durations go; the rest of the table stays, so a text that shows no
        // duration can still be made.
        if (!withDurations) rows.RemoveAll([](const std::string& row) { return row.starts_with("C_STR_TIMEDESC_"); });
        StringsMgr::OnLoadConfig("stringtable", AsBytes(Text::Join(rows, "\n")));
        task->curStep = 1;
    }

    /// A target of the kind, made from the parameters as a task file gives them, bound to `task`.
    template <class Kind = TaskTarget>
    Ref<Kind> Make(std::string_view kind, const List<std::string>& parameters) {
        // Creation can give null for an unknown kind, so the name must be one of those that
        // TaskTarget::Create knows.
        const Ref<TaskTarget> target = TaskTarget::Create(kind);
        // The parameters are read before the task is set, so InitTarget cannot rely on the task.
        target->InitTarget(parameters);
        target->task = task;
        // The new reference is taken while target still holds the object. A wrong Kind gives null,
        // and the expectation after it reports that without ending the test.
        const Ref<Kind> made = dynamic_cast<Kind*>(target.Get());
        EXPECT_TRUE(made) << kind;
        return made;
    }

    static void SetValue(int32_t group, int32_t number, int32_t value) {
        // The group is made unsigned before the shift and fills the high half: group 1001 with
        // number 5 is 1001 << 16 | 5.
        Player::me()->SetTaskValueEx(static_cast<uint32_t>(group) << 16 | number, value, false);
    }

    /// As the task reloads a step at each refresh: it closes the target and loads it again from the slot.
    static int32_t Reload(TaskTarget& target, int32_t number = 5) {
        target.Close("finish");
        // The result is the number of slots the target takes up: 1 for most kinds here, 0 for one
        // that leaves its place to the next.
        return target.LoadTarget(kSaveGroup, number);
    }

    // Shared by all targets of a test, so the marks that one leaves in npcMenus or
    // npcExclusiveDialogs can be read here.
    Ref<Task> task = New<Task>(42, 0, 0, TaskData(), SubTaskData(), ReferData());
};

TEST_F(TaskTargetsTest, EveryKindIsMadeByItsExactNameAndNamesItself) {
    // The left name is the one to create by, the right one what GetName returns. They differ for
    // TalkSelectTask and TargetUseItem, which give the names of other kinds.
    const std::pair<const char*, const char*> kinds[] = {
        {"TaskTarget", "TaskTarget"},
        {"TalkWithNpc", "TalkWithNpc"},
        {"TalkSelectTask", "TalkWithNpc"},
        {"TalkWithNpc4CdTime", "TalkWithNpc4CdTime"},
        {"TalkWithNpc4Mission", "TalkWithNpc4Mission"},
        {"GiveItem", "GiveItem"},
        {"ProtectNpc", "ProtectNpc"},
        {"GoPos", "GoPos"},
        {"GoPos4Mission", "GoPos4Mission"},
        {"GoPos4Cutscene", "GoPos4Cutscene"},
        {"TargetUseItem", "TaskTarget"},
        {"Cutscene", "Cutscene"},
        {"PlayerLevelUp", "PlayerLevelUp"},
        {"HitBoss", "HitBoss"},
        {"TargetKillNpc4Item", "TargetKillNpc4Item"},
        {"KillNpc", "KillNpc"},
        {"KillNpcCount", "KillNpcCount"},
        {"KillPlayer", "KillPlayer"},
        {"RequireTaskValue", "RequireTaskValue"},
        {"RequireTaskValueEx", "RequireTaskValueEx"},
        {"EmperorWar", "EmperorWar"},
        {"RescueNpc", "RescueNpc"},
        {"WithProcessAnim", "WithProcessAnim"},
        {"WithProcessStatic", "WithProcessStatic"},
        {"TimerPatrol", "TimerPatrol"},
        {"TimerTask", "TimerTask"},
        {"timertaskvalue", "timertaskvalue"},
        {"UseShortcut", "UseShortcut"},
        {"Send2NewWorld", "Send2NewWorld"},
    };
    for (const auto& [kind, name] : kinds) {
        const Ref<TaskTarget> target = TaskTarget::Create(kind);
        ASSERT_TRUE(target) << kind;
        EXPECT_EQ(target->GetName(), name);
        EXPECT_FALSE(target->HasTips()) << kind;
        // A name once looked up makes a new target of its kind each time.
        const Ref<TaskTarget> again = TaskTarget::Create(kind);
        ASSERT_TRUE(again) << kind;
        EXPECT_NE(again.Get(), target.Get()) << kind;
        EXPECT_EQ(ClassNameOf(*again), ClassNameOf(*target));
    }
    // The match is exact to the letter case: timertaskvalue is a kind, TimerTaskValue is none.
    // Names of other classes, such as Player, are refused too.
    for (const char* unknown : {"TimerTaskValue", "killnpc", "TaskTargetBase", "Player", "", "NpcMenuTarget",
                                "ExclusiveDialogTarget", "NpcProcessTarget", "TimerTarget"}) {
        EXPECT_FALSE(TaskTarget::Create(unknown)) << unknown;
        // The second lookup shows that a name that failed once goes on giving null.
        EXPECT_FALSE(TaskTarget::Create(unknown)) << unknown;
    }
}

TEST_F(TaskTargetsTest, ShortListsAndMalformedStrictNumbersFailTheMaking) {
    // Eight places are enough for these kinds, so what fails in such a list is its first entry and
    // not its length.
    const auto eight = [](std::string first) { return List<std::string>{first, "", "", "", "", "", "", ""}; };
    // Each list breaks one rule. RequireTaskValue gets seven places where eight are needed, and
    // RequireTaskValueEx gets eight where nine are needed. Elsewhere a strict number is a word, a
    // fraction or below zero, such as the -1 of KillNpc.
    const std::pair<const char*, List<std::string>> broken[] = {
        {"RequireTaskValue", {"1", "2", "", "", "do", "line", "0"}},
        {"RequireTaskValue", eight("Null")},
        {"KillNpc", eight("-1")},
        {"KillNpc", eight("boar")},
        {"RequireTaskValueEx", {"1", "2", "3", "", "", "", "", "1"}},
        {"TimerTask", {"60", "", ""}},
        {"TimerPatrol", {"", "1.5", "", ""}},
        {"UseShortcut", {"-3", ""}},
        {"TalkWithNpc", {"1", "", "", "", "", ""}},
        {"TalkWithNpc4CdTime", {"1", "", "", "", "", "", "", "", "", "2008", "22"}},
        {"GoPos", {"village", "10", "x", "2", ""}},
        {"GoPos4Mission", {"village", "10", "20", "2", "", "", ""}},
        {"TargetKillNpc4Item", {"101", "", "{x}", "", "3", "", "", ""}},
        {"PlayerLevelUp", {"10", ""}},
    };
    for (const auto& [kind, parameters] : broken) {
        const Ref<TaskTarget> target = TaskTarget::Create(kind);
        // Creation succeeds for each of these kinds; it is InitTarget that throws.
        EXPECT_THROW(target->InitTarget(parameters), Error) << kind << " " << parameters.Count();
    }

    // A lenient number that is none reads as 0, and the optional places may be left out.
    const Ref<RequireTaskValue> lenient =
        Make<RequireTaskValue>("RequireTaskValue", {"1", "2", "", "", "", "", "x", "y"});
    EXPECT_EQ(lenient->mExtendFuncId, 0);
    EXPECT_EQ(lenient->mExtendForceTask, 0);
    EXPECT_TRUE(Make("RequireTaskValueEx", {"1", "2", "3", "", "", "", "", "1", "7"}));
    EXPECT_TRUE(Make("KillNpcCount", {"10", "", "20", "", "", "name"}));
    EXPECT_TRUE(Make("Send2NewWorld", {}));
}

TEST_F(TaskTargetsTest, ATalkMarksItsNpcUntilItsSlotIsSet) {
    const Ref<TaskTarget> talk = Make("TalkWithNpc", {"1", "", "好", "話", "", "與村長交談", "[npcpos=...]"});
    SetValue(kSaveGroup, 5, 0);
    EXPECT_EQ(talk->LoadTarget(kSaveGroup, 5), 1);
    EXPECT_FALSE(talk->IsDone());
    // The mark is an entry under the npc's template id 1 with the value 0, so the default of -1
    // tells a missing entry from a real one.
    EXPECT_EQ(task->npcMenus.GetOr(1, -1), 0);
    EXPECT_EQ(talk->GetStaticDesc(), "與村長交談");
    EXPECT_EQ(talk->GetTargetDesc(), "[npcpos=...]");

    // A slot of 1 means done. The reload closes the target, which takes its mark away, and loading
    // a finished one adds no new mark.
    SetValue(kSaveGroup, 5, 1);
    Reload(*talk);
    EXPECT_TRUE(talk->IsDone());
    EXPECT_FALSE(task->npcMenus.ContainsKey(1));

    // Start opens the target again although the slot still holds 1: it resets the target's own
    // state and does not read the slot.
    talk->Start();
    EXPECT_FALSE(talk->IsDone());
    EXPECT_TRUE(task->npcMenus.ContainsKey(1));
}

TEST_F(TaskTargetsTest, ACoolDownIsDoneOnlyAtMinusOneAndShowsTheTimeLeft) {
    const auto cooling = [&](std::string timeType) {
        // Places 9 and 10 name the value that tells whether today's run is over, here group 7000,
        // number 1. Place 11 picks the kind of time line.
        return Make("TalkWithNpc4CdTime", {"2", "", "", "", "", "等候", "", "", "", "7000", "1", std::move(timeType)});
    };
    const Ref<TaskTarget> first = cooling("1");
    const Ref<TaskTarget> second = cooling("2");
    // The slot holds the seconds left. Neither 0 nor 65 ends the target; only -1 does.
    for (const int32_t value : {0, 65}) {
        SetValue(kSaveGroup, 5, value);
        EXPECT_EQ(first->LoadTarget(kSaveGroup, 5), 1);
        EXPECT_FALSE(first->IsDone()) << value;
        EXPECT_TRUE(task->npcMenus.ContainsKey(2));
    }
    // The second target is loaded once, after the loop, and so reads the last value, 65.
    second->LoadTarget(kSaveGroup, 5);
    // With 1 the run is still cooling down and the first target shows 65 seconds as 1分5秒. With 0
    // below, the same target shows the line for a finished day instead.
    SetValue(7000, 1, 1);
    EXPECT_EQ(first->GetStaticDesc(), "等候\n冷卻中，還要1分5秒");
    EXPECT_EQ(second->GetStaticDesc(), "等候\n[ff8a65]剩餘1分5秒[-]");
    SetValue(7000, 1, 0);
    EXPECT_EQ(first->GetStaticDesc(), "等候\n今日已完成");
    // A time type without a line of its own leaves just the text and its line break.
    EXPECT_EQ(cooling("9")->GetStaticDesc(), "等候\n");

    // At -1 the target is done, and the npc's mark goes with it.
    SetValue(kSaveGroup, 5, -1);
    Reload(*first);
    EXPECT_TRUE(first->IsDone());
    EXPECT_FALSE(task->npcMenus.ContainsKey(2));
}

class TaskTargetsWithoutDurationsTest : public TaskTargetsTest {
protected:
    // Passing false leaves out the duration texts, while the tests keep the helpers and the task
    // of the base fixture.
    TaskTargetsWithoutDurationsTest() : TaskTargetsTest(false) {}
};

TEST_F(TaskTargetsWithoutDurationsTest, ACoolDownShowsTheLinesThatNeedNoDuration) {
    const auto cooling = [&](std::string timeType) {
        const Ref<TaskTarget> target =
            Make("TalkWithNpc4CdTime", {"2", "", "", "", "", "等候", "", "", "", "7000", "1", std::move(timeType)});
        // The slot is loaded so that the target really holds the 65 seconds set below, and the
        // missing texts would matter if the time were formatted.
        target->LoadTarget(kSaveGroup, 5);
        return target;
    };
    // Sixty-five seconds left, and the cool-down's own value says that today's run is over.
    SetValue(kSaveGroup, 5, 65);
    SetValue(7000, 1, 0);
    // Type 1 needs the time only while the run is cooling down. The value in 7000 is 0, so its
    // line is made without any duration text.
    EXPECT_EQ(cooling("1")->GetStaticDesc(), "等候\n今日已完成");
    EXPECT_EQ(cooling("3")->GetStaticDesc(), "等候\n可以前往");
    EXPECT_EQ(cooling("9")->GetStaticDesc(), "等候\n");
    // A line that shows the time left still cannot be made without its texts.
    EXPECT_ANY_THROW(cooling("2")->GetStaticDesc());
}

TEST_F(TaskTargetsTest, AGiveItemTargetReadsTheWantedItemsOrLogsTheirText) {
    // Of the seven fields the first is passed over, 20,1,5,1 form the item's index, the x is not
    // read as a number, and the last is the count of 3.
    const Ref<GiveItem> give = Make<GiveItem>("GiveItem", {"1", "", "", "", "", "{0,20,1,5,1,x,3}", "交出藥草", ""});
    EXPECT_THAT(give->giveItems, ElementsAre(ItemIndex{20, 1, 5, 1}));
    EXPECT_THAT(give->giveItemsCount, ElementsAre(3));

    // One field fewer does not fail the making: the list of wanted items stays empty and the text
    // is logged as wrong.
    const Ref<GiveItem> tooShort = Make<GiveItem>("GiveItem", {"1", "", "", "", "", "{0,20,1,5,1,3}", "", ""});
    EXPECT_EQ(tooShort->giveItems.Count(), 0);
    EXPECT_THAT(log.Take(), ElementsAre("交道具任務配置錯誤"));
}

TEST_F(TaskTargetsTest, APlaceIsTheDynamicTextOrElseALinkToIt) {
    EXPECT_EQ(Make("GoPos", {"village", "10", "20", "2", "去井邊"})->GetTargetDesc(), "[pos= ,0,village,10,20]");
    // An empty last place counts the same as a missing one, so the link is built from the map and
    // the two coordinates.
    EXPECT_EQ(Make("GoPos", {"village", "10", "20", "2", "去井邊", ""})->GetTargetDesc(), "[pos= ,0,village,10,20]");
    EXPECT_EQ(Make("GoPos", {"village", "10", "20", "2", "去井邊", "井邊"})->GetTargetDesc(), "井邊");
    const Ref<TaskTarget> mission = Make("GoPos4Mission", {"village", "1", "2", "3", "a", "b", "靜", "動"});
    EXPECT_EQ(mission->GetStaticDesc(), "靜");
    EXPECT_EQ(mission->GetTargetDesc(), "動");
    // The map and its coordinates start at place 1 for this kind, not at place 0.
    EXPECT_EQ(Make("TargetUseItem", {"", "forest", "5", "6", "1", "", "用"})->GetTargetDesc(), "[pos= ,0,forest,5,6]");
    // A cut scene has neither a dynamic text nor a link, so its description is empty.
    EXPECT_EQ(Make("Cutscene", {"", "cutscene", "opening"})->GetTargetDesc(), "");
}

TEST_F(TaskTargetsTest, KillCountersMirrorTheirSlots) {
    const Ref<TaskTarget> boars = Make("KillNpc", {"101", "", "10", "", "", "野豬", "", "1"});
    // The slot already holds the wanted 10, so the target is done at its first load and sets no
    // dialog mark for npc 101.
    SetValue(kSaveGroup, 5, 10);
    EXPECT_EQ(boars->LoadTarget(kSaveGroup, 5), 1);
    EXPECT_TRUE(boars->IsDone());
    EXPECT_TRUE(boars->IsAutoTask());
    EXPECT_FALSE(task->npcExclusiveDialogs.ContainsKey(101));
    // The finished target is closed before the slot goes back to 3, and the next load starts from
    // a closed state.
    boars->Close("finish");

    SetValue(kSaveGroup, 5, 3);
    boars->LoadTarget(kSaveGroup, 5);
    // At 3 of 10 the target is open, so the mark for npc 101 appears.
    EXPECT_TRUE(task->npcExclusiveDialogs.ContainsKey(101));
    EXPECT_EQ(boars->GetTargetDesc(), "擊敗野豬 10");
    EXPECT_EQ(boars->GetStaticDesc(), "擊敗[ffd24d][-]:[3/10]");

    // The hunt counts in numbers 5 and 6 whatever its place, and leaves its place to the next target.
    const Ref<TaskTarget> hunt = Make("KillNpcCount", {"30", "", "20", "", "", "怪物", "沿途"});
    SetValue(kSaveGroup, 6, 5);
    // Number 66 of group 4022 is today's count, which the second line of the static text shows as
    // 12.
    SetValue(4022, 66, 12);
    // The result is 0, so the place asked for, number 7, stays free for the target after it.
    EXPECT_EQ(hunt->LoadTarget(kSaveGroup, 7), 0);
    EXPECT_FALSE(hunt->IsDone());
    EXPECT_EQ(hunt->GetTargetDesc(), "擊敗怪物 25");
    EXPECT_EQ(hunt->GetStaticDesc(), "沿途\n今日已擊敗12隻");
    // Without a text in the seventh place the line is built from the parameters. This target was
    // never loaded, so its own count is still 0.
    EXPECT_EQ(Make("KillNpcCount", {"30", "", "20", "", "", "怪物"})->GetStaticDesc(),
              "擊敗30級的怪物：[0/20]\n今日已擊敗12隻");

    const Ref<TaskTarget> players = Make("KillPlayer", {"", "2", "", "", "敵人"});
    SetValue(kSaveGroup, 8, 2);
    players->LoadTarget(kSaveGroup, 8);
    EXPECT_TRUE(players->IsDone());
    EXPECT_EQ(players->GetStaticDesc(), "擊敗玩家:[2/2]");

    // The wanted count is 0, so a slot of 0 is already enough. The {7} stands for one number of
    // the item's index, as the 20,1,7,1 in the log shows.
    const Ref<TaskTarget> drops = Make("TargetKillNpc4Item", {"101", "", "{7}", "", "0", "", "", "野豬"});
    SetValue(kSaveGroup, 9, 0);
    drops->LoadTarget(kSaveGroup, 9);
    EXPECT_TRUE(drops->IsDone());
    EXPECT_THAT(log.Take(), ElementsAre(testing::HasSubstr("20,1,7,1")));
}

TEST_F(TaskTargetsTest, OnlyAPlainRequiredValueTakesAFunctionId) {
    // The same list serves both kinds: group 7000, number 3, wanted value 1, and the function id 7
    // in the seventh place.
    const List<std::string> parameters{"7000", "3", "1", "", "", "", "7", "0", "", ""};
    const Ref<RequireTaskValue> plain = Make<RequireTaskValue>("RequireTaskValue", parameters);
    const Ref<RequireTaskValue> extended = Make<RequireTaskValue>("RequireTaskValueEx", parameters);
    // The id 3 fits neither target, so the value has to stay 0.
    for (const Ref<RequireTaskValue>& target : {plain, extended}) target->TryComplete(3);
    EXPECT_EQ(Player::me()->GetTaskValue(7000, 3), 0);
    extended->TryComplete(7);
    EXPECT_EQ(Player::me()->GetTaskValue(7000, 3), 0);
    plain->TryComplete(7);
    // A matching id lets the plain target write the wanted value itself, so 7000.3 goes from 0 to
    // 1.
    EXPECT_EQ(Player::me()->GetTaskValue(7000, 3), 1);

    // The extended kind compares the id with its ninth place, which is empty here and reads as 0.
    // The 12 of the target below sits in the same place.
    EXPECT_TRUE(extended->CheckTaskTarget(0));
    EXPECT_FALSE(plain->CheckTaskTarget(0));
    const Ref<TaskTarget> progress =
        Make("RequireTaskValueEx", {"7000", "3", "4", "去", "收集：[{0}/{1}]", "", "", "1", "12"});
    // The 1 is what the plain target wrote above, so the order of these steps matters. The 4 is
    // this target's own wanted value.
    EXPECT_EQ(progress->GetStaticDesc(), "收集：[1/4]");
    EXPECT_TRUE(progress->CheckTaskTarget(12));
    EXPECT_TRUE(progress->IsAutoTask());
}

TEST_F(TaskTargetsTest, AForcedValueHandsItsActionToTheAutomaticTaskAtEveryLoadUntilDone) {
    // The note link in the parameters has to be followed for a screen tip to appear, so the links
    // are registered first.
    LinkManager::Instance().InitMgr();
    std::vector<std::string> followed;
    Subscriptions subscriptions;
    // Each followed link arrives as a tip that holds the text of its note.
    subscriptions.Add<std::string>(MessengerKeyDefine::Key_PushScreenTips,
                                   [&](const std::string& tip) { followed.push_back(tip); });
    const auto required = [&](std::string force) {
        // The note repeats the force flag, so a tip of 0 would show that the free target had acted
        // as well.
        return Make("RequireTaskValue", {"7000", "4", "", "", "<note=" + force + ">", "", "0", force});
    };
    const Ref<TaskTarget> forced = required("1");
    const Ref<TaskTarget> free = required("0");
    // Two loads with an open slot give two tips. The third finds the slot at 1 and the target
    // done, and gives none.
    for (const int32_t value : {0, 0, 1}) {
        SetValue(kSaveGroup, 5, value);
        Reload(*forced);
        Reload(*free);
    }
    EXPECT_THAT(followed, ElementsAre("1", "1"));
    // Start reopens the target and hands over its action once more, which makes the third tip.
    forced->Start();
    EXPECT_THAT(followed, ElementsAre("1", "1", "1"));

    // The derived kinds take no force flag, whatever their parameters hold.
    Make("RequireTaskValueEx", {"7000", "4", "1", "<note=ex>", "", "", "", "1", "1"})->Start();
    Make("EmperorWar", {"7000", "4", "1", "<note=war>", "", "", "", "1", "1"})->Start();
    // The notes ex and war never arrive, so the count stays at three even though the last place of
    // both lists holds 1.
    EXPECT_EQ(followed.size(), 3u);
}

TEST_F(TaskTargetsTest, ShortcutsTimersAndTheNewWorldShowWhatTheServerKeeps) {
    EXPECT_EQ(Make("UseShortcut", {"3", "按下快捷鍵"})->GetTargetDesc(), "<shortcut=3>");

    const Ref<TaskTarget> timer = Make("TimerTask", {"90", "", "", "等待"});
    // The slot counts ticks, 18 to the second: 1170 / 18 = 65 seconds, and 1566000 / 18 = 87000
    // seconds, which is one day and ten minutes and so shows 0 hours.
    const std::pair<int32_t, const char*> times[] = {
        {1566000, "1天0小時"}, {64800, "1小時0分"}, {1170, "1分5秒"}, {0, "0分0秒"}};
    for (const auto& [ticks, text] : times) {
        SetValue(kSaveGroup, 5, ticks);
        timer->LoadTarget(kSaveGroup, 5);
        EXPECT_EQ(timer->GetStaticDesc(), Format("等待\n[ff8a65]剩餘{0}[-]", text));
        EXPECT_EQ(timer->IsDone(), ticks == 0) << ticks;
    }
    // Start sets the full time from the first parameter again: 90 / 18 = 5 seconds, although the
    // slot still holds 0.
    timer->Start();
    EXPECT_EQ(timer->GetTargetDesc(), "[ff8a65]剩餘0分5秒[-]");

    const Ref<TaskTarget> move = Make("Send2NewWorld", {});
    // This kind is done as soon as it is made, yet its load still takes up one slot.
    EXPECT_TRUE(move->IsDone());
    EXPECT_EQ(move->LoadTarget(kSaveGroup, 5), 1);
    EXPECT_EQ(move->GetTargetDesc(), "TaskTarget Desc");
}

TEST_F(TaskTargetsTest, TheEmperorWarShowsItsScoresAndNoTipWithoutItsScript) {
    const Ref<TaskTarget> war = Make("EmperorWar", {"", "", "", "出征", "攻城", "", "", "0", "4"});
    // The first three places stay empty without failing the making. Place 7 is the automatic flag
    // and place 8 the id that CheckTaskTarget compares.
    SetValue(2008, 16, 30);
    SetValue(2008, 17, 80);
    // The scores are read from the player's values when the text is made, so no load is needed
    // before it.
    EXPECT_EQ(war->GetStaticDesc(), "攻城\n積分 30，最佳 80");
    EXPECT_FALSE(war->HasTips());
    EXPECT_FALSE(war->IsAutoTask());
    EXPECT_TRUE(war->CheckTaskTarget(4));
}

}  // namespace

namespace {

/// The persistent root, on which the targets' routines run, with what it says of the managers it lacks here.
class TaskTargetRoutineTest : public TaskTargetsTest {
protected:
    TaskTargetRoutineTest() {
        root->AddComponent<GameClient>();
        // One pass of frames lets the new component start, and the messages from it are dropped so
        // that Played sees only later ones.
        RunFrames();
        log.Take();
    }

    void TearDown() override {
        // The root goes while the base fixture still stands, and with it the routines that run on
        // it. A further pass of frames follows before the log is cleared.
        DestroyNow(root);
        RunFrames();
        log.Take();
        TaskTargetsTest::TearDown();
    }

    /// A cut scene that plays has nothing to play it here, and says so.
    std::vector<std::string> Played() {
        std::vector<std::string> plays;
        // Taking the log empties it, so each call reports only the plays since the one before.
        for (const std::string& line : log.Take())
            if (line.find("CutSceneMgr") != std::string::npos) plays.push_back(line);
        return plays;
    }

    // A member initializer runs before the constructor's body, so the root exists when the
    // component is added to it.
    Ref<SceneObject> root = SceneObject::Create("GameClient");
};

TEST_F(TaskTargetRoutineTest, ACutSceneWaitsForItsMapInOneRoutineThatUnRegisterStops) {
    // Without the player's entity every area gives map 0, which is the current map only outside the world.
    LevelManager::Instance().currentMapId = 5;
    const Ref<TaskTarget> scene = Make("Cutscene", {"village", "cutscene", "opening"});
    scene->Register();
    // A second Register must not start a second routine, or the single play expected below would
    // be two.
    scene->Register();
    RunFrames(3);
    EXPECT_THAT(Played(), testing::IsEmpty());
    // Map 0 is what the missing entity's area gives, so the waiting routine now finds itself on
    // its map and plays.
    LevelManager::Instance().currentMapId = 0;
    RunFrames(3);
    EXPECT_EQ(Played().size(), 1u);

    LevelManager::Instance().currentMapId = 5;
    SetValue(kSaveGroup, 5, 0);
    // Loading an open slot registers the target. Close then stops its routine before the map fits,
    // so the later frames play nothing.
    scene->LoadTarget(kSaveGroup, 5);
    scene->Close("finish");
    LevelManager::Instance().currentMapId = 0;
    RunFrames(3);
    EXPECT_THAT(Played(), testing::IsEmpty());

    // The place of a cut scene needs the player's entity first.
    const Ref<TaskTarget> place = Make("GoPos4Cutscene", {"village", "0", "0", "3", "cutscene", "gate", ""});
    place->Register();
    RunFrames(3);
    EXPECT_THAT(Played(), testing::IsEmpty());
    // The place is still waiting for an entity, so its routine is stopped by hand.
    place->UnRegister();
}

TEST_F(TaskTargetRoutineTest, ATargetThatNoTaskHoldsHooksIntoNothing) {
    // As the scripts get them from the daily tables: made and filled, but bound to no task.
    const List<std::string> parameters = List<std::string>::Filled(20, "1");
    for (const char* kind : {"TalkWithNpc", "TalkSelectTask", "TalkWithNpc4CdTime", "TalkWithNpc4Mission", "GiveItem",
                             "ProtectNpc", "PlayerLevelUp", "KillNpc", "RequireTaskValue", "RequireTaskValueEx",
                             "RescueNpc", "WithProcessAnim", "WithProcessStatic", "UseShortcut"}) {
        const Ref<TaskTarget> target = TaskTarget::Create(kind);
        target->InitTarget(parameters);
        // The two values take each target through both its open and its finished load, and Start
        // then reopens it, all with a null task.
        for (const int32_t value : {0, 1}) {
            SetValue(kSaveGroup, 5, value);
            EXPECT_EQ(target->LoadTarget(kSaveGroup, 5), 1) << kind;
        }
        target->Start();
        target->Close("finish");
    }
    // Whatever was put off to a later frame gets its chance to run and must cope without a task as
    // well.
    RunFrames();
}

TEST_F(TaskTargetRoutineTest, APlaceOfACutScenePlaysOnceThePlayerIsInItsCircleOnItsCampMap) {
    MapManager::Instance().OnLoadConfig("maplist", AsBytes("TemplateId\tMapType\tCampId\n-\n7\t7\t1\n"));
    // The entity is held here and by the player at once, so moving me below moves the player.
    const Ref<Npc> me = Player::me()->npc = New<Npc>();
    me->SetCamp(1);
    // The name 7 leads to map 7 only through the camp of the entity, so the camp is set first and
    // checked before the place relies on it.
    ASSERT_EQ(Player::me()->GetCampMap("7"), 7);
    const Ref<TaskTarget> place = Make("GoPos4Cutscene", {"7", "100", "200", "5", "cutscene", "gate", ""});
    place->Register();

    struct Stage {
        Vector3 at;
        int32_t mapId;
        size_t plays;
    };
    // The order counts: one registration covers all stages, and the play in the fourth is what
    // must keep the fifth silent. The radius itself is inside, since 3 and 4 along the axes give
    // exactly 5.
    const Stage stages[] = {
        {{0, 0, 0}, 7, 0},         // far from the circle
        {{103, 9, 204}, 3, 0},     // in it, but on another map
        {{103.1f, 9, 204}, 7, 0},  // just outside: the height is not measured, the rest is 5.06 away
        {{103, 9, 204}, 7, 1},     // 5 away on its map
        {{100, 0, 200}, 7, 0},     // and once only
    };
    for (const Stage& stage : stages) {
        me->curPos = stage.at;
        LevelManager::Instance().currentMapId = stage.mapId;
        RunFrames(2);
        EXPECT_EQ(Played().size(), stage.plays) << stage.at.x << "," << stage.at.z << " on " << stage.mapId;
    }

    // Left before it is reached, the place plays nothing.
    me->curPos = {0, 0, 0};
    place->Register();
    RunFrames(2);
    // Close ends the wait, so standing in the very centre on the right map afterwards starts
    // nothing.
    place->Close("finish");
    me->curPos = {100, 0, 200};
    RunFrames(2);
    EXPECT_THAT(Played(), testing::IsEmpty());
    // Takes the entity made here away from the player again before the fixture is torn down.
    Player::me()->npc = nullptr;
}

}  // namespace
