#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/Bytes.h"
#include "base/Format.h"
#include "base/Marks.h"

/// The texts that players read, by key.
class REFLECTED StringsMgr {
public:
    static void OnLoadConfig(std::string_view config, ByteView data);

    /// Nothing when the table lacks the key.
    static std::optional<std::string> GetString(std::string_view key);

    /// The text, with its placeholders filled when there are arguments. A missing key is warned of, and reads empty.
    template <class... Args>
    static std::string Get(std::string_view key, const Args&... args) {
        if constexpr (sizeof...(Args) == 0)
            return TextOrWarning(key);
        else
            return Format(TextOrWarning(key), args...);
    }

private:
    static std::string TextOrWarning(std::string_view key);
};
