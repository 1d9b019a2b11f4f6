#pragma once

#include <exception>
#include <functional>
#include <string_view>

#include "base/Format.h"

enum class LogLevel { Info, Warning, Error };

/// The process's log. Any thread may write. A message with no arguments is taken as it stands, not as a format.
namespace Log {

void Write(LogLevel level, std::string_view message);

template <class First, class... Rest>
void Write(LogLevel level, std::string_view format, const First& first, const Rest&... rest) {
    Write(level, Format(format, first, rest...));
}

void Info(std::string_view format, const auto&... args) { Write(LogLevel::Info, format, args...); }
void Warning(std::string_view format, const auto&... args) { Write(LogLevel::Warning, format, args...); }
void Error(std::string_view format, const auto&... args) { Write(LogLevel::Error, format, args...); }

void SetEnabled(bool enabled);
/// Messages below this level are dropped.
void SetLowestLevel(LogLevel level);
/// Messages below this level still reach listeners, but not the terminal.
void SetLowestPrintedLevel(LogLevel level);

/// Hears every message for as long as it exists, on the thread that wrote it, one message at a time.
class Listener {
public:
    explicit Listener(std::function<void(LogLevel, std::string_view)> hear);
    Listener(const Listener&) = delete;
    ~Listener();

private:
    friend void Write(LogLevel, std::string_view);

    std::function<void(LogLevel, std::string_view)> mHear;
};

}  // namespace Log

/// Runs `work`; an exception is logged as an error under `what`, and gives false.
template <class Work>
bool Guarded(std::string_view what, Work&& work) {
    try {
        work();
        return true;
    } catch (const std::exception& error) {
        Log::Error("{0}: {1}", what, error.what());
        return false;
    }
}

/// The body of an operation that is not built yet. Warns once for each name.
void Unbuilt(std::string_view operation);
