#pragma once

#include <string>
#include <vector>

#include "base/Log.h"

namespace Log {

/// Keeps what this thread writes for as long as it exists, so that its owner can decide whether it is worth writing.
/// Whatever is not taken is written when it ends, so that an exception that passes it loses nothing.
class Hold {
public:
    struct Line {
        LogLevel level;
        std::string source;
        std::string message;
    };

    Hold();
    Hold(const Hold&) = delete;
    ~Hold();

    /// What has been kept since it began, or since the last `Take`.
    std::vector<Line> Take() { return std::move(mLines); }

private:
    friend void Write(LogLevel, std::string_view, std::string_view);

    Hold* mOuter;
    std::vector<Line> mLines;
};

void Write(const Hold::Line& line);

}  // namespace Log
