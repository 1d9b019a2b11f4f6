/*
 * Feeds small text tables to the daily task manager and checks what it makes of them: the rows it
 * keeps, the tasks it writes into the task manager, the steps drawn for the day, the awards and
 * the monster hunt. The sample tables are loaded first. OnConfigLoadFinish then turns the dailies
 * into tasks, and the task values set afterwards decide which entries become steps. The award
 * tests add a currency table and a level table, since amounts are paid in currency items and
 * experience scales with the level.
 */
#include "items/CurrencyMgr.h"
#include "support/engine/SceneTest.h"
#include "tasks/Task.h"
#include "tasks/TaskManager.h"
#include "tasks/TaskTarget.h"
#include "tasks/daily/DailyTaskBase.h"
#include "tasks/daily/DailyTaskManager.h"
#include "world/player/Player.h"
#include "world/player/PlayerSetting.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The type of the sample's intact daily, and the task group whose values hold the drawn entries.
// They must match the TaskType and TaskGroup columns in LoadSample.
constexpr int32_t kDaily = 5;
constexpr int32_t kStepGroup = 1030;

std::vector<std::string> StepNames(const SubTaskData& subTask) {
    std::vector<std::string> names;
    for (const TaskStep& step : subTask.lstSteps) names.push_back(step.stepName);
    return names;
}

std::vector<std::string> TargetNames(const TaskStep& step) {
    std::vector<std::string> names;
    for (const Ref<TaskTarget>& target : step.lstTargets) names.push_back(target->GetName());
    return names;
}

class DailyTaskTest : public SceneTest {
protected:
    DailyTaskTest() { TaskManager::Instance().OnLoadConfig("task_def", AsBytes("TASK_GROUP\n-\n1030\n")); }

    // A table is a header line, a line with "-" and then the rows, with tabs between the cells.
    // Columns are found by their header, so a table may leave some out.
    static void Load(std::string_view table, std::string_view text) {
        DailyTaskManager::Instance().OnLoadConfig(table, AsBytes(text));
    }

    /// A daily of type 5 with three drawn steps, and one more of type 6 whose targets are all broken.
    static void LoadSample() {
        // Both dailies use group 1030, so one SetStep call changes what either of them draws. They
        // differ in StepCount: type 5 reads three values and type 6 only one.
        Load("dailytask",
             "TaskType\tTaskName\tTaskMainId\tTaskSubId\tTaskGroup\tActivityId\tStepCount\tAwardId\n-\n"
             "5\t村中日課\t300\t400\t1030\t20\t3\t501\n6\t殘缺\t301\t401\t1030\t0\t1\t0\n");
        // Target ids are read up to the first 0. Entry 101 therefore keeps 11 and 12 but not 14,
        // and 103, which begins with 0, is left out altogether. The second row for 101 is refused
        // with a log line and the first one stays.
        Load("taskgroup",
             "TaskType\tTaskId\tDesc\tSingleTask\tTaskTargetId1\tTaskTargetId2\tTaskTargetId3\tTaskTargetId4\n-\n"
             "5\t101\t打獵\t0\t11\t12\t0\t14\n"
             "5\t102\t送信\t0\t13\t14\t0\t0\n"
             "5\t103\t空的\t0\t0\t12\t0\t0\n"
             "5\t101\t重複\t0\t13\t0\t0\t0\n"
             "5\t201\t獨立\t1\t13\t0\t0\t0\n"
             "6\t101\t壞的\t0\t21\t22\t0\t0\n");
        // Row 14 names a target kind that does not exist. Rows 21 and 22 name kinds that do, but
        // with parameters those kinds cannot take.
        Load("tasktarget",
             "TaskType\tTaskTargetId\tTaskName\tTaskTarget\tNpcId\tMapArea\tNum\tStaticDesc\tDynamicDesc\tMsg\t"
             "AutoTaskMark\tIntervalTime\n-\n"
             "5\t11\t打野豬\tKillNpc\t101\t\t5\t\t野豬\t\t1\t0\n"
             "5\t12\t打山賊\tKillNpc\t102\t\t2\t\t山賊\t\t0\t0\n"
             "5\t13\t送信\tTalkWithNpc\t2\t\t\t交給阿蓮\t\t信\t0\t0\n"
             "5\t14\t家族\tTargetFamilyReward\t0\t\t\t\t\t\t0\t0\n"
             "6\t21\t沒有參數\tTimerTask\t0\t\t\t\t\t\t0\t0\n"
             "6\t22\t半秒\tTimerPatrol\t0\t\t\t\t\t\t0\t1.5\n");
    }

    static void SetStep(int32_t number, int32_t entry) {
        // The group goes into the upper 16 bits and the number into the lower ones: group 1030 and
        // number 10 give 1030 * 65536 + 10 = 67502090.
        Player::me()->SetTaskValueEx(kStepGroup << 16 | number, entry, false);
    }
};

TEST_F(DailyTaskTest, TheTablesKeepTheirRowsAndTheTargetsTheirParameters) {
    LoadSample();
    // This table passes without a log line, so the repeated entry 101 accounts for the only
    // message.
    Load("levelgroup", "Level\n-\n1\n");
    EXPECT_THAT(log.Take(), ElementsAre("the Same TaskId:101in :5"));

    DailyTaskManager& daily = DailyTaskManager::Instance();
    EXPECT_EQ(daily.GetDailyTaskData(kDaily)->taskName, "村中日課");
    EXPECT_FALSE(daily.GetDailyTaskData(7));
    const DailyTaskManager::GroupMap& entries = *daily.GetTaskGroup(kDaily);
    EXPECT_THAT(entries.Keys(), ElementsAre(101, 102, 201));
    EXPECT_THAT(entries[101].targets, ElementsAre(11, 12));
    EXPECT_EQ(entries[101].szDesc, "打獵");
    EXPECT_TRUE(entries[201].bSingleTask);
    EXPECT_EQ(daily.GetAwardIDByActivityID(20), 501);
    EXPECT_EQ(daily.GetAwardIDByActivityID(21), -1);

    std::string kind;
    List<std::string> parameters;
    DailyTaskManager::GetTargetParams(daily.GetTaskTarget(kDaily)->GetOr(11), kind, parameters);
    EXPECT_EQ(kind, "KillNpc");
    // The order and number of the parameters depend on the kind, not on the columns. KillNpc gives
    // eight, with the npc first and the count third; TalkWithNpc below gives seven and repeats the
    // message in the fourth and fifth place.
    EXPECT_THAT(parameters, ElementsAre("101", "", "5", "", "", "野豬", "", "1"));
    DailyTaskManager::GetTargetParams(daily.GetTaskTarget(kDaily)->GetOr(13), kind, parameters);
    EXPECT_THAT(parameters, ElementsAre("2", "", "", "信", "信", "交給阿蓮", ""));
    // A missing target clears both outputs, so nothing is left over from the call before.
    DailyTaskManager::GetTargetParams(nullptr, kind, parameters);
    EXPECT_EQ(kind, "");
    EXPECT_EQ(parameters.Count(), 0);

    EXPECT_TRUE(daily.GetTaskTarget(kDaily, 11)->IsAutoTask());
    EXPECT_FALSE(daily.GetTaskTarget(kDaily, 99));
    // Both lookups come back empty, but only this one logs. Id 99 has no row at all, while 14 has
    // one whose kind is unknown.
    EXPECT_FALSE(daily.GetTaskTarget(kDaily, 14));
    EXPECT_THAT(log.Take(), ElementsAre("Init DailyTask Error: not found target TargetFamilyReward"));

    // A repeated target id stops the table where it stands.
    EXPECT_ANY_THROW(Load("tasktarget", "TaskType\tTaskTargetId\tTaskTarget\n-\n9\t1\tKillNpc\n9\t1\tGoPos\n"));
    EXPECT_TRUE(daily.GetTaskTarget(9)->ContainsKey(1));
}

TEST_F(DailyTaskTest, TheDailyIsWrittenAsATaskWhoseDrawnStageFollowsTheTaskValues) {
    LoadSample();
    // Drops the message about the repeated entry, so the next check sees only what follows.
    log.Take();
    DailyTaskManager& daily = DailyTaskManager::Instance();
    daily.OnConfigLoadFinish();
    // The broken daily loses its targets, each with its reason, and the other still loads.
    EXPECT_THAT(log.Take(), ElementsAre(HasSubstr("The target 21 of daily entry 101"),
                                        HasSubstr("The target 22 of daily entry 101")));
    EXPECT_THAT(log.Take(LogLevel::Info),
                testing::Contains("Init DailyTask Error: not found target TargetFamilyReward"));

    const TaskManager& tasks = TaskManager::Instance();
    const TaskData& task = tasks.dicTaskDatas[300];
    EXPECT_EQ(task.name, "村中日課");
    EXPECT_EQ(task.awardID, 501);
    // The drawn stage, 400, comes first, and the single entries follow under their own ids.
    // Entries 101 and 102 are not listed, since they appear only as steps when drawn.
    EXPECT_THAT(task.referIds.Keys(), ElementsAre(1, 2));
    EXPECT_THAT(task.referIds.Values(), ElementsAre(400, 201));
    EXPECT_EQ(task.attributes["TaskType"], "5");
    EXPECT_EQ(task.attributes["AutoTrack"], "true");
    EXPECT_EQ(tasks.dicReferDatas[201].name, "送信");
    EXPECT_EQ(tasks.dicReferDatas[201].referIdx, 2);
    EXPECT_EQ(tasks.dicSubTaskDatas[201].lstSteps.Count(), 1);

    SubTaskData today;
    EXPECT_FALSE(daily.GetRandomSubTaskData(7, 400, today));
    // With no task value set the daily is still found, but it has no steps. Only an unknown type,
    // such as 7 above, answers false.
    EXPECT_TRUE(daily.GetRandomSubTaskData(kDaily, 400, today));
    EXPECT_EQ(today.lstSteps.Count(), 0);

    // The drawn entries begin at number 10, and a StepCount of 3 ends them at 12. So 102 gives the
    // first step, the unknown 999 is skipped, 101 gives the second, and the value at 13 is not
    // read.
    SetStep(10, 102);
    SetStep(11, 999);
    SetStep(12, 101);
    SetStep(13, 102);
    EXPECT_TRUE(daily.GetRandomSubTaskData(kDaily, 400, today));
    // A step bears the name of its first target: entry 101 is described as 打獵, but its step is
    // called 打野豬.
    EXPECT_THAT(StepNames(today), ElementsAre("送信", "打野豬"));
    EXPECT_THAT(TargetNames(today.lstSteps[1]), ElementsAre("KillNpc", "KillNpc"));

    // A single entry gives its one step whatever the task values say. The same object is passed to
    // every call, so each of them has to replace the steps of the last.
    EXPECT_TRUE(daily.GetRandomSubTaskData(kDaily, 201, today));
    EXPECT_THAT(StepNames(today), ElementsAre("送信"));
    // An unknown sub-task id logs and leaves the steps empty, yet the answer is still true, so a
    // caller cannot take true to mean that there are steps.
    EXPECT_TRUE(daily.GetRandomSubTaskData(kDaily, 777, today));
    EXPECT_EQ(today.lstSteps.Count(), 0);
    EXPECT_THAT(log.Take(), ElementsAre("Unkown SubTaskId: 777"));

    SubTaskData broken;
    EXPECT_TRUE(daily.GetRandomSubTaskData(6, 401, broken));
    // The entry drawn until now was 102, which type 6 does not have. Entry 101 exists and gives a
    // step, though both of its targets were dropped.
    SetStep(10, 101);
    EXPECT_TRUE(daily.GetRandomSubTaskData(6, 401, broken));
    ASSERT_EQ(broken.lstSteps.Count(), 1);
    EXPECT_EQ(broken.lstSteps[0].lstTargets.Count(), 0);
}

class DailyAwardTest : public DailyTaskTest {
protected:
    // The base constructor has already entered the task group. The log is emptied at the end, so
    // the tests start without the message from the sample tables.
    DailyAwardTest() {
        CurrencyMgr::Instance().OnLoadConfig(
            "currency", AsBytes("CurrencyType\tLabelName\tItemGDPL\n-\n4\t<coin>\t18,2,4,1\n5\t<exp>\t18,2,5,1\n"
                                "7\t<merit>\t18,2,7,1\n"));
        PlayerSetting::LoadAttribLevelSetting(
            1, AsBytes("LEVEL\tEXP_UPGRADE\tBASE_AWARD_EXP\n1\t100\t1000\n2\t200\t2000\n"));
        LoadSample();
        log.Take();
    }
};

// Kinds are taken in table order. Award 501 pays 300 coins at level 1, then meets an experience
// row that starts at level 10 and stops, so the merit row behind it is never paid.
TEST_F(DailyAwardTest, AKindWithoutARowForTheLevelEndsTheAwards) {
    Load("dailytaskaward",
         "ID\tType\tPlayerLevelMin\tPlayerLevelMax\tValue1\tValue2\n-\n"
         "501\t2\t1\t9\t300\t0\n"
         "501\t1\t10\t20\t3\t0\n"
         "501\t7\t1\t9\t8\t0\n"
         "502\t7\t1\t9\t8\t0\n"
         "502\t1\t1\t9\t3\t0\n"
         "502\t5\t1\t1\t20,1,5,1,2;20,1,6,1,1\t0\n"
         "503\t1\t1\t9\t99999999\t0\n");
    DailyTaskManager& daily = DailyTaskManager::Instance();
    // The awardID in the task data selects the rows, and changing it below moves the same task to
    // another award.
    const Ref<Task> task = New<Task>(300, 400, 400, TaskData{.awardID = 501}, SubTaskData(), ReferData());

    List<CommonMaterialData> awards;
    std::string desc;
    daily.GetTaskAwardDatas(task, awards, desc, "、");
    // The separator is put before each award, the first included.
    EXPECT_EQ(desc, "、<coin>300");
    daily.GetTaskStepAwardByAwardId(501, awards);
    EXPECT_THAT(awards, ElementsAre(CommonMaterialData(18, 2, 4, 1, 300)));
    EXPECT_EQ(daily.GetTaskAllFinishAwardByAwardId(501).Count(), 0);
    // The daily of type 5 uses award 501, which ends early, so there is no currency map at all and
    // not a partial one.
    EXPECT_FALSE(daily.GetTaskECAwardsByType(kDaily));

    // The experience is a multiplier of the base award, shown as it stands.
    task->taskData.awardID = 502;
    daily.GetTaskAwardDatas(task, awards, desc, " ");
    EXPECT_EQ(desc, " <merit>8 <exp>3");
    daily.GetTaskStepAwardByAwardId(502, awards);
    // The base award at level 1 is 1000, so a value of 3 pays 3000 experience, although the
    // description shows 3.
    EXPECT_THAT(awards, ElementsAre(CommonMaterialData(18, 2, 7, 1, 8), CommonMaterialData(18, 2, 5, 1, 3000)));
    // The items of kind 5 are kept apart from the step awards and are paid when everything is
    // finished.
    EXPECT_THAT(daily.GetTaskAllFinishAwardByAwardId(502),
                ElementsAre(CommonMaterialData(20, 1, 5, 1, 2), CommonMaterialData(20, 1, 6, 1, 1)));
    EXPECT_EQ(daily.GetFixedTaskAward(502)->Count(), 2);
    EXPECT_FALSE(daily.GetFixedTaskAward(501));
    EXPECT_EQ(daily.GetDailyTaskAwardDicById(502)->Count(), 3);
    EXPECT_FALSE(daily.GetDailyTaskAwardDicById(504));

    // Beyond what 32 bits hold, an amount stays at their largest.
    daily.GetTaskStepAwardByAwardId(503, awards);
    // 99999999 times 1000 is 99999999000, far above the limit of 2147483647.
    EXPECT_THAT(awards, ElementsAre(CommonMaterialData(18, 2, 5, 1, INT32_MAX)));
}

TEST_F(DailyAwardTest, TheCurrencyMapHoldsTheWholeExperience) {
    Load("dailytaskaward",
         "ID\tType\tPlayerLevelMin\tPlayerLevelMax\tValue1\tValue2\n-\n"
         "501\t1\t1\t9\t3\t0.5\n501\t2\t1\t9\t300\t0\n501\t9\t1\t9\t5\t0\n");
    const std::optional<Dictionary<int32_t, int64_t>> amounts =
        DailyTaskManager::Instance().GetTaskECAwardsByType(kDaily);
    ASSERT_TRUE(amounts);
    // The keys are currency types in table order: experience is 5 and coins are 4. Kind 9 matches
    // no currency and is left out without ending the map.
    EXPECT_THAT(amounts->Keys(), ElementsAre(5, 4));
    EXPECT_THAT(amounts->Values(), ElementsAre(3000, 300));
    const Ref<DailyTaskAward> experience = DailyTaskManager::Instance().GetDailyTaskAwardByIdAndType(501, 1);
    EXPECT_FLOAT_EQ(experience->nData[0]->nProbability, 0.5f);

    const Ref<DailyTaskAward> rows = New<DailyTaskAward>(1, 1);
    // Both ends of a range belong to it. Level 10 fits the first two rows and the earlier one
    // wins, while 40 lies just past the last.
    for (const auto& [low, high] : {std::pair{1, 10}, {10, 20}, {30, 39}}) {
        rows->nData.Add(New<DailyTaskAward::nLevelData>());
        rows->nData.Last()->nPlayerLevelMin = low;
        rows->nData.Last()->nPlayerLevelMax = high;
    }
    EXPECT_EQ(rows->GetdataByLevel(10), rows->nData[0]);
    EXPECT_EQ(rows->GetdataByLevel(39), rows->nData[2]);
    EXPECT_FALSE(rows->GetdataByLevel(40));
}

TEST_F(DailyAwardTest, TheMonsterHuntFindsItsRowsByLevel) {
    Load("dailykillmonster", "TaskType\tTaskID\tShowStar\tAwardMoney\n-\n8\t1\t★\t4,100;7,5\n8\t2\t★★\t\n");
    Load("dailykillmonsteronestep", "TaskType\tLevelLow\tLevelHigh\tCost\n-\n8\t10\t19\t4,50\n8\t20\t-1\t4,80\n");
    Load("dailykillmonsterdefine",
         "TaskType\tLevel\tRefreshCost\tAllFinishAwardMoney\tAllFinishAwardItem\n-\n"
         "8\t1\t4,10\t\t\n8\t20\t\t7,5\t20,1,5,1,2 20;1;6;1;1\n8\t40\t\t\t\n");
    DailyTaskManager& daily = DailyTaskManager::Instance();
    EXPECT_EQ(daily.GetMonsterInfo(8, 2)->szShowStar, "★★");
    EXPECT_EQ(daily.GetMonsterInfo(8, 1)->AwardMoney.Count(), 2);
    EXPECT_FALSE(daily.GetMonsterInfo(9, 1));

    // A LevelHigh of -1 leaves the range open, so 75 falls into the row from 20 up. Level 5 lies
    // below every row and gets the last one instead of nothing.
    EXPECT_EQ(daily.GetMonsterStepInfo(8, 75)->nLevelLow, 20);
    EXPECT_EQ(daily.GetMonsterStepInfo(8, 15)->mCost.materialNum, 50);
    EXPECT_EQ(daily.GetMonsterStepInfo(8, 5)->nLevelLow, 20);
    EXPECT_FALSE(daily.GetMonsterStepInfo(9, 5));

    // The row with the highest level not above the one asked for is taken: 25 gives 20 and 60
    // gives 40. Below the first row there is none, unlike the step table.
    EXPECT_EQ(daily.GetMonsterDefineInfo(8, 25)->nLevel, 20);
    EXPECT_EQ(daily.GetMonsterDefineInfo(8, 60)->nLevel, 40);
    EXPECT_FALSE(daily.GetMonsterDefineInfo(8, 0));
    const Ref<DailyKillMonsterDefineInfo> first = daily.GetMonsterDefineInfo(8, 1);
    EXPECT_EQ(first->mRefreshCost->materialNum, 10);
    // The table has no column for this cost, so it stays empty.
    EXPECT_FALSE(first->mDoubleAwardCost);
    // A space parts the items, while commas and semicolons both part the fields of one item. The
    // finish money "7,5" comes last, turned into the item of currency 7 with an amount of 5.
    EXPECT_THAT(daily.GetMonsterDefineInfo(8, 20)->GetAllFinishItems(),
                ElementsAre(CommonMaterialData(20, 1, 5, 1, 2), CommonMaterialData(20, 1, 6, 1, 1),
                            CommonMaterialData(18, 2, 7, 1, 5)));

    // A second load replaces the rows.
    Load("dailykillmonster", "TaskType\tTaskID\n-\n8\t3\n");
    EXPECT_FALSE(daily.GetMonsterInfo(8, 1));
}

}  // namespace
