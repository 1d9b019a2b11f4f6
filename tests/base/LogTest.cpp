#include "base/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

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
