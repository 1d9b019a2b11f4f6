/*
 * Sends batches of time frames, built as Lua tables, through TimeFrameProxy::OnReceive and checks
 * the open states, open times, level cap and display rows that result. Batch 1 starts a new set, a
 * later one adds to it, and -1 closes it; the start time is then stored and the classes are built.
 * The proxy is used through static calls and compares with the server clock, so tests that depend
 * on the time set Now first.
 */
#include "activities/TimeFrameProxy.h"

#include "core/ServerTime.h"
#include "lua/LuaScriptMgr.h"
#include "lua/LuaValues.h"
#include "support/game/ScriptTest.h"

namespace {

constexpr int32_t kStart = 1'700'000'000;
constexpr int32_t kDay = 86'400;

/// Rows as the scripts hand them over: id, day, HHMM, class, shown.
constexpr std::string_view kFrames = R"(
function Row(id, day, hhmm, class, show)
    return {nId = id, szName = "第" .. id .. "段", nTimeFrame = day, nTimeFrameTime = hhmm, szClassName = class,
            nPriority = 1, nShow = show, szDesc = "說明", szTexName = "tex" .. id}
end
first = {Row(1, 1, 0, "Begin", 1), Row(2, 2, 1930, "Second", 1), Row(3, 0, 0, "Always", 0)}
last = {Row(4, -1, 0, "Never", 1), Row(5, 3, 0, "", 1), Row(6, 1, 0, "OpenLevel60", 0),
        Row(7, 2, 0, "OpenLevel90", 0), Row(8, 40, 0, "OpenLevel120", 0), Row(9, 1, 0, "OpenLevelx", 0)}
again = {Row(1, 1, 0, "Again", 1)}
twice = {Row(10, 1, 0, "Begin", 1)}
far = {Row(12, 30000, 2359, "Far", 1), Row(13, -2147483647, -2359, "Past", 1)}
none = {}
wrong = {{nId = "eleven", nTimeFrame = 1, nTimeFrameTime = 0, nPriority = 0, nShow = 0}}
tbLoadScript = {}
function Init() end
)";

class TimeFrameProxyTest : public ScriptTest {
protected:
    TimeFrameProxyTest() {
        // The script is written before the manager starts, since Send takes the batches from the
        // running manager by their global names.
        WriteScript("preload", kFrames);
        StartManager();
    }

    static void Send(std::string_view batch, int32_t number, int32_t start = kStart) {
        TimeFrameProxy::OnReceive(LuaScriptMgr::GetLuaMember<LuaTable>(batch), number, start);
    }
    static void Now(int64_t seconds) { ServerTime::Init(seconds); }
};

TEST_F(TimeFrameProxyTest, NothingIsKnownBeforeTheLastBatch) {
    EXPECT_EQ(TimeFrameProxy::GetState("Begin"), 0);
    EXPECT_EQ(TimeFrameProxy::GetTime("Begin"), 0);
    EXPECT_TRUE(TimeFrameProxy::GetAllDisplayTimeFrame().IsEmpty());
    Send("last", 2);
    EXPECT_TRUE(TimeFrameProxy::GetAllDisplayTimeFrame().IsEmpty()) << "a batch before the first adds nothing";
    Send("first", 1);
    EXPECT_EQ(TimeFrameProxy::GetAllDisplayTimeFrame().Count(), 2);
    EXPECT_EQ(TimeFrameProxy::GetState("Always"), 0) << "the classes come with the last batch";
    EXPECT_EQ(TimeFrameProxy::GetMaxLevelLimit(), 150);
}

TEST_F(TimeFrameProxyTest, AClassOpensAtItsDayAndTimeAfterTheStartAndStaysOpen) {
    Now(kStart + kDay + 70'199);
    Send("first", 1);
    Send("last", -1);
    EXPECT_EQ(TimeFrameProxy::GetStartServerTime(), kStart);
    EXPECT_EQ(TimeFrameProxy::GetTime("Begin"), kStart) << "day 1 at 00:00 is the start itself";
    // Day 2 at 1930 is one day after the start plus 19 * 3600 + 30 * 60 = 70200 seconds; the clock
    // stands one second before that.
    EXPECT_EQ(TimeFrameProxy::GetTime("Second"), kStart + kDay + 70'200);
    EXPECT_EQ(TimeFrameProxy::GetState("Begin"), 1);
    EXPECT_EQ(TimeFrameProxy::GetState("Second"), 0);
    Now(kStart + kDay + 70'200);
    EXPECT_EQ(TimeFrameProxy::GetState("Second"), 1);
    Now(kStart);
    EXPECT_EQ(TimeFrameProxy::GetState("Second"), 1) << "once open, a class stays open";

    EXPECT_EQ(TimeFrameProxy::GetState("Always"), 1);
    // The formula would give kStart - kDay here, so day 0 is a case of its own. Day -1 below
    // follows it: (-1 - 1) * kDay.
    EXPECT_EQ(TimeFrameProxy::GetTime("Always"), kStart) << "day 0";
    EXPECT_EQ(TimeFrameProxy::GetState("Never"), -1);
    EXPECT_EQ(TimeFrameProxy::GetTime("Never"), kStart - 2 * kDay) << "a negative day still goes by the formula";
    EXPECT_EQ(TimeFrameProxy::GetState("Unlisted"), -1);
    EXPECT_EQ(TimeFrameProxy::GetTime("Unlisted"), kStart);
}

TEST_F(TimeFrameProxyTest, WithoutAStartTimeAClassWaitsForTheNextQuestion) {
    Now(kStart);
    Send("first", 1);
    Send("last", -1, 0);
    EXPECT_EQ(TimeFrameProxy::GetState("Begin"), 0);
    // Day 0 needs no start time. "Begin" does, and opens at the first GetState after one is set.
    EXPECT_EQ(TimeFrameProxy::GetState("Always"), 1);
    TimeFrameProxy::SetStartServerTime(kStart);
    EXPECT_EQ(TimeFrameProxy::GetState("Begin"), 1);
}

TEST_F(TimeFrameProxyTest, TheLevelCapIsTheHighestOpenedLevelClass) {
    Now(kStart + 2 * kDay);
    Send("first", 1);
    Send("last", -1);
    // 60 opens on day 1 and 90 on day 2, both reached by now; 120 waits for day 40.
    EXPECT_EQ(TimeFrameProxy::GetMaxLevelLimit(), 90) << "120 opens later, and x is no level";
    Now(kStart);
    Send("first", 1);
    // The start now lies a day ahead of the clock, so 60 and 90 are shut again and the cap falls
    // back to 150.
    Send("last", -1, kStart + kDay);
    EXPECT_EQ(TimeFrameProxy::GetMaxLevelLimit(), 150) << "the classes are rebuilt, and none has opened";
}

TEST_F(TimeFrameProxyTest, TheWindowListsShownFramesWithTheirOpenTimes) {
    Send("first", 1);
    Send("last", -1);
    const List<ActTimeFrameDisplayData> rows = TimeFrameProxy::GetAllDisplayTimeFrame();
    // Frames 1, 2, 4 and 5 have nShow set and keep the order in which they came. Frame 4 is listed
    // although its class has state -1.
    ASSERT_EQ(rows.Count(), 4);
    EXPECT_EQ(rows[1].Id, 2);
    EXPECT_EQ(rows[1].Name, "第2段");
    EXPECT_EQ(rows[1].Descrip, "說明");
    EXPECT_EQ(rows[1].TexName, "tex2");
    EXPECT_EQ(rows[1].TimeFrame, kStart + kDay + 70'200);
    EXPECT_EQ(rows[2].Id, 4);
    EXPECT_EQ(rows[3].Id, 5) << "a frame without a class is shown, and switches nothing";
}

TEST_F(TimeFrameProxyTest, AFarDayWrapsAsThirtyTwoBits) {
    Now(kStart);
    Send("far", 1);
    Send("none", -1);
    // The sum is made in 64 bits and cut to 32 at the end: day 30000 at 2359 gives 4291999940,
    // which becomes -2967356. Division and remainder keep the sign, so -2359 takes off 23 hours
    // and 59 minutes.
    const auto wrapped = [](int64_t day, int64_t hhmm) {
        return static_cast<int32_t>(kStart + (day - 1) * kDay + hhmm / 100 * 3600 + hhmm % 100 * 60);
    };
    EXPECT_EQ(TimeFrameProxy::GetTime("Far"), wrapped(30'000, 2359));
    EXPECT_EQ(TimeFrameProxy::GetTime("Past"), wrapped(-2'147'483'647, -2359));
    const List<ActTimeFrameDisplayData> rows = TimeFrameProxy::GetAllDisplayTimeFrame();
    ASSERT_EQ(rows.Count(), 2);
    EXPECT_EQ(rows[0].TimeFrame, wrapped(30'000, 2359));
    // Its time wraps to kStart - 86340, which has already passed, so the negative day and not the
    // time keeps it shut.
    EXPECT_EQ(TimeFrameProxy::GetState("Past"), -1);
}

TEST_F(TimeFrameProxyTest, ARepeatedFrameOrClassEndsItsBatchThere) {
    Now(kStart);
    Send("first", 1);
    // The batch "again" repeats id 1, "wrong" has text as its id, and "twice" has a new id but
    // repeats the class Begin, which fails when the classes are built.
    EXPECT_ANY_THROW(Send("again", 2));
    EXPECT_ANY_THROW(Send("wrong", 2));
    EXPECT_ANY_THROW(Send("twice", -1));
    EXPECT_EQ(TimeFrameProxy::GetStartServerTime(), kStart) << "stored before the classes";
    EXPECT_EQ(TimeFrameProxy::GetState("Begin"), 1) << "the classes before the repeated one stay";
    EXPECT_EQ(TimeFrameProxy::GetState("Second"), 0);
    EXPECT_EQ(TimeFrameProxy::GetState("Always"), 1);
    // These are frames 1, 2 and 10: the row of the last batch was added before its class was
    // refused.
    EXPECT_EQ(TimeFrameProxy::GetAllDisplayTimeFrame().Count(), 3) << "the rows before the repeated one stay";
}

}  // namespace
