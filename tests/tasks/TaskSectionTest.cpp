/*
 * Checks the section progress table, the rules for which section and award come first, and the
 * model pop-ups that show once. The fixture loads a small table of three sections and five tasks,
 * and the helpers write the player's task values that TaskSection reads as progress and as claimed
 * awards. Tests that hand tables to scripts start the script manager first. Loading the table logs
 * messages, which the tests take before they go on.
 */
#include "support/game/ScriptTest.h"
#include "tasks/TaskManager.h"
#include "tasks/TaskModelDisplay.h"
#include "tasks/TaskSection.h"
#include "tasks/TaskSectionSetting.h"
#include "world/player/Player.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class TaskSectionTest : public ScriptTest {
protected:
    TaskSectionTest() {
        TaskManager::Instance().OnLoadConfig("task_def", AsBytes("TASK_GROUP\n-\n2024\n4416\n"));
        // Player 1's faction is 1. Task 3 awards only faction 2, and task 4's count is no number.
        TaskSectionSetting::LoadEx("sectionprogress", AsBytes("ID\tTaskID\tName\tbtntype\tAward1\tAward2\n"
                                                              "1\t1\t序\t2\t18,50,1,1,8;18,50,1,2,1\t\n"
                                                              "1\t2\t村口\t0\t18,50,1,1,8\t\n"
                                                              "2\t3\t山林\t0\t\t18,50,1,1,1\n"
                                                              "2\t4\t山寨\t0\t18,50,1,1,x\t18,50,1,1,2\n"
                                                              "3\t5\t尾\t0\t18,50,1,1\t\n"));
    }

    static void SetValue(int32_t number, int32_t value) {
        // The shift binds tighter than the or, so the group lands in the high half and the number
        // in the low half.
        Player::me()->SetTaskValueEx(TaskSection::TASK_GROUP << 16 | number, value, false);
    }
    // A progress of 100 counts as complete; 99 does not.
    static void Complete(int32_t taskId, int32_t progress = 100) {
        SetValue(taskId + TaskSection::TASK_PROCESS_MARK_MIN, progress);
    }
    // The claimed mark has its own range of numbers, so a task can be marked as claimed without
    // ever being complete.
    static void Receive(int32_t taskId) { SetValue(taskId + TaskSection::TASK_AWARD_MARK_MIN, 1); }
};

TEST_F(TaskSectionTest, AwardCellsListItemsByFactionUntilAnEntryIsNone) {
    // The messages stem from the two malformed cells: the count x of task 4, and the entry of task
    // 5 that has four numbers where five are needed.
    EXPECT_THAT(log.Take(), ElementsAre(HasSubstr("解析奖励num数量"), HasSubstr("failed to CreateNew ItemIndex"),
                                        HasSubstr("解析奖励ID")));
    EXPECT_THAT(TaskSectionSetting::dics.Keys(), ElementsAre(1, 2, 3));
    const Ref<TaskSectionSetting::TaskDesc> first = TaskSectionSetting::Get(1)->minfo[0];
    EXPECT_EQ(first->name, "序");
    EXPECT_EQ(first->btntype, 2);
    // The key is the faction, taken from the award column: Award1 is for faction 1. In 18,50,1,1,8
    // the first four numbers are the item's index and the last is the count.
    const List<TaskSectionSetting::ItemReward>& awards = first->faction2items[1];
    ASSERT_EQ(awards.Count(), 2);
    EXPECT_EQ(awards[0].index, (ItemIndex{18, 50, 1, 1}));
    EXPECT_EQ(awards[0].num, 8);
    EXPECT_EQ(awards[1].index, (ItemIndex{18, 50, 1, 2}));
    EXPECT_EQ(awards[1].num, 1);
    // The row keeps the rest of its columns, but no award after the one that is none.
    const Ref<TaskSectionSetting::TaskDesc> fourth = TaskSectionSetting::Get(2)->minfo[1];
    EXPECT_EQ(fourth->name, "山寨");
    EXPECT_FALSE(fourth->faction2items.ContainsKey(2));

    List<int32_t> walked;
    TaskSectionSetting::Foreach([&](const Ref<TaskSectionSetting::Section>& section) { walked.Add(section->id); });
    EXPECT_THAT(walked, ElementsAre(1, 2, 3));
    // An empty callback must be accepted without a call.
    TaskSectionSetting::Foreach({});
}

TEST_F(TaskSectionTest, TheFocusIsTheFirstSectionWithAnAwardOrAnOpenTask) {
    log.Take();
    Complete(1, 99);
    EXPECT_FALSE(TaskSection::IsComplete(1));
    EXPECT_EQ(TaskSection::GetFocusSectionId(), 1);
    EXPECT_FALSE(TaskSection::ContainsAnyAward());

    Complete(1);
    EXPECT_TRUE(TaskSection::IsPass(1, 0));
    EXPECT_TRUE(TaskSection::CanRcvAward(1, 0));
    int32_t section = 0;
    int32_t index = -1;
    EXPECT_TRUE(TaskSection::GetAwardTaskConfig(section, index));
    EXPECT_EQ(section, 1);
    EXPECT_EQ(index, 0);
    // The index comes before the section id here, the reverse of IsPass and CanRcvAward. Index 1
    // is task 2, which has no progress yet.
    EXPECT_EQ(TaskSection::GetCurSectionProgress(nullptr, 1, 1), 0);
    EXPECT_EQ(TaskSection::GetCurSectionProgress(nullptr, 0, 1), 100);

    Receive(1);
    // Task 2 was never completed, but its claimed mark is enough to close it, so section 1 no
    // longer holds the focus.
    Receive(2);
    EXPECT_TRUE(TaskSection::IsRcvdAward(1, 0));
    EXPECT_FALSE(TaskSection::CanRcvAward(1, 0));
    // Task 3 is complete, but its awards are not for this faction: it stays open, and holds the focus.
    Complete(3);
    EXPECT_FALSE(TaskSection::CanRcvAward(2, 0));
    EXPECT_FALSE(TaskSection::GetAward(2, 0));
    EXPECT_EQ(TaskSection::GetFocusSectionId(), 2);

    for (const int32_t task : {3, 4, 5}) Receive(task);
    // With every task claimed no section is open, and the focus falls back to section 1.
    EXPECT_EQ(TaskSection::GetFocusSectionId(), 1);
    EXPECT_FALSE(TaskSection::GetSafeConfig(1, 2));
    EXPECT_FALSE(TaskSection::GetSafeConfig(9, 0));
    EXPECT_FALSE(TaskSection::IsRcvdAward(1, -1));
    // The pairs are section id and index, and the call takes them the other way round. Section 1
    // has two tasks, so index 2 is just past its end.
    for (const auto& [id, index] : {std::pair{1, 2}, {9, 0}, {1, -1}})
        EXPECT_EQ(TaskSection::GetCurSectionProgress(nullptr, index, id), 0) << id << "," << index;
}

TEST_F(TaskSectionTest, TheTrackerIsToldOfTheFirstAwardToClaim) {
    log.Take();
    WriteScript("preload", "tbLoadScript = {} function Init() end");
    // The descriptions are Lua tables, so the script manager has to run before the first one is
    // asked for.
    StartManager();
    // With nothing to claim a table still comes back, with progress 0 and no desc.
    const Ref<LuaTable> none = TaskSection::GetCurSectionDesc();
    EXPECT_EQ(none->Get<int32_t>("progress"), 0);
    EXPECT_FALSE(none->Get<TaskSectionSetting::TaskDesc>("desc"));

    Complete(2);
    const Ref<LuaTable> claim = TaskSection::GetCurSectionDesc();
    EXPECT_EQ(claim->Get<int32_t>("progress"), 100);
    // The very object of the loaded table is handed over, not a copy: task 2 is the second row of
    // section 1.
    EXPECT_EQ(claim->Get<TaskSectionSetting::TaskDesc>("desc"), TaskSectionSetting::Get(1)->minfo[1]);
    EXPECT_EQ(claim->Get<LuaTable>("itemAward")->Length(), 1);
}

TEST_F(TaskSectionTest, APopUpShowsOnceByTheBitOfItsId) {
    // The messages of the fixture's table go first, since the check after the load expects exactly
    // one line.
    log.Take();
    WriteScript("preload", "tbLoadScript = {} function Init() end");
    StartManager();
    TaskManager& tasks = TaskManager::Instance();
    tasks.LoadTaskModelDisplaySetting(
        "task_modeldisplay", AsBytes("Id\tRefreId\tStep\tModelResName\tAnimEvent\tEffectData\tDurationTime\n-\n"
                                     "1\t5\t2\tElder\tWave\tfx,wave\t1.5\n"
                                     "33\t6\t1\tBoar\tA;B\tfx,a;fx\t1;2\n"
                                     "40\t7\t1\tBoar\tA;B\tfx,a;fx,b\t1\n"));
    EXPECT_THAT(log.Take(), ElementsAre("task model event length is error.AnimEvent:2,EffectData:2,DurationTime:1"));
    // The key is the RefreId in the high bits and the step in the low eight: 5 * 256 + 2 = 1282
    // and 6 * 256 + 1 = 1537. Row 40 has two events but one duration, so it is left out whole.
    EXPECT_THAT(tasks.mTaskModelDatas.Keys(), ElementsAre(1282, 1537));
    const Ref<TaskModelDisplayOnUIData> boar = tasks.mTaskModelDatas[1537];
    ASSERT_EQ(boar->mEventDatas.Count(), 2);
    EXPECT_EQ(boar->mEventDatas[0].EffectResName, "a");
    // The second effect of row 33 is fx without a comma, so it names no bundle either, while its
    // duration is still read.
    EXPECT_EQ(boar->mEventDatas[1].EffectAbName, "");
    EXPECT_FLOAT_EQ(boar->mEventDatas[1].DurationTime, 2);

    const auto shown = [] {
        return Player::me()->GetTaskValue(TaskSectionSetting::FLY_EFFECT_GROUPID,
                                          TaskSectionSetting::FLY_EFFECT_TASKID);
    };
    tasks.DoTaskModel(6, 1);
    // Id 33 takes bit 33 % 32 = 1, so the stored mask becomes 1 << 1 = 2.
    EXPECT_EQ(shown(), 2);
    log.Take();
    // Entry 1 shares the bit of 33, so it counts as shown.
    tasks.DoTaskModel(5, 2);
    // No row has RefreId 5 with step 3, so this changes no bit and logs nothing.
    tasks.DoTaskModel(5, 3);
    EXPECT_EQ(shown(), 2);
    EXPECT_THAT(log.Take(), testing::IsEmpty());
}

}  // namespace
