#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "base/Log.h"

/// Collects what is logged while it exists.
class LogCapture {
public:
    /// The messages of one level since the last call for that level.
    std::vector<std::string> Take(LogLevel level = LogLevel::Error) {
        const std::lock_guard lock(mMutex);
        return std::exchange(mMessages[static_cast<size_t>(level)], {});
    }

private:
    std::mutex mMutex;
    std::array<std::vector<std::string>, 3> mMessages;
    Log::Listener mListener{[this](LogLevel level, std::string_view message) {
        const std::lock_guard lock(mMutex);
        mMessages[static_cast<size_t>(level)].emplace_back(message);
    }};
};
