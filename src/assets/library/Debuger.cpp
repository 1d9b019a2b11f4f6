#include "assets/library/Debuger.h"

#include <atomic>
#include <mutex>

#include "base/Immortal.h"
#include "base/Log.h"

namespace ZebPack {
namespace {

struct State {
    std::atomic<int32_t> mLogType = Debuger::log | Debuger::logWarning | Debuger::logError | Debuger::logException;
    std::recursive_mutex hookMutex;
    Debuger::Hook gOnLogEvent;
};

}  // namespace

int32_t Debuger::logState() { return Immortal<State>().mLogType; }

void Debuger::SetLogState(int32_t kinds) { Immortal<State>().mLogType = kinds; }

Debuger::Hook Debuger::onLogEvent() {
    State& state = Immortal<State>();
    const std::lock_guard lock(state.hookMutex);
    return state.gOnLogEvent;
}

void Debuger::SetOnLogEvent(Hook onLogEvent) {
    State& state = Immortal<State>();
    const std::lock_guard lock(state.hookMutex);
    state.gOnLogEvent = std::move(onLogEvent);
}

void Debuger::WriteLine(eLogType kind, std::string_view source, const std::string& text) {
    {
        State& state = Immortal<State>();
        const std::lock_guard lock(state.hookMutex);
        state.gOnLogEvent(kind, text);
    }
    ::Log::Write(kind == log ? LogLevel::Info : kind == logWarning ? LogLevel::Warning : LogLevel::Error, source, text);
}

void Debuger::WriteAbout(const Ref<EngineObject>& context, const std::string& text) {
    ::Log::Error(context ? Format("{0} ({1})", text, context->Name()) : text);
}

}  // namespace ZebPack
