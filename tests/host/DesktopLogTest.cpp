/*
 * Checks the log file that a `DesktopLog` keeps under "logs" in the data folder. The constructor
 * does most of the work: it makes the folder, removes old runs, opens the new file and writes the
 * starting line. After that, whatever goes through the static `Log` reaches the file as well.
 */
#include "host/desktop/DesktopLog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/Files.h"
#include "base/Text.h"
#include "support/base/LogCapture.h"
#include "support/base/TemporaryFolder.h"

namespace {

using testing::ElementsAre;
using testing::MatchesRegex;

namespace fs = std::filesystem;

constexpr const char* kTime = "[0-2][0-9]:[0-5][0-9]:[0-5][0-9]\\.[0-9]{3}";

// The line feed that ends the file would give an empty last piece, so empty lines are left out.
std::vector<std::string> LinesOf(const fs::path& file) {
    std::vector<std::string> lines;
    for (const std::string& line : Text::Split(Files::ReadText(file), '\n'))
        if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace

TEST(DesktopLog, EachLineIsInTheFileAtOnceWithItsTimeTickLevelAndSource) {
    const TemporaryFolder data;
    const DesktopLog log(data.Path());
    EXPECT_EQ(log.Path().parent_path(), data.Path() / "logs");
    Log::SetTick(1234);
    Log::Warning("{0} for {1}", "a line", 2);
    Guarded("Reading", [] { throw FormatError("bad"); });
    // The tick belongs to the whole process, so it is put back for the tests that follow.
    Log::SetTick(0);

    // The file is read while the log is still open, so lines held back in a buffer would be
    // missed. The first line has tick 0 because the constructor wrote it before the tick was set.
    EXPECT_THAT(LinesOf(log.Path()),
                ElementsAre(MatchesRegex(std::string(kTime) + " #0 info DesktopLog: Wayfarer, started 20[0-9-]{8} " +
                                         "[0-9:]{8} UTC"),
                            MatchesRegex(std::string(kTime) + " #1234 warning DesktopLogTest: a line for 2"),
                            MatchesRegex(std::string(kTime) + " #1234 error DesktopLogTest: Reading: bad")));
}

TEST(DesktopLog, KeepsTheLastRunsAndNothingElseOfTheirs) {
    const TemporaryFolder data;
    const fs::path folder = data.Path() / "logs";
    for (int32_t run = 1; run <= 7; ++run) Files::WriteText(folder / ("2000010" + std::to_string(run) + "-1.log"), "");
    Files::WriteText(folder / "notes.txt", "");

    const DesktopLog log(data.Path());
    std::vector<std::string> kept;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) kept.push_back(entry.path().filename());
    // A folder is listed in no fixed order. Once sorted, today's log follows those of 2000, and
    // "notes.txt" comes last because digits sort before letters.
    std::ranges::sort(kept);
    // Of the seven old runs the newest four stay, which with the new one makes five; the extra
    // entry is "notes.txt", which is not a log.
    EXPECT_EQ(kept.size(), DesktopLog::kKeptRuns + 1);
    EXPECT_THAT(kept, ElementsAre("20000104-1.log", "20000105-1.log", "20000106-1.log", "20000107-1.log",
                                  log.Path().filename().string(), "notes.txt"));
}

TEST(DesktopLog, AFolderThatCannotBeWrittenLeavesTheLogOnTheTerminal) {
    const TemporaryFolder data;
    Files::WriteText(data.Path() / "logs", "a file, not a folder");
    // The capture has to exist before the log, since the warning is given while the log is being
    // constructed.
    LogCapture capture;
    const DesktopLog log(data.Path());
    EXPECT_EQ(log.Path(), fs::path());
    EXPECT_THAT(capture.Take(LogLevel::Warning), ElementsAre(testing::StartsWith("The log is not kept in a file: ")));
}
