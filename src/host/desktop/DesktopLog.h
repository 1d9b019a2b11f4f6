#pragma once

#include <filesystem>
#include <optional>

#include "base/Log.h"

/// The log of each run in a file of its own, in the data folder's "logs", so that a player can send it. The last few
/// runs are kept.
class DesktopLog {
public:
    static constexpr int32_t kKeptRuns = 5;

    /// Without a file, with a warning, when the folder cannot be written.
    explicit DesktopLog(const std::filesystem::path& dataFolder);

    /// Empty when there is no file.
    const std::filesystem::path& Path() const { return mPath; }

private:
    std::filesystem::path mPath;
    std::optional<Log::FileCopy> mFile;
};
