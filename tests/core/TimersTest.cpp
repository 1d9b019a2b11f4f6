/*
 * Tests the time helpers against a clock that the tests move by hand, so no test waits for real
 * time. TimeListener advances through its FixedUpdate, the alarms through the frames run by
 * RunSeconds, and a Cooldown when its Update is called. OperateCD and LoaderWatch have no update
 * and just compare clock readings between calls. Callbacks from Count add to one shared counter,
 * which is how the tests tell that something ended exactly once.
 */
#include "core/AlarmManager.h"
#include "core/Cooldown.h"
#include "core/LoaderWatch.h"
#include "core/TimeListener.h"
#include "support/engine/SceneTest.h"

using testing::ElementsAre;

namespace {

class Timers : public SceneTest {
protected:
    // One round is one second followed by one FixedUpdate, so in these tests rounds and seconds
    // are the same number.
    void RunRounds(int rounds) {
        for (; rounds > 0; --rounds) {
            clock->Advance(1);
            timers.FixedUpdate();
        }
    }

    Callback<> Count() {
        return [this] { ++calls; };
    }

    TimeListener timers;
    int calls = 0;
};

}  // namespace

TEST_F(Timers, ACountDownReportsEveryNthRoundAndEndsOnce) {
    List<float> left;
    // Reports come every 2 rounds: 5.5 - 2 = 3.5, then 1.5. By the sixth round the time is used up
    // and the end runs instead.
    timers.AddFixedTimeListener("a", 2, Count(), 5.5f, [&](float seconds) { left.Add(seconds); });
    const Callback<> extra = Count();
    timers.AddFinishEvent("a", extra);
    // Both callbacks raise the same counter, so a finish event that was not removed would make it
    // 2.
    timers.RemoveFinishEvent("a", extra);
    RunRounds(9);
    EXPECT_THAT(left, ElementsAre(3.5f, 1.5f));
    EXPECT_EQ(calls, 1);
}

TEST_F(Timers, AThrowingEndIsRetiredAndStarvesNobody) {
    // Added before "good", so an exception that escaped the round would keep "good" from running.
    // The single log line after three rounds shows that "bad" was not tried again.
    timers.AddTimeListener(
        "bad", [] { throw StateError("broken"); }, 0);
    timers.AddTimeListener("good", Count(), 0);
    RunRounds(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log.Take().size(), 1u);
}

TEST_F(Timers, TheLastChangeOfARoundCounts) {
    timers.AddTimeListener(
        "again",
        [&] {
            // The name is removed and added again inside its own end callback. If the removal were
            // applied last, the new listener would be lost and calls would stay 0.
            timers.RemoveListener("again");
            timers.AddTimeListener("again", Count(), 0);
            timers.AddTimeListener(
                "undone", [] { FAIL(); }, 0);
            timers.RemoveListener("undone");
        },
        0);
    RunRounds(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(Timers, AlarmsRepeatSkipWhatIsLongOverdueAndMayBeSetAgain) {
    AlarmManager& alarms = AlarmManager::Instance();
    // The clock reads -1 until the system time has been set.
    EXPECT_EQ(alarms.currentTimeMillis(), -1);
    alarms.SetSystemTime(100'000);
    // This one is 15 s overdue and is dropped without being called, while "again" is 5 s overdue
    // and still fires.
    alarms.SetAlarm("stale", 85'000, {}, [] { FAIL(); });
    // Sets itself anew from within its callback. Clearing the fired alarm must not take the new
    // setting with it.
    alarms.SetAlarm("again", 95'000, {}, [&] { alarms.SetAlarm("again", 200'000, {}, {}); });
    // Three seconds reach 103,000, so it fires at 100,500, 101,500 and 102,500.
    alarms.SetRepeating("each second", 100'500, 1000, {}, Count());
    RunSeconds(3);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(alarms.isHaveAlarm("stale"));
    EXPECT_TRUE(alarms.isHaveAlarm("again"));
}

TEST_F(Timers, ACooldownIsNeverCutShortAndRunsOutWhilePaused) {
    Cooldown cooldown;
    cooldown.onUpdateEnd = Count();
    EXPECT_TRUE(cooldown.SetCDTime(2));
    // Refused because 1 s is shorter than what is left of the 2 s.
    EXPECT_FALSE(cooldown.SetCDTime(1));
    cooldown.Pause();
    RunSeconds(2.1);
    // The time is over, but a paused cooldown still counts as running and does not call its end.
    // The first Update after Resume does so, and the second does not repeat it.
    cooldown.Update();
    EXPECT_TRUE(cooldown.isCooldown());
    EXPECT_EQ(calls, 0);
    cooldown.Resume();
    cooldown.Update();
    cooldown.Update();
    EXPECT_EQ(calls, 1);
}

TEST_F(Timers, ARateLimitOpensAfterItsTimeOrAReset) {
    EXPECT_TRUE(OperateCD::Operate("chat", 500));
    EXPECT_FALSE(OperateCD::Operate("chat", 500));
    // Exactly 500 ms later the action is allowed again, so the limit itself counts as elapsed.
    clock->Advance(0.5);
    EXPECT_TRUE(OperateCD::Operate("chat", 500));
    OperateCD::Reset("chat");
    EXPECT_TRUE(OperateCD::CanOperate("chat"));
}

TEST_F(Timers, ALoadWatchTimesFromItsLatestBeginAndIsForgottenWhenRead) {
    EXPECT_EQ(LoaderWatch::End("never"), std::nullopt);
    LoaderWatch::Begin("scene");
    clock->Advance(1);
    // Beginning again restarts the measure: End gives 250 ms and not 1250.
    LoaderWatch::Begin("scene");
    LoaderWatch::Begin("bundle");
    clock->Advance(0.25);
    EXPECT_NEAR(LoaderWatch::End("scene").value_or(0), 250, 1e-6);
    // Reading a watch removes it, so a second End finds nothing.
    EXPECT_EQ(LoaderWatch::End("scene"), std::nullopt);
    LoaderWatch::Clear();
    EXPECT_EQ(LoaderWatch::End("bundle"), std::nullopt);
}
