/*
 * Drives the bounty manager with the answers of the server and checks its state, the events it
 * sends and the tips it shows; the bounty setting is checked on its own with config text. The
 * fixture loads the strings, starts the scripts and then listens, so the manager's Lua tables come
 * from globals and its messages end up in two vectors. Events with and without an id share one
 * vector, which keeps their relative order visible. The counts and the posted flag live in the
 * manager and carry over from one answer to the next within a test.
 */
#include "social/family/FamilyBountyManager.h"
#include "social/family/FamilyBountySetting.h"

#include "core/Messenger.h"
#include "data/StringsMgr.h"
#include "lua/LuaValues.h"
#include "social/SocialEvents.h"
#include "support/game/ScriptTest.h"
#include "ui/UIEvents.h"

namespace {

using testing::ElementsAre;
namespace Event = MessengerKeyDefine;

/// The answers of the server as the scripts hand them over.
constexpr std::string_view kAnswers = R"(
offers = {nSeekLeft = 2, nState = 0, tbResultData = {
    ["5"] = {nCurValue = 3, nMaxValue = 3, nSH = 0},
    ["3"] = {nCurValue = 0, nMaxValue = 1, nSH = 1},
    ["4"] = {nCurValue = 1, nMaxValue = 2, nSH = 0}}}
posted = {nSeekLeft = 0, nState = 1, tbResultData = {}}
helpers = {4, "阿明", {12, 7.9, 30}}
tbLoadScript = {}
function Init() end
)";

class FamilyBountyTest : public ScriptTest {
protected:
    FamilyBountyTest() {
        std::string strings = "key\tvalue\n";
        // Every key is its own text, so a tip can be compared with the key it was looked up by.
        for (const char* key : {"FamilyHelpe_Success", "FamilyHelpe_HelpeCountNotEnough", "FamilyHelpe_TaskNotComplete",
                                "FamilyHelpe_CountMax", "MyBagNotEnough", "Error_NoEnoughItem"})
            strings += Format("{0}\t{0}\n", key);
        StringsMgr::OnLoadConfig("stringtable", AsBytes(strings));
        WriteScript("preload", kAnswers);
        StartManager();
        for (const Symbol event : {Event::Key_FamilyBountyTaskList, Event::Key_FamilyBountyGetReward,
                                   Event::Key_FamilyBountyForHelp, Event::Key_FamilyBountySeekList})
            Messenger<>::AddListener(event, [this, event] { events.push_back(std::string(event.Text())); });
        // These events carry a task id, which is recorded after the name, as in
        // "Key_FamilyBountyUpdateTask 9".
        for (const Symbol event : {Event::Key_FamilyBountyUpdateTask, Event::Key_FamilyBountySeekSucceed})
            Messenger<int32_t>::AddListener(
                event, [this, event](int32_t id) { events.push_back(Format("{0} {1}", event.Text(), id)); });
        Messenger<std::string>::AddListener(Event::Key_PushScreenTips,
                                            [this](const std::string& tip) { tips.push_back(tip); });
    }

    Ref<LuaTable> Table(std::string_view name) const { return LuaScriptMgr::GetLuaMember<LuaTable>(name); }

    // The ids in the order the manager holds them now, which is how the tests see its sorting.
    std::vector<int32_t> Order() {
        std::vector<int32_t> ids;
        for (const Ref<FamilyBountyTaskData>& task : bounty.GetTaskList()) ids.push_back(task->id);
        return ids;
    }

    FamilyBountyManager bounty;
    std::vector<std::string> events;
    std::vector<std::string> tips;
};

// Task 5 stands at 3 of 3 and goes last; 3 (0 of 1) and 4 (1 of 2) are incomplete and come before
// it, whatever order Lua walks the string keys in.
TEST_F(FamilyBountyTest, ReadsTheTaskListAndSortsIncompleteTasksFirst) {
    bounty.OnOfferInfoList(Table("offers"));
    EXPECT_EQ(bounty.GetSeekCount(), 2);
    EXPECT_FALSE(bounty.IsPosted());
    EXPECT_THAT(Order(), ElementsAre(3, 4, 5));
    const Ref<FamilyBountyTaskData> asked = bounty.GetTask(3);
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->maxValue, 1);
    EXPECT_EQ(asked->seekHelp, 1);
    EXPECT_FALSE(bounty.GetTask(9));
    EXPECT_THAT(events, ElementsAre("Key_FamilyBountyTaskList"));

    // Handing in completes task 4 outright, although it stood at 1 of 2. Now 4 and 5 are both
    // complete and 4 stays ahead.
    bounty.OnHandInItemResult(4);
    EXPECT_THAT(Order(), ElementsAre(3, 4, 5)) << "complete tasks keep their order among themselves";
    EXPECT_TRUE(bounty.GetTask(4)->IsComplete());
    // An id that is not on the list adds no task.
    bounty.OnHandInItemResult(9);
    EXPECT_EQ(bounty.GetTaskList().Count(), 3);
    EXPECT_EQ(events.back(), "Key_FamilyBountyUpdateTask 9") << "an unknown task is announced all the same";

    bounty.OnOfferInfoList(Table("posted"));
    EXPECT_TRUE(bounty.IsPosted());
    EXPECT_TRUE(bounty.GetTaskList().IsEmpty());
    bounty.OnOfferInfoList(Table("offers"));
    EXPECT_FALSE(bounty.IsPosted()) << "only a list with no state above 0 takes the report back";
    bounty.OnLogout();
    EXPECT_TRUE(bounty.GetTaskList().IsEmpty());
    EXPECT_EQ(bounty.GetSeekCount(), 2) << "the counts outlive the logout";
}

TEST_F(FamilyBountyTest, AskingForHelpCountsDownButNotBelowZero) {
    // The first list leaves no requests and the second brings two, so the count is replaced by
    // each list and not added up.
    bounty.OnOfferInfoList(Table("posted"));
    bounty.OnOfferInfoList(Table("offers"));
    events.clear();
    // The second argument is the result: -1 shows a tip and leaves the count, and 7, a result
    // without a text, changes nothing and stays silent.
    bounty.OnSeekHelpResult(4, -1);
    EXPECT_THAT(tips, ElementsAre("FamilyHelpe_HelpeCountNotEnough"));
    EXPECT_EQ(bounty.GetSeekCount(), 2);
    bounty.OnSeekHelpResult(4, 7);
    EXPECT_EQ(tips.size(), 1u);
    // Three successes against two requests left: the count goes 2, 1, 0 and then stays at 0.
    for (int32_t time = 0; time < 3; ++time) bounty.OnSeekHelpResult(4, 0);
    EXPECT_EQ(bounty.GetSeekCount(), 0);
    EXPECT_EQ(bounty.GetTask(4)->seekHelp, 1);
    EXPECT_EQ(tips.back(), "FamilyHelpe_Success");
    EXPECT_THAT(std::vector(events.end() - 2, events.end()),
                ElementsAre("Key_FamilyBountyUpdateTask 4", "Key_FamilyBountySeekSucceed 4"));
    // Each of the three successes sends two events, first the task's update and then the success;
    // the two refusals before them sent none.
    EXPECT_EQ(events.size(), 6u);
}

TEST_F(FamilyBountyTest, ReportsShowTheirRefusals) {
    struct Case {
        int32_t result;
        std::vector<std::string> tips;
        bool posted;
    };
    // Only 1 marks the report as made and sends an event. Of the others, -1 and -2 have a tip,
    // while 0 and -3 pass without one.
    const Case cases[] = {{0, {}, false},
                          {-1, {"MyBagNotEnough"}, false},
                          {-2, {"FamilyHelpe_TaskNotComplete"}, false},
                          {-3, {}, false},
                          {1, {}, true}};
    for (const Case& test : cases) {
        // A manager of its own for each case, since a posted flag would carry over into the next.
        // The fixture's listeners still hear it, because the messenger is not tied to a manager.
        FamilyBountyManager fresh;
        tips.clear();
        events.clear();
        fresh.OnOfferRewardResult(test.result);
        EXPECT_EQ(tips, test.tips) << test.result;
        EXPECT_EQ(fresh.IsPosted(), test.posted) << test.result;
        EXPECT_EQ(events.size(), test.posted ? 1u : 0u) << test.result;
    }
}

TEST_F(FamilyBountyTest, HelpingAnotherMemberTakesHisTaskOffTheList) {
    // The table holds the helps left, the member's name and the ids he asks for. The fraction of
    // 7.9 is cut off, not rounded, so the id is 7.
    bounty.OnHelpDataList(0, Table("helpers"));
    EXPECT_EQ(bounty.GetPayCount(), 4);
    EXPECT_EQ(bounty.GetMemeberName(), "阿明");
    EXPECT_THAT(bounty.GetSeekListData(), ElementsAre(12, 7, 30));
    EXPECT_THAT(events, ElementsAre("Key_FamilyBountySeekList"));

    const std::pair<int32_t, const char*> refusals[] = {
        {-1, "FamilyHelpe_CountMax"}, {-2, "Error_NoEnoughItem"}, {-3, "MyBagNotEnough"}};
    for (const auto& [result, tip] : refusals) {
        bounty.OnForHelpResult(5, 7, result);
        EXPECT_EQ(tips.back(), tip);
    }
    // A refusal without a text adds no tip to the three before it, and like them it costs no help.
    bounty.OnForHelpResult(5, 7, -4);
    EXPECT_EQ(tips.size(), 3u);
    EXPECT_EQ(bounty.GetPayCount(), 4);

    // Success takes the second argument, 7, off the list and one off the helps left, 4 to 3.
    bounty.OnForHelpResult(5, 7, 0);
    EXPECT_THAT(bounty.GetSeekListData(), ElementsAre(12, 30));
    EXPECT_EQ(bounty.GetPayCount(), 3);
    EXPECT_EQ(events.back(), "Key_FamilyBountyForHelp");
}

TEST(FamilyBountySetting, ReadsThePoolFromTheThirdRowAndItsRewardsByFieldCount) {
    // Two heading rows, then data. NeedItem has six numbers, with genre second, particular fourth
    // and count last. In TaskReward semicolons part the rewards, and the number of fields decides
    // the kind: six make an item, two make money, and another number such as three is logged and
    // left out while the rest of the cell is still read.
    const std::string pool =
        "TaskPoolLevel\tTaskId\tTaskName\tTaskType\tOpenUI1\tNeedItem\tTaskReward\tIconName\n"
        "level\tid\tname\ttype\twindow\tneed\treward\ticon\n"
        "2\t7\t上交草藥\t2\t\t0,18,1,1,1,5\t1,2,3,4,5,6;7,100\t\n"
        "1\t8\t擊退山賊\t1\tUIBag\t\t\ticon2/sword\n"
        "1\t7\t上交獠牙\t2\t\t0,18,1,2,1,2\t1,2,3;4,50\t\n";
    FamilyBountySetting setting;
    LogCapture log;
    setting.StartLoad({{"taskpool", Bytes(pool.begin(), pool.end())}});
    ASSERT_EQ(setting.taskSettings_.Count(), 2);
    // The replacement is complete: the later row has no item reward of its own, so nothing of the
    // earlier row's item remains.
    const Ref<FamilyBountyTask> replaced = setting.GetTask(7);
    EXPECT_EQ(replaced->taskName, "上交獠牙") << "a later row of the same id replaces the earlier";
    EXPECT_EQ(replaced->particular, 2);
    EXPECT_EQ(replaced->needItemCount, 2);
    ASSERT_EQ(replaced->material.Count(), 1);
    EXPECT_EQ(replaced->material[0].count, 50);
    EXPECT_TRUE(replaced->item.IsEmpty());
    EXPECT_THAT(log.Take(), ElementsAre("bounty reward config has error,1,2,3 can not prase as reward"));
    const Ref<FamilyBountyTask> fight = setting.GetTask(8);
    EXPECT_EQ(fight->openUI, "UIBag");
    EXPECT_EQ(fight->iconName, "icon2/sword");
    // An empty NeedItem cell leaves the fields at 0 and logs nothing.
    EXPECT_EQ(fight->genre, 0);

    FamilyBountySetting first;
    // Cut before the row of task 8, so the first row of id 7 is read without the later one that
    // would replace it.
    first.OnLoadConfig("taskpool", AsBytes(pool.substr(0, pool.find("1\t8"))));
    const Ref<FamilyBountyTask> herb = first.GetTask(7);
    ASSERT_EQ(herb->item.Count(), 1);
    const FamilyBountyItemReward& item = herb->item[0];
    EXPECT_EQ(std::tie(item.type, item.genre, item.detailType, item.particular, item.level, item.count),
              std::make_tuple(1, 2, 3, 4, 5, 6));
    ASSERT_EQ(herb->material.Count(), 1);
    EXPECT_EQ(std::tie(herb->material[0].type, herb->material[0].count), std::make_tuple(7, 100));

    FamilyBountySetting headersOnly;
    headersOnly.LoadTaskPool(AsBytes(pool.substr(0, pool.find("2\t7"))));
    EXPECT_EQ(headersOnly.taskSettings_.Count(), 0);
}

TEST(FamilyBountySetting, ReadsFinishRewardsFromTheSecondRowAndRefusesAMalformedOne) {
    FamilyBountySetting setting;
    // One heading row here, against two in the pool. The third number is the detail type, 4, and
    // the sixth the count, 2.
    setting.LoadFinishedReward(AsBytes(std::string_view("FinishedReward\n0,1,4,1,1,2\n")));
    ASSERT_EQ(setting.GetFinishReward().Count(), 1);
    EXPECT_EQ(setting.GetFinishReward()[0].rewardItemDetailType, 4);
    EXPECT_EQ(setting.GetFinishReward()[0].rewardItemCount, 2);
    // A field that is no number and a row with too few fields both throw, unlike a bad reward in
    // the pool, which is skipped with a log line.
    EXPECT_ANY_THROW(setting.LoadFinishedReward(AsBytes(std::string_view("FinishedReward\n0,1,x,1,1,2\n"))));
    EXPECT_ANY_THROW(setting.LoadFinishedReward(AsBytes(std::string_view("FinishedReward\n0,1,1\n"))));
}

}  // namespace
