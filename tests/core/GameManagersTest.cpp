/*
 * Checks how GameManagers drives its managers: logic ticks derived from elapsed time, a guard
 * around each manager call, and a start-up that can fail. Two Counter managers are registered in a
 * fixed order, and the first is made to throw or refuse while the second shows whether the calls
 * still get through. Calls arrive either directly on the registry or by Messenger broadcasts. What
 * was logged is read with log.Take(), which the tests also use to see that a repeated failure is
 * reported once.
 */
#include "core/managers/GameManagers.h"

#include "base/Files.h"
#include "core/MessengerKeyDefine.h"
#include "support/base/TemporaryFolder.h"
#include "support/engine/SceneTest.h"

namespace {

using testing::ElementsAre;
using testing::MatchesRegex;

/// Counts what the registry calls, and throws in the calls named in `broken`.
struct Counter final : Manager<Counter> {
    bool InitMgr() override { return Count("InitMgr") && !refusesToStart; }
    void UnInitMgr() override { Count("UnInitMgr"); }
    void Update() override { Count("Update"); }
    void FixedUpdate() override { Count("FixedUpdate"); }
    void LateUpdate() override { Count("LateUpdate"); }
    void LogicUpdate() override { Count("LogicUpdate"); }
    void OnConfigLoadFinish() override { Count("OnConfigLoadFinish"); }
    void OnLoginEnd() override { Count("OnLoginEnd"); }
    void OnLogout() override { Count("OnLogout"); }
    void OnSwitchServer() override { Count("OnSwitchServer"); }
    void OnSwitchServerEnd() override { Count("OnSwitchServerEnd"); }

    // Throws before counting, so calls holds completed calls and a broken step stays at 0. It
    // returns true so that InitMgr can combine it with refusesToStart.
    bool Count(const std::string& step) {
        if (broken.Contains(step)) throw StateError("broken");
        ++calls.GetOrAdd(step);
        return true;
    }
    int32_t Calls(const std::string& step) const { return calls.GetOr(step, 0); }

    HashSet<std::string> broken;
    bool refusesToStart = false;
    Dictionary<std::string, int32_t> calls;
};

class Managers : public SceneTest {
protected:
    // The broken manager comes first in the list, so a failure that stopped the round would show
    // as a missing call on second.
    Ref<Counter> first = New<Counter>();
    Ref<Counter> second = New<Counter>();
    Ref<GameManagers> managers = New<GameManagers>(List<Ref<ManagerBasic>>{first, second});
};

}  // namespace

TEST_F(Managers, CatchUpTickByTickUnlessFarBehind) {
    // 400 frames of 0.25 s are 100 s, and at 18 ticks a second that makes 1800 ticks, all of them
    // run one by one.
    RunFrames(400, 0.25);
    managers->Update();
    EXPECT_EQ(second->Calls("LogicUpdate"), 1800);
    // Now 100.25 s have passed, which is 1804 whole ticks. This is too far behind, so the managers
    // get a single LogicUpdate while the tick count still moves on by 1804, from 1800 to 3604.
    RunFrames(401, 0.25);
    managers->Update();
    EXPECT_EQ(second->Calls("LogicUpdate"), 1801);
    EXPECT_EQ(GameManagers::gameFrameCount, 3604u);
}

TEST_F(Managers, AManagerThatThrowsInEveryTickStopsNeitherTheOthersNorTheClock) {
    // Declared before the log copy and therefore destroyed after it, so the folder outlasts the
    // object that writes into it.
    const TemporaryFolder folder;
    const Log::FileCopy copy(folder.Path() / "run.log");
    first->broken = {"LogicUpdate"};
    // 600 frames of 1/60 s are 10 s, hence 180 ticks but 600 calls of Update.
    for (int32_t frame = 0; frame < 600; ++frame) {
        RunFrames(1, 1.0 / 60);
        managers->Update();
    }
    EXPECT_EQ(GameManagers::gameFrameCount, 180u);
    EXPECT_EQ(second->Calls("LogicUpdate"), 180);
    EXPECT_EQ(first->Calls("Update"), 600);
    EXPECT_EQ(second->Calls("Update"), 600);
    EXPECT_EQ(managers->FailureCount(*first), 180);
    EXPECT_EQ(managers->FailureCount(*second), 0);
    // All 180 failures are counted, but one line is logged. In the copied file that line carries
    // #0 and the later one #180, matching the tick count before the first tick and after the last.
    EXPECT_THAT(log.Take(), ElementsAre("Counter.LogicUpdate failed: broken"));
    Log::Info("after");
    EXPECT_THAT(Files::ReadText(folder.Path() / "run.log"),
                MatchesRegex(".* #0 error GameManagers: Counter.LogicUpdate failed: broken\n"
                             ".* #180 info GameManagersTest: after\n"));
}

TEST_F(Managers, EveryCallOfAManagerIsGuardedOnItsOwn) {
    // Comes before the steps because several of them reach the managers by broadcast, not by a
    // call on the registry.
    ASSERT_TRUE(managers->Init());
    const std::pair<std::string, std::function<void()>> steps[] = {
        {"Update", [&] { RunFrames(), managers->Update(); }},
        {"FixedUpdate", [&] { managers->FixedUpdate(); }},
        {"LateUpdate", [&] { managers->LateUpdate(); }},
        {"OnConfigLoadFinish", [] { Messenger<>::Broadcast(MessengerKeyDefine::Key_ConfigLoadFinish); }},
        {"OnLoginEnd", [] { Messenger<>::Broadcast(MessengerKeyDefine::Key_PlayerLoginEnd); }},
        {"OnSwitchServer", [] { Messenger<>::Broadcast(MessengerKeyDefine::Key_ExchangeServer); }},
        {"OnSwitchServerEnd", [] { Messenger<>::Broadcast(MessengerKeyDefine::Key_ExchangeServerOver); }},
        {"OnLogout", [&] { managers->Logout(); }},
        {"UnInitMgr", [&] { managers->UnInit(); }},
    };
    for (const auto& [step, call] : steps) {
        SCOPED_TRACE(step);
        // Replaces the whole set, so the step broken in the previous turn works again. UnInit
        // stands last in the list because it ends what Init began.
        first->broken = {step};
        call();
        call();
        EXPECT_EQ(second->Calls(step), 2);
        EXPECT_THAT(log.Take(), ElementsAre("Counter." + step + " failed: broken"));
    }
    // Nine steps called twice each make 18. The count adds up over all steps of a manager, whereas
    // the log reports each step once.
    EXPECT_EQ(managers->FailureCount(*first), 18);
}

TEST_F(Managers, StartUpStopsAtTheFirstManagerThatRefusesOrThrows) {
    for (const bool throws : {false, true}) {
        SCOPED_TRACE(throws);
        // Fresh counters for each pass, since the check that second was not started needs its
        // count to begin at 0.
        first = New<Counter>();
        second = New<Counter>();
        first->refusesToStart = !throws;
        if (throws) first->broken = {"InitMgr"};
        EXPECT_FALSE(New<GameManagers>(List<Ref<ManagerBasic>>{first, second})->Init());
        EXPECT_EQ(second->Calls("InitMgr"), 0);
        std::vector<std::string> expected{"Counter Init Failed!!"};
        // A throw gives two lines, the guard's own and then the start-up failure; a plain refusal
        // gives just the second.
        if (throws) expected.insert(expected.begin(), "Counter.InitMgr failed: broken");
        EXPECT_EQ(log.Take(), expected);
    }
    // A start that failed leaves no listener behind, so this broadcast does not reach second.
    Messenger<>::Broadcast(MessengerKeyDefine::Key_PlayerLoginEnd);
    EXPECT_EQ(second->Calls("OnLoginEnd"), 0);
}
