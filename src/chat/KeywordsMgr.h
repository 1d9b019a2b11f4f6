#pragma once

#include <string>
#include <string_view>

#include "base/Dictionary.h"
#include "base/List.h"
#include "engine/scene/Routine.h"

/// The forbidden words that the game's web server publishes: received chat that holds one is hidden. The list is
/// checked once a minute and downloaded only when its version changes.
class KeywordsMgr {
public:
    static constexpr float interval = 60;
    static constexpr std::string_view kListPath = "/client/servers/filterwords";

    /// By first character; no word twice.
    static inline Dictionary<char32_t, List<std::string>> keywords;
    static inline std::string url;
    /// Of the list held; empty until one has been downloaded.
    static inline std::string version;

    /// At the end of each login, with the current server's web address: follows that server's list, and checks it
    /// now. One loop runs per process.
    static void StartRequest(std::string_view serverUrl);
    /// Whether the trimmed text contains a keyword.
    static bool hasKeyWords(std::string_view text);
    static void AddKeywords(std::string_view filter);
    /// Replaces the list by the lines of `body`.
    static void SetKeywords(std::string_view body);

private:
    static Routine RefreshLoop();
    static Routine CheckList();

    static inline bool sIsLoopRunning = false;
    static inline bool sIsCheckAsked = false;
};
