#pragma once

#include <string_view>

#include "base/Delegate.h"
#include "base/Format.h"
#include "base/Log.h"
#include "engine/scene/EngineObject.h"

namespace ZebPack {

template <class... Args>
using VoidDelegate = Callback<Args...>;

/// The data library's log, whose kinds can be switched off one by one. A message with no arguments is no format.
class Debuger {
public:
    enum eLogType : int32_t { none = 0, log = 1, logWarning = 2, logError = 4, logException = 8 };
    using Hook = VoidDelegate<eLogType, std::string>;

    /// The kinds that are written, as flags; all at first.
    static int32_t logState();
    static void SetLogState(int32_t kinds);
    /// Hears each line that is written, on the thread that wrote it.
    static Hook onLogEvent();
    static void SetOnLogEvent(Hook onLogEvent);

    // Each line names the file that called, not this one.
    static void Log(const ::Log::Message& msg, const auto&... objs) { Write(log, msg, objs...); }
    static void LogWarning(const ::Log::Message& msg, const auto&... objs) { Write(logWarning, msg, objs...); }
    static void LogError(const ::Log::Message& msg, const auto&... objs) { Write(logError, msg, objs...); }
    static void LogException(const ::Log::Message& msg, const auto&... objs) { Write(logException, msg, objs...); }

    /// Straight to the engine's log, naming the object.
    static void LogError(const Ref<EngineObject>& context, std::string_view msg, const auto&... objs) {
        WriteAbout(context, Format(msg, objs...));
    }

    /// These log, and give `par` back: a reader's failure and its default in one step.
    static auto PopWarning(auto par, const ::Log::Message& msg, const auto&... objs) {
        return LogWarning(msg, objs...), par;
    }
    static auto PopError(auto par, const ::Log::Message& msg, const auto&... objs) {
        return LogError(msg, objs...), par;
    }
    static auto PopException(auto par, const ::Log::Message& msg, const auto&... objs) {
        return LogException(msg, objs...), par;
    }

    static void Write(eLogType kind, const ::Log::Message& msg, const auto&... objs) {
        if (!(logState() & kind)) return;
        WriteLine(kind, ::Log::SourceOf(msg.file),
                  sizeof...(objs) == 0 ? std::string(msg.text) : Format(msg.text, objs...));
    }

private:
    static void WriteLine(eLogType kind, std::string_view source, const std::string& text);
    static void WriteAbout(const Ref<EngineObject>& context, const std::string& text);
};

}  // namespace ZebPack
