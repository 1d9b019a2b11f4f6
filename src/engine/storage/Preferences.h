#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/Marks.h"

/// Small values that outlive the process. A key read as another type than it was set with gives the fallback.
class REFLECTED Preferences {
public:
    /// No setting or record comes near this; a longer value, or name, is none of the client's, and would cost every
    /// field that shows it and every save, so it is dropped when the file is read.
    static constexpr size_t kLongestValue = 1 << 20;

    static int32_t GetInt(const std::string& key, int32_t fallback = 0);
    static float GetFloat(const std::string& key, float fallback = 0);
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static void SetInt(const std::string& key, int32_t value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);

    static bool Has(const std::string& key);
    static void Remove(const std::string& key);
    static void Clear();

    /// Writes the file if anything changed; a kill meanwhile leaves the previous file whole. The engine also saves
    /// every few seconds, on a pause and at exit.
    static void Save();

    /// Replaces all values with those of `file`, and saves there from now on. Until then values live in memory.
    /// A file that cannot be read as preferences is renamed aside and never saved over.
    NOT_REFLECTED static void Open(const std::string& file);
    /// Where the last `Open` put a damaged file; nothing when there was none.
    NOT_REFLECTED static const std::optional<std::string>& SetAside();
    /// Whether that file was read all the same, and only its values longer than any that the client keeps were
    /// dropped.
    NOT_REFLECTED static bool IsSetAsideInPart();
};
