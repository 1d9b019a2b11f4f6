#include "base/Log.h"

#include <fmt/format.h>

#include <mutex>

#include "base/Dictionary.h"
#include "base/Immortal.h"

namespace {

struct LogState {
    std::recursive_mutex mutex;
    bool enabled = true;
    LogLevel lowest = LogLevel::Info;
    LogLevel lowestPrinted = LogLevel::Info;
    List<Log::Listener*> listeners;
    HashSet<std::string> reportedUnbuilt;
};

template <class Work>
auto WithState(Work work) {
    LogState& state = Immortal<LogState>();
    const std::lock_guard lock(state.mutex);
    return work(state);
}

void Print(LogLevel level, std::string_view message) {
    constexpr std::array kPrefixes{"info", "warning", "error"};
    const std::string line = fmt::format("{}: {}\n", kPrefixes[static_cast<size_t>(level)], message);
    std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace

namespace Log {

void Write(LogLevel level, std::string_view message) {
    WithState([&](LogState& state) {
        if (!state.enabled || level < state.lowest) return;
        if (level >= state.lowestPrinted) Print(level, message);
        for (Listener* listener : state.listeners)
            if (state.listeners.Contains(listener)) listener->mHear(level, message);
    });
}

void SetEnabled(bool enabled) {
    WithState([&](LogState& state) { state.enabled = enabled; });
}

void SetLowestLevel(LogLevel level) {
    WithState([&](LogState& state) { state.lowest = level; });
}

void SetLowestPrintedLevel(LogLevel level) {
    WithState([&](LogState& state) { state.lowestPrinted = level; });
}

Listener::Listener(std::function<void(LogLevel, std::string_view)> hear) : mHear(std::move(hear)) {
    WithState([&](LogState& state) { state.listeners.Add(this); });
}

Listener::~Listener() {
    WithState([&](LogState& state) { state.listeners.Remove(this); });
}

}  // namespace Log

void Unbuilt(std::string_view operation) {
    if (WithState([&](LogState& state) { return state.reportedUnbuilt.Add(operation); }))
        Log::Warning("{0} is not built yet", operation);
}
