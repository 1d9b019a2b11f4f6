/*
 * Sends each message to stderr, the open files and the listeners, under one lock on a shared state
 * that outlives static destructors. A cheap atomic level lets callers skip messages early, and the
 * setters keep it in step with the state. While a thread has a `Hold`, its messages collect there
 * and pass through `Write` again when it ends, unless taken.
 */
#include "base/Log.h"

#include <fmt/format.h>

#include <atomic>
#include <chrono>
#include <mutex>

#include "base/Errors.h"
#include "base/Immortal.h"
#include "base/List.h"
#include "base/LogHold.h"

namespace {

// Indexed by the value of `LogLevel`, so the order must match the enumerators.
constexpr std::array kLevelNames{"info", "warning", "error"};
/// Lower than any level, so that nothing is written.
constexpr int32_t kNothing = static_cast<int32_t>(LogLevel::Error) + 1;

struct LogState {
    // Recursive, because listeners run under the lock and may themselves write or add and remove
    // listeners.
    std::recursive_mutex mutex;
    bool enabled = true;
    LogLevel lowest = LogLevel::Info;
    LogLevel lowestPrinted = LogLevel::Info;
    List<Log::Listener*> listeners;
    List<std::FILE*> files;
};

/// Read without the lock, by every call.
std::atomic<int32_t> tLowestWritten = static_cast<int32_t>(LogLevel::Info);
std::atomic<uint32_t> tTick = 0;
// The innermost hold of this thread; the outer ones are chained through `mOuter`.
thread_local Log::Hold* tHold = nullptr;

template <class Work>
auto WithState(Work work) {
    LogState& state = Immortal<LogState>();
    const std::lock_guard lock(state.mutex);
    return work(state);
}

// Call with the lock held after changing `enabled` or `lowest`, or `IsWritten` goes on answering
// by the old setting.
void UpdateLowestWritten(const LogState& state) {
    tLowestWritten = state.enabled ? static_cast<int32_t>(state.lowest) : kNothing;
}

std::string LineOf(LogLevel level, std::string_view source, std::string_view message) {
    using namespace std::chrono;
    constexpr int64_t kMillisecondsADay = 24 * 60 * 60 * 1000;
    // Milliseconds since midnight UTC: 1867123 gives 1867 seconds, written as 00:31:07.123.
    const int64_t now = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() % kMillisecondsADay;
    const int64_t seconds = now / 1000;
    return fmt::format("{:02}:{:02}:{:02}.{:03} #{} {} {}: {}\n", seconds / 3600, seconds / 60 % 60, seconds % 60,
                       now % 1000, tTick.load(std::memory_order_relaxed), kLevelNames[static_cast<size_t>(level)],
                       source, message);
}

void Put(std::FILE* file, std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), file);
    // Whoever reads it, a file or a pipe, sees each line at once, and a killed process loses none.
    std::fflush(file);
}

}  // namespace

namespace Log {

std::string_view SourceOf(std::string_view file) {
    // Without a slash the search gives npos, and adding 1 wraps to 0, which keeps the whole name.
    file = file.substr(file.find_last_of("/\\") + 1);
    return file.substr(0, file.find('.'));
}

bool IsWritten(LogLevel level) { return static_cast<int32_t>(level) >= tLowestWritten.load(std::memory_order_relaxed); }

void Write(LogLevel level, std::string_view source, std::string_view message) {
    if (tHold) return tHold->mLines.push_back({level, std::string(source), std::string(message)});
    WithState([&](LogState& state) {
        // Checked again under the lock, since `Guarded` and released holds come here without
        // asking `IsWritten`.
        if (!state.enabled || level < state.lowest) return;
        const bool isPrinted = level >= state.lowestPrinted;
        if (isPrinted || !state.files.IsEmpty()) {
            const std::string line = LineOf(level, source, message);
            if (isPrinted) Put(stderr, line);
            for (std::FILE* file : state.files) Put(file, line);
        }
        // The loop keeps to the listeners it began with, so `Contains` skips one that an earlier
        // listener has just destroyed. One added meanwhile misses this message.
        for (Listener* listener : state.listeners)
            if (state.listeners.Contains(listener)) listener->mHear(level, message);
    });
}

void Write(const Hold::Line& line) { Write(line.level, line.source, line.message); }

Hold::Hold() : mOuter(tHold) { tHold = this; }

Hold::~Hold() {
    // Restored first, so that the lines go to the outer hold or the log, not back into the list
    // being walked. Their time and tick are those of the release.
    tHold = mOuter;
    for (const Line& line : mLines) Write(line);
}

void SetEnabled(bool enabled) {
    WithState([&](LogState& state) {
        state.enabled = enabled;
        UpdateLowestWritten(state);
    });
}

void SetLowestLevel(LogLevel level) {
    WithState([&](LogState& state) {
        state.lowest = level;
        UpdateLowestWritten(state);
    });
}

void SetLowestPrintedLevel(LogLevel level) {
    // Leaves `tLowestWritten` alone, because unprinted messages still go to files and listeners.
    WithState([&](LogState& state) { state.lowestPrinted = level; });
}

void SetTick(uint32_t tick) { tTick.store(tick, std::memory_order_relaxed); }

Listener::Listener(std::function<void(LogLevel, std::string_view)> hear) : mHear(std::move(hear)) {
    WithState([&](LogState& state) { state.listeners.Add(this); });
}

Listener::~Listener() {
    // Taking the lock waits for a message in progress on another thread, so `mHear` is not
    // destroyed while that thread calls it.
    WithState([&](LogState& state) { state.listeners.Remove(this); });
}

FileCopy::FileCopy(const std::filesystem::path& path) : mFile(std::fopen(path.c_str(), "w")) {
    if (!mFile) throw FileError(Format("Cannot write the log to {0}", path.string()));
    WithState([&](LogState& state) { state.files.Add(mFile); });
}

FileCopy::~FileCopy() {
    // Removed before closing, so that no thread writes to a closed file.
    WithState([&](LogState& state) { state.files.Remove(mFile); });
    std::fclose(mFile);
}

}  // namespace Log
