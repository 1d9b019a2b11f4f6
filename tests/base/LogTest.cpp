#include "base/LogHold.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/Errors.h"
#include "support/base/LogCapture.h"

TEST(Log, AnUnbuiltOperationWarnsOnceForEachName) {
    LogCapture log;
    // The second name lies where the first did, as a name made at run time may.
    std::string name = "Feature::First";
    Unbuilt(name);
    Unbuilt(name);
    name.replace(name.size() - 5, 5, "Other");
    Unbuilt(name);
    Unbuilt("Feature::First");
    EXPECT_THAT(log.Take(LogLevel::Warning),
                testing::ElementsAre("Feature::First is not built yet", "Feature::Other is not built yet"));
}

TEST(Log, AHoldKeepsLinesUntilTheyAreTakenAndWritesTheRestAsItEnds) {
    LogCapture log;
    {
        Log::Hold outer;
        Log::Error("taken");
        EXPECT_EQ(outer.Take().at(0).message, "taken");
        try {
            Log::Hold inner;
            Log::Error("left by an exception");
            throw Error("out");
        } catch (const Error&) {
        }
        EXPECT_THAT(log.Take(), testing::IsEmpty());
    }
    EXPECT_THAT(log.Take(), testing::ElementsAre("left by an exception"));
}
