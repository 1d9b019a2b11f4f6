/*
 * Checks what the tracker's entries make of a held task: their name, title, list of targets and
 * the order handed to the automatic task. Hold plants the data of one task in the TaskManager's
 * dictionaries and takes the task on; Entry_ then builds an entry by hand and binds it to the
 * task's id. State set on a task has to be in place before its entry is built, since apart from
 * one test of Refresh the entries are read just as InitTask left them.
 */
#include "data/StringsMgr.h"
#include "map/autoplay/AutoTaskInfo.h"
#include "support/engine/SceneTest.h"
#include "tasks/Task.h"
#include "tasks/TaskManager.h"
#include "tasks/TaskTarget.h"
#include "tasks/TaskTypeSetting.h"
#include "tasks/windows/tracker/UIMainTaskItem.h"
#include "tasks/windows/tracker/UITaskItem.h"
#include "tasks/windows/tracker/UITaskListItem.h"
#include "widgets/controls/WidgetButton.h"
#include "widgets/text/WidgetLabel.h"

namespace {

using TASK_TYPE = TaskManager::TASK_TYPE;

/// A target whose state the test sets.
class Goal final : public TaskTarget {
public:
    Goal(bool done, std::string desc, bool tips = false) : mDone(done), mDesc(std::move(desc)), mTips(tips) {}

    bool IsDone() const override { return mDone; }
    std::string GetStaticDesc() const override { return mDesc; }
    // Wraps the description in a position link, so a target described as "8,9" gives "[pos=
    // ,0,1,8,9]". The tests tell from the wrapping which of the two descriptions was used.
    std::string GetTargetDesc() const override { return "[pos= ,0,1," + mDesc + "]"; }
    bool HasTips() const override { return mTips; }

private:
    bool mDone;
    std::string mDesc;
    bool mTips;
};

class TaskTrackerTest : public SceneTest {
protected:
    TaskTrackerTest() {
        // The templates show which values arrive and in what order: the finished text gets the
        // colour and then the name, the broken one just the name.
        StringsMgr::OnLoadConfig("stringtable", AsBytes("key\tvalue\n-\n"
                                                        "TASK_TIP_NOTASK\tnone\n"
                                                        "taskitem_finish\tdone {0} {1}\n"
                                                        "taskitem_errortask\tbroken {0}\n"));
        // Types 28, 40 and 41 have no row on purpose: the cases that use them expect the order 00
        // or the colour FFFFFFFF.
        TaskTypeSetting::Instance().LoadTaskType("task_type", AsBytes("ID\tOrder\tTextColor\tShowFinish\n"
                                                                      "1\t1\tFFD870\t0\n"
                                                                      "2\t2\t8FD3FF\t1\n"
                                                                      "5\t5\tA8E6A0\t1\n"));
    }

    /// Holds a task of that type whose steps have these targets, at `step`.
    Ref<Task> Hold(int32_t taskId, int32_t type, int32_t referId, List<List<Ref<TaskTarget>>> steps, int32_t step) {
        // NewTask is given nothing but the refer id, so the task, refer and sub task rows must all
        // be in the dictionaries before it is called.
        TaskManager& tasks = TaskManager::Instance();
        TaskData task{.id = taskId, .name = "task", .referIds = {}};
        task.attributes.Set("TaskType", ToText(type));
        task.referIds.Set(1, referId);
        tasks.dicTaskDatas.Set(taskId, task);
        // Refer 7 gets sub task 70. Two tasks held in one test need different refer ids, or they
        // would share these rows.
        const int32_t subTaskId = referId * 10;
        tasks.dicReferDatas.Set(
            referId, {.referId = referId, .referIdx = 1, .taskId = taskId, .subTaskId = subTaskId, .name = "野豬之患"});
        SubTaskData subTask{.id = subTaskId};
        for (List<Ref<TaskTarget>>& targets : steps) subTask.lstSteps.Add({.stepName = "step", .lstTargets = targets});
        tasks.dicSubTaskDatas.Set(subTaskId, subTask);
        const Ref<Task> held = tasks.NewTask(referId);
        // Steps count from 1 here, while lstSteps is indexed from 0.
        held->SetCurStep(step, false);
        return held;
    }

    // Builds a plain tracker entry unless the test names another kind, such as UITaskListItem.
    template <class Entry = UITaskItem>
    Ref<Entry> Entry_(int32_t taskId) {
        const Ref<SceneObject> object = SceneObject::Create("entry");
        // The object stays inactive while its label, button and red mark are attached, and
        // InitTask comes last because it fills them.
        object->SetActive(false);
        const Ref<Entry> entry = object->AddComponent<Entry>();
        entry->TaskTitleLabel = SceneObject::Create("title", object)->AddComponent<WidgetLabel>();
        entry->TaskClickBtn = object->AddComponent<WidgetButton>();
        entry->RedTips = SceneObject::Create("red", object);
        object->SetActive(true);
        entry->InitTask(taskId, false, false);
        return entry;
    }

    // Gives an inner braced list its type, so that steps can be written inline in the nested lists
    // Hold takes.
    static List<Ref<TaskTarget>> Targets(std::initializer_list<Ref<TaskTarget>> targets) { return targets; }
};

TEST_F(TaskTrackerTest, AnEntryIsNamedByItsTypeOrderAndItsStage) {
    Hold(1, 1, 7, {Targets({New<Goal>(false, "a")})}, 1);
    Hold(2, 40, 123, {Targets({New<Goal>(false, "a")})}, 1);
    // The type's Order comes first and the refer id second, both padded to two digits: order 1 and
    // refer 7 give 01_07. A type without a row counts as order 0, and a longer id such as 123 is
    // kept whole.
    EXPECT_EQ(Entry_(1)->Name(), "task_01_07");
    EXPECT_EQ(Entry_(2)->Name(), "task_00_123");
}

TEST_F(TaskTrackerTest, TheContentListsTheDescribedTargetsAndPointsAtTheFirstUndone) {
    const Ref<TaskTarget> undone = New<Goal>(false, "b", true);
    // The third target is undone as well, but it comes later and has no description, so it is
    // neither the current target nor a line of the content.
    Hold(1, 1, 7, {Targets({New<Goal>(true, "a"), undone, New<Goal>(false, "")})}, 1);
    const Ref<UITaskItem> entry = Entry_(1);
    EXPECT_EQ(entry->CurTaskContent(), "a\nb\n");
    EXPECT_EQ(entry->CurTaskTaget(), undone);
    EXPECT_TRUE(entry->RedTips->Active());
    // Refreshing again must rebuild the content; appending to it would repeat the two lines.
    entry->Refresh();
    entry->Refresh();
    EXPECT_EQ(entry->CurTaskContent(), "a\nb\n");

    Hold(2, 1, 8, {Targets({New<Goal>(true, "a")})}, 1);
    const Ref<UITaskItem> allDone = Entry_(2);
    EXPECT_FALSE(allDone->CurTaskTaget());
    EXPECT_FALSE(allDone->RedTips->Active()) << "no target is current";
}

TEST_F(TaskTrackerTest, ATitleShowsTheStepOrWhatIsWrong) {
    // Makes new targets on each call, so no case shares them with another.
    const auto steps = [] {
        return List<List<Ref<TaskTarget>>>{Targets({New<Goal>(false, "1")}), Targets({New<Goal>(false, "2")}),
                                           Targets({New<Goal>(false, "3")})};
    };
    struct Case {
        int32_t type, step, stepCount;
        std::string title;
    };
    // A step of -1 reads as finished and 0 as broken. Otherwise the name stands in its type's
    // colour, with a count such as [2/3] unless the task has a single step. Type 5, whose
    // ShowFinish is 1, also reads as finished on reaching 3 of 3.
    const Case cases[] = {
        {2, 3, 3, "[b][8FD3FF]野豬之患 [3/3][-][/b]"},  // a side task never reads as finished on the tracker
        {5, 3, 3, "done A8E6A0 野豬之患"},
        {5, 2, 3, "[b][A8E6A0]野豬之患 [2/3][-][/b]"},
        {41, 3, 3, "[b][FFFFFFFF]野豬之患 [3/3][-][/b]"},  // a type without its row
        {28, 2, 3, "[b][FFFFFFFF]野豬之患 [2/3][-][/b]"},  // a daily of the new kind without its activity
        {1, 1, 1, "[b][FFD870]野豬之患[-][/b]"},
        {1, 0, 3, "broken 野豬之患"},
        {1, -1, 3, "done FFD870 野豬之患"},
    };
    int32_t taskId = 10;
    for (const Case& check : cases) {
        List<List<Ref<TaskTarget>>> all = steps();
        while (all.Count() > check.stepCount) all.RemoveAt(all.Count() - 1);
        // Each case gets ids of its own: the first is task 11 with refer 110 and sub task 1100.
        ++taskId;
        const Ref<Task> task = Hold(taskId, check.type, taskId * 10, all, 1);
        // Written straight to the field after holding the task at step 1, so that 0 and -1 reach
        // the title without going through SetCurStep.
        task->curStep = check.step;
        const Ref<UITaskItem> entry = Entry_(taskId);
        EXPECT_EQ(entry->TaskTitleLabel->Text(), check.title) << check.type << " at " << check.step;
    }
    // No task 999 was held, so the title falls back to the TASK_TIP_NOTASK text.
    EXPECT_EQ(Entry_(999)->TaskTitleLabel->Text(), "[b][00ff00]none[-][-]");
}

TEST_F(TaskTrackerTest, TheAutomaticTaskFollowsTheCurrentTargetOrHandsTheTaskIn) {
    Hold(1, 2, 7, {Targets({New<Goal>(false, "5,6")}), Targets({New<Goal>(false, "8,9")})}, 2);
    const AutoTaskInfo walk = Entry_<UITaskListItem>(1)->GetAutoTaskInfo();
    // At step 2 the link comes from the second step's target, not from "5,6".
    EXPECT_EQ(walk.szInfo, "[pos= ,0,1,8,9]");
    EXPECT_EQ(walk.taskID, 1);
    EXPECT_EQ(walk.step, 2);

    const Ref<Task> finished = Hold(2, 2, 8, {Targets({New<Goal>(false, "1,1")})}, 1);
    finished->curStep = -1;
    const AutoTaskInfo handIn = Entry_<UITaskListItem>(2)->GetAutoTaskInfo();
    // A finished task has no target to walk to, so the order is built from its task id 2 and refer
    // id 8. A replyDynamicDesc, set below, takes the place of that link.
    EXPECT_EQ(handIn.szInfo, "[askaward=2,8]");
    EXPECT_EQ(handIn.step, -1);
    finished->referData.replyDynamicDesc = "<npcpos=陳伯,0,1,1>";
    EXPECT_EQ(Entry_<UITaskListItem>(2)->GetAutoTaskInfo().szInfo, "<npcpos=陳伯,0,1,1>");
    EXPECT_TRUE(Entry_(2)->GetAutoTaskInfo().IsEmpty()) << "a plain entry has nothing to follow";
}

TEST_F(TaskTrackerTest, AListEntryNamesSomeKindsAfterTheirStep) {
    const Ref<Task> team =
        Hold(1, 10, 7,
             {Targets({New<Goal>(false, "1")}), Targets({New<Goal>(false, "2")}), Targets({New<Goal>(false, "3")})}, 2);
    // Index 1 is step 2, the one the task is at.
    team->subTaskData.lstSteps[1].stepName = "第二步";
    EXPECT_EQ(Entry_<UITaskListItem>(1)->TaskTitleLabel->Text(), "[64a25b]第二步 [2/3][-]");
    Hold(2, 1, 8, {Targets({New<Goal>(false, "1")})}, 1);
    // Type 1 keeps the task's own name. The colour is not the FFD870 of the type table, which the
    // plain entry uses.
    EXPECT_EQ(Entry_<UITaskListItem>(2)->TaskTitleLabel->Text(), "[a54587]野豬之患[-]");
}

TEST_F(TaskTrackerTest, AnAwardConditionNamesAFactionAfterItsColon) {
    // The name counts only after a colon, so "return IsHuo()" gives -1 just as an unknown name or
    // an empty condition does.
    const std::pair<std::string, int32_t> cases[] = {{"return Player:IsMu()", 1},    {"return Player:IsHuo()", 3},
                                                     {"return Player:IsJin()", 5},   {"return IsHuo()", -1},
                                                     {"return Player:IsRich()", -1}, {"", -1}};
    for (const auto& [condition, faction] : cases)
        EXPECT_EQ(UIMainTaskItem::CheckIsSelfFaction(condition), faction) << condition;
}

}  // namespace
