#pragma once

#include <concepts>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <source_location>
#include <string_view>

#include "base/Format.h"

enum class LogLevel { Info, Warning, Error };

/// The process's log. Any thread may write. A line says when (the time of day in UTC and the logic tick), where (the
/// file that wrote it, which is named after its class) and what:
///
///     00:31:07.123 #1234 warning GameLogin: 1.StartAccountLogin
///
/// A message with no arguments is taken as it stands, not as a format.
namespace Log {

/// A message, or its format, with the place in the source that writes it.
struct Message {
    template <class Text>
        requires std::convertible_to<const Text&, std::string_view>
    Message(const Text& text, std::source_location where = std::source_location::current())
        : text(text), file(where.file_name()) {}

    std::string_view text;
    const char* file;
};

/// The name of a source file without its folders and extensions: "src/app/login/GameLogin.cpp" gives "GameLogin".
std::string_view SourceOf(std::string_view file);

/// Whether a message of that level would be written at all, so that one that would not is not even formatted.
bool IsWritten(LogLevel level);
void Write(LogLevel level, std::string_view source, std::string_view message);

template <class... Args>
void Emit(LogLevel level, const Message& message, const Args&... args) {
    if (!IsWritten(level)) return;
    if constexpr (sizeof...(Args) == 0)
        Write(level, SourceOf(message.file), message.text);
    else
        Write(level, SourceOf(message.file), Format(message.text, args...));
}

template <class... Args>
void Info(const Message& message, const Args&... args) {
    Emit(LogLevel::Info, message, args...);
}
template <class... Args>
void Warning(const Message& message, const Args&... args) {
    Emit(LogLevel::Warning, message, args...);
}
template <class... Args>
void Error(const Message& message, const Args&... args) {
    Emit(LogLevel::Error, message, args...);
}

void SetEnabled(bool enabled);
/// Messages below this level are dropped.
void SetLowestLevel(LogLevel level);
/// Messages below this level still reach listeners and files, but not the terminal.
void SetLowestPrintedLevel(LogLevel level);
/// The logic tick that the lines name from now on.
void SetTick(uint32_t tick);

/// Hears every message for as long as it exists, on the thread that wrote it, one message at a time.
class Listener {
public:
    explicit Listener(std::function<void(LogLevel, std::string_view)> hear);
    Listener(const Listener&) = delete;
    ~Listener();

private:
    friend void Write(LogLevel, std::string_view, std::string_view);

    std::function<void(LogLevel, std::string_view)> mHear;
};

/// Writes every line to a file too, as long as it exists, and flushes each, so that a crash loses none.
class FileCopy {
public:
    /// Throws `FileError` when the file cannot be made.
    explicit FileCopy(const std::filesystem::path& path);
    FileCopy(const FileCopy&) = delete;
    ~FileCopy();

private:
    friend void Write(LogLevel, std::string_view, std::string_view);

    std::FILE* mFile;
};

}  // namespace Log

/// Runs `work`; an exception is logged as an error under `what`, and gives false.
template <class Work>
bool Guarded(std::string_view what, Work&& work, std::source_location where = std::source_location::current()) {
    try {
        work();
        return true;
    } catch (const std::exception& error) {
        Log::Write(LogLevel::Error, Log::SourceOf(where.file_name()), Format("{0}: {1}", what, error.what()));
        return false;
    }
}
