/*
 * Measures load times with one stopwatch per name, in a table for the whole process. Begin files
 * it, and End reads it and takes it out, so a second End for the same Begin gives nothing.
 */
#pragma once

#include <optional>
#include <string>

#include "base/Dictionary.h"
#include "base/Immortal.h"
#include "engine/scene/Time.h"

/// Named stopwatches for load times.
class LoaderWatch {
public:
    // Beginning a name again discards its earlier start.
    static void Begin(std::string_view name) { watchDic().Set(name, Stopwatch()); }

    /// The milliseconds since `Begin`; nothing when there was none.
    static std::optional<double> End(std::string_view name) {
        if (!watchDic().ContainsKey(name)) return std::nullopt;
        // Read before the removal, which ends the stopwatch.
        const double elapsed = watchDic()[name].ElapsedMilliseconds();
        watchDic().Remove(name);
        return elapsed;
    }

    static void Clear() { watchDic().Clear(); }

private:
    using Watches = Dictionary<std::string, Stopwatch>;

    static Watches& watchDic() { return Immortal<Watches, LoaderWatch>(); }
};
