/*
 * Opens a log file for this run after clearing out old ones. A file system error ends in a
 * warning, and the program runs on without a file.
 */
#include "host/desktop/DesktopLog.h"

#include <fmt/chrono.h>
#include <unistd.h>

#include <ctime>

#include "base/List.h"
#include "engine/platform/Application.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kExtension = ".log";

/// Their names begin with the time of their start, so that they sort by age.
void RemoveOldest(const fs::path& folder, int32_t keep) {
    List<fs::path> runs;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == kExtension) runs.Add(entry.path());
    // Ascending names put the oldest first: of 6 runs with 4 to keep, the first 2 go.
    runs.Sort();
    for (int32_t index = 0; index < runs.Count() - keep; ++index) fs::remove(runs[index]);
}

}  // namespace

DesktopLog::DesktopLog(const fs::path& dataFolder) {
    const fs::path folder = dataFolder / "logs";
    const std::tm start = fmt::gmtime(std::time(nullptr));
    try {
        fs::create_directories(folder);
        // One fewer than the limit, which leaves room for the file made next.
        RemoveOldest(folder, kKeptRuns - 1);
        // The process id keeps apart two runs started in the same second.
        const fs::path path = folder / fmt::format("{:%Y%m%d-%H%M%S}-{}{}", start, getpid(), kExtension);
        mFile.emplace(path);
        // Set only once the file is open, so a failure leaves the path empty.
        mPath = path;
    } catch (const std::exception& error) {
        Log::Warning("The log is not kept in a file: {0}", error.what());
        return;
    }
    Log::Info("{0}, started {1} UTC", Application::kName, fmt::format("{:%Y-%m-%d %H:%M:%S}", start));
}
