/*
 * Tests ActivityMgr and its ActivityInfo records: how the tables become records, and how the
 * clock, the player's level and the task values decide what is open, shown, finished or marked.
 * Tests feed table text straight to the manager's load handlers, or build a record that has
 * nothing but its hours. They then pin the server's clock to a moment of one fixed Wednesday and
 * compare the answers. Every test starts with a new manager, so records and red notices do not
 * carry over. The times in the tables are HHMM numbers, while the records give theirs in seconds
 * since midnight.
 */
#include "activities/ActivityEvents.h"
#include "activities/ActivityMgr.h"
#include "activities/TimeFrameProxy.h"
#include "core/Messenger.h"
#include "core/ServerTime.h"
#include "data/StringsMgr.h"
#include "items/ItemTestTables.h"
#include "lua/LuaScriptMgr.h"
#include "map/ConstDefineMgr.h"
#include "support/game/WorldTest.h"
#include "world/player/Player.h"

namespace {

using namespace MessengerKeyDefine;
using testing::ElementsAre;

// The expected texts further down are put together from these templates, with {0} replaced by a
// time or a date. There are number words for 1 to 6 only, because Sunday is written with
// C_STR_DAY.
constexpr std::string_view kStrings =
    "key\tvalue\n"
    "C_CurrentEndTime\t{0}結束\n"
    "C_NextStartTime\t{0}開始\n"
    "C_AlwaysOpen\t全天開放\n"
    "C_ACTENDSTR\t{0}截止\n"
    "C_EVERYWEEK\t每週\n"
    "C_STR_OPENDESC\t開放 \n"
    "C_STR_DAY\t日\n"
    "G_NUMBER_1\t一\nG_NUMBER_2\t二\nG_NUMBER_3\t三\nG_NUMBER_4\t四\nG_NUMBER_5\t五\nG_NUMBER_6\t六\n";

class ActivityMgrTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        ActivityMgr::SetInstance(New<ActivityMgr>());
        StringsMgr::OnLoadConfig("stringtable", AsBytes(kStrings));
        own = world->AddOwnPlayer();
        // Several tests rely on this level without setting it, such as the one for newly unlocked
        // activities.
        own->level = 30;
    }

    /// The server's clock at that time of Wednesday 3 January 2024 in the device's zone, eight hours ahead.
    static void At(int32_t hour, int32_t minute, int32_t second = 0) {
        // The fields are first counted as if they were UTC, then the zone's eight hours come off.
        // At(20, 0) sets 12:00 UTC, which reads as 20:00 on the device; At(1, 30) falls on 2
        // January in UTC but is still Wednesday there.
        ServerTime::Init(DateTime(2024, 1, 3, hour, minute, second).UnixSeconds() - 8 * kSecondsPerHour);
    }

    // The handler is passed as a member pointer, so the caller chooses the table's kind; the name
    // handed on is the same for each.
    static void Load(void (ActivityMgr::*handler)(std::string_view, ByteView), std::string_view text) {
        (mgr().*handler)("table", TableOf(text));
    }

    /// An activity of the schedule alone with these hours.
    static Ref<ActivityInfo> Hours(eActTimeType type, std::string param1, std::string param2) {
        const Ref<ActivityInfo> info = New<ActivityInfo>();
        info->mTimeType = type;
        info->mTimeParam1 = std::move(param1);
        info->mTimeParam2 = std::move(param2);
        return info;
    }

    static ActivityMgr& mgr() { return ActivityMgr::Instance(); }

    Ref<Npc> own;
};

TEST_F(ActivityMgrTest, ReadsTheActivityAndTheScheduleIntoOneRecord) {
    // Of the three different types in these rows, -1 makes no tab, which leaves two.
    Load(&ActivityMgr::LoadActivityTitle, "ActivityType|ActivityName\n1|日常\n-1|無\n1|每日\n2|限時\n");
    // The title cell of row 5 has three pieces and yields two titles: the one without a sprite
    // name is dropped, and the one with a field too many keeps its first two. In the award cell
    // the lone 6 is dropped as well.
    Load(&ActivityMgr::LoadActivity,
         "Id|ActivityType|Name|Image|SignType|SignUpPos|ActivityTitles|Award|Desc|CanAddTimes|FunctionType\n"
         "5|1|押鏢|ya|2|UIEscort|雙倍,sp_double;單;多,sp_a,x|1,2,3,4,5;6|先走\\n再回|1|3\n"
         "6|2|答題|||||||0|\n");
    // Row 5 completes the record the activity table began, and row 9 creates one of its own. Both
    // tables find the record by its Id.
    Load(&ActivityMgr::LoadActivityBaseInfo,
         "Id|NoticeRank|TimeType|TimeParam1|DayType|NeedMinLevel|TaskGroup|TaskId|Desc|SweepCostItem|SweepCost\n"
         "5|3|2|1200;1800|2|20|40|1;2|原樣\\n|1,2,3,4,5;9|3,50\n"
         "9|||||||||1,2,3|3,50,1\n");

    EXPECT_THAT(mgr().GetTabEnumerators().Count(), 2);
    EXPECT_EQ(mgr().GetTabEnumerators()[0].tabName, "每日") << "a later row of a tab replaces it";

    const Ref<ActivityInfo> escort = mgr().GetActivityInfo(5);
    ASSERT_TRUE(escort);
    EXPECT_EQ(escort->mActName, "押鏢");
    EXPECT_EQ(escort->mMainType, 1);
    EXPECT_EQ(Underlying(escort->mSignType), 2);
    ASSERT_EQ(escort->mTitles.Count(), 2);
    EXPECT_EQ(escort->mTitles[1].titleSp, "sp_a");
    EXPECT_THAT(escort->mRewards, ElementsAre(CommonMaterialData(1, 2, 3, 4, 5)));
    EXPECT_EQ(escort->mActDes, "先走\n再回");
    EXPECT_EQ(escort->strDesc, "原樣\\n") << "the schedule's description is kept as typed";
    EXPECT_TRUE(escort->mCanAddTimes);
    EXPECT_EQ(escort->mNoticeRank, 3);
    EXPECT_EQ(escort->mTimeType, eActTimeType::timeInterval);
    EXPECT_EQ(escort->mDateType, eActDateType::week);
    EXPECT_EQ(escort->mLvlLimit.nMin, 20);
    EXPECT_THAT(escort->mTaskIdList, ElementsAre(1, 2));
    EXPECT_EQ(escort->mSweepCostItem, CommonMaterialData(1, 2, 3, 4, 5));
    EXPECT_EQ(escort->mSweepCurrency, (CurrencyData{eCurrencyType{3}, 50}));
    EXPECT_EQ(mgr().GetFunctionType(5), 3);
    EXPECT_EQ(mgr().GetFunctionType(6), 0) << "an empty function type";

    // Empty cells do not all become 0: the notice rank, the task group and the sweep type fall
    // back to -1, and the time type to timePeriod.
    const Ref<ActivityInfo> scheduled = mgr().GetActivityInfo(9);
    ASSERT_TRUE(scheduled) << "an activity of the schedule alone";
    EXPECT_EQ(scheduled->mMainType, 0);
    EXPECT_EQ(scheduled->mActName, "");
    EXPECT_EQ(scheduled->mNoticeRank, -1);
    EXPECT_EQ(scheduled->mTimeType, eActTimeType::timePeriod);
    EXPECT_EQ(scheduled->mTaskGroup, -1);
    EXPECT_EQ(scheduled->mSweepType, -1);
    EXPECT_EQ(scheduled->mSweepCostItem, CommonMaterialData()) << "three fields are no item";
    EXPECT_FALSE(scheduled->mSweepCurrency) << "three fields are no price";
    // A record without an ActivityType is listed under tab 0. A tab that has no activity gives an
    // empty reference, not an empty list.
    ASSERT_TRUE(mgr().GetInfoListByTab(0));
    EXPECT_EQ(mgr().GetInfoListByTab(0)->Count(), 1);
    EXPECT_EQ(mgr().GetInfoListByTab(1)->Count(), 1);
    EXPECT_FALSE(mgr().GetInfoListByTab(3));
}

TEST_F(ActivityMgrTest, ABadCellEndsTheTableAtItsRow) {
    // Each row breaks its table in another way: an award of two fields, an id that was already
    // read, a task id that is no number, and an item with a letter among its fields. A lone award
    // field, by contrast, is merely dropped.
    const struct {
        std::string_view table;
        std::string_view row;
    } cases[] = {
        {"activity", "2|1,2,3,4,5;6,7|"},
        {"activity", "1||"},
        {"schedule", "2|1;x"},
        {"schedule", "2|;|1,2,x,4,5"},
    };
    for (const auto& [table, row] : cases) {
        // A new manager for each case keeps the records of the case before from answering the
        // checks below.
        ActivityMgr::SetInstance(New<ActivityMgr>());
        const bool activity = table == "activity";
        // The good row 1 stands before the bad one and row 3 after it, so the checks can tell that
        // reading stopped there and that nothing read earlier was taken back.
        const std::string header = activity ? "Id|Award|FunctionType\n1||\n" : "Id|TaskId|SweepCostItem\n1||\n";
        const auto handler = activity ? &ActivityMgr::LoadActivity : &ActivityMgr::LoadActivityBaseInfo;
        EXPECT_ANY_THROW(Load(handler, header + std::string(row) + "\n3||\n")) << row;
        EXPECT_TRUE(mgr().GetActivityInfo(1)) << row;
        EXPECT_FALSE(mgr().GetActivityInfo(3)) << row;
    }
    // A function type that is not a number is the caller's error.
    Load(&ActivityMgr::LoadActivity, "Id|FunctionType\n8|abc\n");
    // The cell is kept as it was typed and turned into a number when it is asked for. The load
    // therefore succeeds, and the exception comes from this query.
    EXPECT_ANY_THROW(mgr().GetFunctionType(8));
}

TEST_F(ActivityMgrTest, ReadsTheRewardStepsTheWeekAndTheStatistics) {
    Load(&ActivityMgr::LoadActivityValue,
         "ActivityAwardId|ActivityValue|AwardItem\n1|40|1,2,3,4;5,6,7,8\n2|-5|9,9,9,9;,1;1,1,1,1\n3|100|\n");
    EXPECT_EQ(mgr().GetActValueData(1).itemIndex, (ItemIndex{5, 6, 7, 8})) << "the last entry wins";
    EXPECT_EQ(mgr().GetActValueData(2).itemIndex, (ItemIndex{9, 9, 9, 9})) << "an empty field ends the cell";
    EXPECT_EQ(mgr().GetActValueData(3).itemIndex, ItemIndex());
    EXPECT_EQ(mgr().MaxActivityValue, 100);
    EXPECT_EQ(mgr().MinActivityValue, -5);

    // Rank 1 comes twice, and here the later row replaces the earlier one, whereas a repeated id
    // in the activity table throws.
    Load(&ActivityMgr::LoadWeekCalendar, "Rank|TIME|DAY0|DAY1\n1|10:00|週日|週一\n2|12:00||\n1|19:00|晚|\n");
    ASSERT_TRUE(mgr().GetWeekCalendarData(1));
    EXPECT_EQ(mgr().GetWeekCalendarData(1)->time, "19:00");
    EXPECT_EQ(mgr().GetWeekCalendarData(1)->day0, "晚");
    EXPECT_EQ(mgr().GetWeekDataListDic().Count(), 2);

    // The header's columns between the first and the last are activity ids, and the first cell of
    // each row is a level. The last column is not read, so its title need not be a number.
    Load(&ActivityMgr::LoadActivityNotice, "level|101|0|102|note\n10|1|5|2|x\n20|3||4|x\n30|9|9|9|x\n");
    EXPECT_EQ(mgr().GetIncreaseLevel(10, 101), 1);
    EXPECT_EQ(mgr().GetIncreaseLevel(20, 102), 4);
    EXPECT_EQ(mgr().GetIncreaseLevel(10, 0), 0) << "ids of 0 and below are dropped";
    EXPECT_EQ(mgr().GetIncreaseLevel(30, 101), 0) << "the last row is not read";
    // The only data row is also the last and so is not read; the x among the header's ids is what
    // throws.
    EXPECT_ANY_THROW(Load(&ActivityMgr::LoadActivityNotice, "level|101|x|end\n10|1|1|1\n"));
    // The closing row is needed: without it the second level 10 would be the unread last row, and
    // the repeated key would go unnoticed.
    EXPECT_ANY_THROW(Load(&ActivityMgr::LoadActivityNotice, "level|101|end\n10|1|1\n10|2|2\nlast\n"));
}

TEST_F(ActivityMgrTest, AnOpeningOfOnePeriodIsSoonOpenAndOverByTheClock) {
    const Ref<ActivityInfo> evening = Hours(eActTimeType::timePeriod, "1900", "2100");
    const Ref<ActivityInfo> lateNight = Hours(eActTimeType::timePeriod, "2200", "2400");
    const struct {
        int32_t hour, minute, second;
        // The first is what CheckTimeLost returns: 1 while open, 2 in the half hour before, 0
        // earlier and -1 when over. The second comes from ParseActOpen, where 2 means a start
        // within about ten minutes and 0 stands for both too early and over.
        int32_t status, sortStatus;
    } cases[] = {
        {18, 29, 0, 0, 0}, {18, 30, 0, 2, 0}, {18, 50, 0, 2, 0}, {18, 51, 0, 2, 2}, {18, 59, 0, 2, 2},
        {19, 0, 0, 1, 1},  {21, 0, 0, 1, 0},  {21, 0, 1, -1, 0}, {1, 30, 0, -1, 0},
    };
    // The edges are what these cases are for. With a start at 19:00 the half hour includes 18:30,
    // but the ten minutes leave out 18:50 and begin at 18:51. At 21:00:00 the record still counts
    // as open while ParseActOpen already gives 0.
    for (const auto& [hour, minute, second, status, sortStatus] : cases) {
        At(hour, minute, second);
        EXPECT_EQ(evening->CheckTimeLost(), status) << hour << ":" << minute << ":" << second;
        EXPECT_EQ(ActivityMgr::ParseActOpen(eActTimeType::timePeriod, "1900", "2100"), sortStatus)
            << hour << ":" << minute;
    }
    At(23, 59, 59);
    EXPECT_EQ(lateNight->CheckTimeLost(), 1) << "an end of 2400 stays open until midnight";
    EXPECT_EQ(evening->startTime(), 19 * 3600);
    EXPECT_EQ(evening->endTime(), 21 * 3600);
    EXPECT_EQ(Hours(eActTimeType::timePeriod, "x", "2100")->CheckTimeLost(), 0);
    // The two answers differ for an activity that is always open: CheckTimeLost gives -1 and
    // ParseActOpen gives 1, so neither may be used in place of the other.
    EXPECT_EQ(Hours(eActTimeType::allways, "", "")->CheckTimeLost(), -1);
    EXPECT_EQ(ActivityMgr::ParseActOpen(eActTimeType::allways, "", ""), 1);
}

TEST_F(ActivityMgrTest, OpeningsOfALengthEachEndThatManyMinutesAfterTheirStart) {
    // The middle piece is no time and is passed over, which leaves openings from 12:00 to 13:00
    // and from 18:00 to 19:00.
    const Ref<ActivityInfo> twice = Hours(eActTimeType::timeInterval, "1200;x;1800", "60");
    // Between the openings the status returns to 0 and the start moves on to 18:00. Unlike an
    // opening of one period, exactly ten minutes before the start, at 17:50, already counts as
    // soon for the sort status.
    const struct {
        int32_t hour, minute, second;
        int32_t status, sortStatus;
        int32_t start;  // HHMM of the opening that runs or comes next, or -1
    } cases[] = {
        {11, 29, 0, 0, 0, 1200}, {11, 30, 0, 2, 0, 1200}, {11, 55, 0, 2, 2, 1200},
        {12, 30, 0, 1, 1, 1200}, {14, 0, 0, 0, 0, 1800},  {17, 45, 0, 2, 0, 1800},
        {17, 50, 0, 2, 2, 1800}, {18, 30, 0, 1, 1, 1800}, {19, 0, 1, -1, 0, -1},
    };
    for (const auto& [hour, minute, second, status, sortStatus, start] : cases) {
        At(hour, minute, second);
        const std::string when = Format("{0}:{1:D2}:{2:D2}", hour, minute, second);
        EXPECT_EQ(twice->CheckTimeLost(), status) << when;
        EXPECT_EQ(ActivityMgr::ParseActOpen(eActTimeType::timeInterval, "1200;x;1800", "60"), sortStatus) << when;
        // Dividing by 100 drops the minutes, which is enough as the starts in these cases are full
        // hours: 1800 gives 18 and then 64800 seconds.
        EXPECT_EQ(twice->startTime(), start < 0 ? -1 : start / 100 * 3600) << when;
    }

    // A start whose minutes and length pass the hour still ends its length later: 12:30 for 90 minutes ends at 14:00.
    const Ref<ActivityInfo> long_ = Hours(eActTimeType::timeInterval, "1230", "90");
    // The length has to be added in minutes: 12:30 is 750, and 90 more make 840, which is 14:00.
    // Adding 90 to the number 1230 would give 1320, and 13:50 would count as over.
    At(13, 50);
    EXPECT_EQ(long_->CheckTimeLost(), 1);
    EXPECT_EQ(long_->startTime(), 12 * 3600 + 30 * 60);
    EXPECT_EQ(long_->endTime(), 14 * 3600);
    EXPECT_EQ(ActivityMgr::ParseActOpen(eActTimeType::timeInterval, "1230", "90"), 1) << "a single start counts";
    EXPECT_EQ(ActivityMgr::ParseToIntervalStr("1230", "90"), "14:00結束");
    At(12, 25);
    EXPECT_EQ(ActivityMgr::ParseActOpen(eActTimeType::timeInterval, "1230", "90"), 2) << "so does the first";
    // A length that cannot be read makes the activity count as over, even with a good start. If no
    // start can be read, the start is -1.
    EXPECT_EQ(Hours(eActTimeType::timeInterval, "1200", "x")->CheckTimeLost(), -1);
    EXPECT_EQ(Hours(eActTimeType::timeInterval, "x", "60")->startTime(), -1);
}

TEST_F(ActivityMgrTest, TheHoursReadAsTheRunningOpeningsEndOrTheNextStart) {
    // After the last opening of the day, at 20:00, the text names the first start again, as that
    // is the next one to come. Without starts there is no text.
    const struct {
        int32_t hour, minute;
        std::string_view starts, text;
    } cases[] = {
        {11, 0, "1200;1800", "12:00開始"}, {12, 20, "1200;1800", "13:00結束"},
        {15, 0, "1200;1800", "18:00開始"}, {18, 59, "1200;1800", "19:00結束"},
        {20, 0, "1200;1800", "12:00開始"}, {12, 59, "1200", "13:00結束"},
        {11, 0, "1200", "12:00開始"},      {11, 0, "", ""},
    };
    for (const auto& [hour, minute, starts, text] : cases) {
        At(hour, minute);
        EXPECT_EQ(ActivityMgr::ParseToIntervalStr(starts, "60"), text) << hour << ":" << minute << " " << starts;
    }
    // A time of three digits is padded, so 930 reads as 09:30. Only the start is shown, yet a
    // missing end leaves the text empty.
    EXPECT_EQ(ActivityMgr::ParseTimeParam(eActTimeType::timePeriod, "930", "1100"), "09:30");
    EXPECT_EQ(ActivityMgr::ParseTimeParam(eActTimeType::allways, "", ""), "全天開放");
    EXPECT_EQ(ActivityMgr::ParseTimeParam(eActTimeType::timePeriod, "930", ""), "");
    EXPECT_EQ(ActivityMgr::ParseTimeParam(nullptr), "");
}

TEST_F(ActivityMgrTest, DayRulesReadAsWeekDaysOrAnEndDate) {
    using enum eActDateType;
    // Blanks around a day and the empty piece after the last semicolon are ignored. The blank that
    // ends C_STR_OPENDESC does not show up in the result either.
    EXPECT_EQ(ActivityMgr::ParseDayParam(week, "1;3; 5 ;", ""), "每週一,三,五開放");
    // Both 7 and 0 mean Sunday, and days that repeat are not merged.
    EXPECT_EQ(ActivityMgr::ParseDayParam(week, "7;0", ""), "每週日,日開放");
    EXPECT_EQ(ActivityMgr::ParseDayParam(week, " ; ", ""), "");
    EXPECT_EQ(ActivityMgr::ParseDayParam(dateTimePeriod, "", "20315"), "2-03-15截止");
    EXPECT_EQ(ActivityMgr::ParseDayParam(dateTimePeriod, "", "20240315"), "");
    EXPECT_EQ(ActivityMgr::ParseDayParam(none, "1", "20315"), "");
    // Empties the log, so that the check below sees nothing but the message of the next call.
    log.Take();
    EXPECT_EQ(ActivityMgr::ParseDayParam(dateTimePeriod, "", "soon"), "");
    EXPECT_THAT(log.Take(), ElementsAre("Parse Error."));

    const DateTime sunday(2024, 1, 7), wednesday(2024, 1, 3);
    // This overload answers whether a date falls on one of the listed days. It does not ask the
    // clock, so the date can be any day.
    EXPECT_TRUE(ActivityMgr::ParseDayParam("7", sunday));
    EXPECT_TRUE(ActivityMgr::ParseDayParam("1;3", wednesday));
    EXPECT_FALSE(ActivityMgr::ParseDayParam("1;3", sunday));
    EXPECT_FALSE(ActivityMgr::ParseDayParam("", sunday));
    // The 1 does not match a Sunday, so the x has to be read, and it throws.
    EXPECT_ANY_THROW(ActivityMgr::ParseDayParam("1;x", sunday));
}

TEST_F(ActivityMgrTest, TheLevelWindowAndTheTimeFrameDecideWhatIsShownAndOpen) {
    const Ref<ActivityInfo> info = New<ActivityInfo>();
    // The pair is the least and the most level, and a most of 0 sets no upper bound. An activity
    // is shown from ten levels below its least, so 30 gives 20 as the first level that shows it,
    // still locked.
    info->mLvlLimit = {30, 0};
    const struct {
        int32_t level;
        bool shown, open;
    } levels[] = {{19, false, false}, {20, true, false}, {30, true, true}, {150, true, true}};
    for (const auto& [level, shown, open] : levels) {
        own->level = level;
        EXPECT_EQ(ActivityMgr::CanShowActivity(info), shown) << level;
        EXPECT_EQ(info->IsOpen(), open) << level;
    }
    info->mLvlLimit = {0, 40};
    own->level = 41;
    EXPECT_FALSE(info->IsOpen()) << "above the most";
    // Lifts both level bounds, so that only the time frame can keep the activity closed.
    info->mLvlLimit = {0, 0};
    info->mTimeLine = "NotSent";
    EXPECT_FALSE(info->IsOpen()) << "a time frame that has not come";
    EXPECT_FALSE(mgr().CheckActIsOpen(1)) << "no record";
}

TEST_F(ActivityMgrTest, TheCalendarListsTodaysOpenThenSoonThenTheRestByStart) {
    Load(&ActivityMgr::LoadActivityBaseInfo,
         "Id|NoticeRank|TimeType|TimeParam1|TimeParam2|DayType|DayParam1\n"
         "1|5|1|1900|2100|1|\n"       // open
         "2|1|1|1200|2200|1|\n"       // open, and first of them
         "3|1|1|2005|2200|1|\n"       // soon
         "4|1|1|2300|2330|1|\n"       // later
         "5|1|2|2100;2200|30|1|\n"    // later, but before 4
         "6|1|1|1900|2100|2|1;5|\n"   // not on a Wednesday
         "7|1|1|1900|2100|2|3|\n"     // on a Wednesday
         "8|1|3|||1|\n"               // always open: not in the calendar
         "9|1|1|1900|2100|3|\n"       // a date period
         "10|2|2|1950;2100|30|1|\n"   // open, in its first opening
         "11|1|2|2130;x|soon|1|\n");  // no length, so never open: by its next start
    // Open at this time are 2, 7, 10 and 1, ordered by NoticeRank 1, 1, 2 and 5. Activity 3 opens
    // in five minutes and follows them. The rest go by their next start: 5 at 21:00, 11 at 21:30
    // and 4 at 23:00.
    At(20, 0);
    List<int32_t> order;
    for (const Ref<ActivityInfo>& info : ActivityMgr::SortInfoByOpenTime(mgr().GetEnumerator()))
        order.Add(info->mActId);
    EXPECT_THAT(order, ElementsAre(2, 7, 10, 1, 3, 5, 11, 4));
    EXPECT_EQ(ActivityMgr::SortInfoList(mgr().GetEnumerator()).Count(), 1);
}

TEST_F(ActivityMgrTest, RunsLeftDecideWhetherTheDayIsDone) {
    Load(&ActivityMgr::LoadActivity, "Id|FunctionType\n70|\n71|\n72|\n");
    Load(&ActivityMgr::LoadActivityBaseInfo,
         "Id|TimeType|TimeParam1|TimeParam2|TaskGroup|TaskId|MaxTimes|MaxTimesDesc\n"
         "70||||3156|70;72|3|{0}/{1} {2}/{3}\n"
         "71|1|1900|2100||||\n"
         "72||||3156|72|2|{0}/{1}\n");
    const Ref<ActivityInfo> counted = mgr().GetActivityInfo(70), byHours = mgr().GetActivityInfo(71);
    // The task values hold the runs still left. None is set yet, so both tasks of activity 70 read
    // 0 and the day is done.
    EXPECT_TRUE(counted->isFinish());
    // Task 72 belongs to activities 70 and 72, so this one value changes both.
    Player::me()->SetTaskValue(3156, 72, 1);
    EXPECT_FALSE(counted->isFinish()) << "a run is left";
    // The placeholders are filled in pairs, the runs left and MaxTimes, one pair for each task id
    // in the order of the cell: task 70 has 0 of 3 and task 72 has 1 of 3.
    EXPECT_EQ(counted->formatMaxTimesDesc(), "0/3 1/3");
    EXPECT_EQ(mgr().GetActivityInfo(72)->formatMaxTimesDesc(), "1/2");

    At(20, 0);
    EXPECT_TRUE(byHours->isFinish()) << "activity 71 is done while it runs, without a red notice";
    mgr().AddRedNotice(71);
    EXPECT_FALSE(byHours->isFinish());
    At(18, 0);
    mgr().RemoveRedNotice(71);
    EXPECT_FALSE(byHours->isFinish()) << "before it opens";
    // Changing the id on the same record shows that the rule hangs on the number 71 and not on the
    // hours.
    byHours->mActId = 9;
    At(22, 0);
    EXPECT_FALSE(byHours->isFinish()) << "any other activity without counts never is";
}

TEST_F(ActivityMgrTest, RedNoticesAreAnnouncedOnlyWhenTheyChange) {
    Load(&ActivityMgr::LoadActivityTitle, "ActivityType|ActivityName\n1|日常\n");
    Load(&ActivityMgr::LoadActivity, "Id|ActivityType\n5|1\n");
    std::vector<std::string> heard;
    Messenger<bool>::AddListener(Key_Msg_ActivityNotice, [&](bool any) { heard.push_back(Format("any {0}", any)); });
    Messenger<int32_t, bool>::AddListener(SetActivityRedNootice,
                                          [&](int32_t id, bool on) { heard.push_back(Format("{0} {1}", id, on)); });
    mgr().AddRedNotice(5);
    mgr().AddRedNotice(5);
    // Activity 6 has no record, yet its notice is kept and announced like any other.
    mgr().AddRedNotice(6);
    EXPECT_TRUE(mgr().CheckTabCanShowNotice(1));
    EXPECT_FALSE(mgr().CheckTabCanShowNotice(2));
    mgr().RemoveRedNotice(5);
    mgr().RemoveRedNotice(5);
    EXPECT_FALSE(mgr().CheckTabCanShowNotice(1));
    mgr().RemoveRedNotice(6);
    // Each change is heard twice, first for the activity and then for whether any notice is left.
    // Taking 5 away still says any True because 6 remains, and the repeated calls are not heard at
    // all.
    EXPECT_THAT(heard,
                ElementsAre("5 True", "any True", "6 True", "any True", "5 False", "any True", "6 False", "any False"));
}

TEST_F(ActivityMgrTest, TheServersListKeepsThePiecesThatAreNumbers) {
    int32_t updates = 0;
    Messenger<>::AddListener(Key_ActListUpdate, [&] { ++updates; });
    // The old entry shows that the server's list replaces what was there and is not added to it.
    mgr().ServerActList = {99};
    mgr().OnGetServerActList("3,5.0,x,7");
    EXPECT_THAT(mgr().ServerActList, ElementsAre(3, 5, 7));
    // The update is announced once for the whole list, not once for each number.
    EXPECT_EQ(updates, 1);
    mgr().OnGetServerActList("");
    EXPECT_TRUE(mgr().ServerActList.IsEmpty());
}

TEST_F(ActivityMgrTest, ANewlyUnlockedActivityIsMarkedUntilSeen) {
    Load(&ActivityMgr::LoadActivityBaseInfo, "Id|NeedMinLevel\n5|28\n6|35\n");
    const Ref<ActivityInfo> unlocked = mgr().GetActivityInfo(5), locked = mgr().GetActivityInfo(6);
    // How many levels the mark lasts comes from the constants, so the test computes its levels
    // from it. The last marked level is the least level plus this number, and one level more ends
    // it.
    const int32_t newFor = ConstDefineMgr::Instance().mnewactivityopen;
    own->level = 28 + newFor;
    EXPECT_TRUE(unlocked->checkshowNewIcon());
    own->level = 29 + newFor;
    EXPECT_FALSE(unlocked->checkshowNewIcon());
    // At level 30 activity 5, which needs 28, is unlocked. Activity 6 needs 35 and is only within
    // the ten levels in which it is shown.
    own->level = 30;
    int32_t called = 0;
    mgr().OnActivityExperience(ActivityMgr::TaskGroupId, 6, [&] { ++called; });
    EXPECT_EQ(called, 0) << "shown but locked";
    mgr().OnActivityExperience(ActivityMgr::TaskGroupId, 5, [&] { ++called; });
    mgr().OnActivityExperience(ActivityMgr::TaskGroupId, 5, [&] { ++called; });
    // The first call for an unlocked activity runs the callback and marks it as seen, so the
    // second call does nothing.
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(unlocked->checkshowNewIcon()) << "seen";
    EXPECT_FALSE(locked->checkshowNewIcon());
}

}  // namespace
