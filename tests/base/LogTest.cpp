/*
 * Shows that held log lines stay back until they are taken, or are passed on when the hold ends.
 */
#include "base/LogHold.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/Errors.h"
#include "support/base/LogCapture.h"

TEST(Log, AHoldKeepsLinesUntilTheyAreTakenAndWritesTheRestAsItEnds) {
    LogCapture log;
    {
        Log::Hold outer;
        Log::Error("taken");
        EXPECT_EQ(outer.Take().at(0).message, "taken");
        try {
            // The exception ends this inner hold, yet its line waits in the outer one.
            Log::Hold inner;
            Log::Error("left by an exception");
            throw Error("out");
        } catch (const Error&) {
        }
        EXPECT_THAT(log.Take(), testing::IsEmpty());
    }
    EXPECT_THAT(log.Take(), testing::ElementsAre("left by an exception"));
}
