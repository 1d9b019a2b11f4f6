/*
 * Runs small coroutine tasks through a BalanceTaskManager and reads the order of their steps from
 * the letters they append to a shared string.
 */
#include "assets/BalanceTaskManager.h"

#include <gtest/gtest.h>

#include "support/base/LogCapture.h"

namespace {

// Writes one letter per step and throws at an exclamation mark. The letters are taken by value,
// since the coroutine outlives the call that passes them.
Routine Spell(std::string* out, std::string letters) {
    for (size_t index = 0; index < letters.size(); ++index) {
        if (index > 0) co_await NextFrame();
        if (letters[index] == '!') throw StateError("A bad step");
        *out += letters[index];
    }
}

Routine HandOver(std::string* out) {
    co_await Spell(out, "h");
    *out += "never";
}

TEST(BalanceTasks, RunOneStepAtATimeByPriorityAndAreNotInterrupted) {
    LogCapture log;
    BalanceTaskManager tasks;
    std::string out;
    tasks.AddTask(5, Spell(&out, "z"));
    tasks.AddTask(1, Spell(&out, "ab"));
    tasks.AddTask(3, HandOver(&out));
    tasks.AddTask(2, Spell(&out, "!x"));
    tasks.FixedUpdate();
    tasks.AddTask(0, Spell(&out, "0"));
    for (int32_t step = 0; step < 7; ++step) {
        out += ' ';
        tasks.FixedUpdate();
    }
    // Lower numbers go first, but "ab" finishes before the newer task 0. The failing task prints
    // nothing and is dropped with its x, and "never" does not appear after h.
    EXPECT_EQ(out, "a b 0   h z ");
    EXPECT_EQ(log.Take().size(), 1u);
}

TEST(BalanceTasks, ALongQueueEarnsMoreSteps) {
    for (const auto& [waiting, steps] : {std::pair{5, 1}, {15, 2}, {25, 3}, {40, 13}}) {
        BalanceTaskManager tasks;
        tasks.ParseBalanceSpeed("10,20;");
        std::string out;
        for (int32_t task = 0; task < waiting; ++task) tasks.AddTask(0, Spell(&out, "x"));
        tasks.FixedUpdate();
        // Passing 10 and 20 waiting tasks adds a step each: 5 give 1, 15 give 2, 25 give 3.
        EXPECT_EQ(std::ssize(out), steps) << waiting;
    }
}

}  // namespace
