#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

#include "base/Dictionary.h"
#include "base/List.h"
#include "base/WordFinder.h"
#include "engine/scene/Routine.h"

/// The forbidden words that the game's web server publishes: received chat that holds one is hidden. The list is
/// checked once a minute and downloaded only when its version changes.
class KeywordsMgr {
public:
    static constexpr float interval = 60;
    static constexpr std::string_view kListPath = "/client/servers/filterwords";
    /// A list beyond these is cut: no server publishes one near them, and each word is kept and indexed.
    static constexpr int32_t kMostKeywords = 1 << 20;
    static constexpr size_t kMostKeywordBytes = 16 << 20;

    /// By first character; no word twice. Changed only through `AddKeywords` and `SetKeywords`, which index it.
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
    struct TextHash : std::hash<std::string_view> {
        using is_transparent = void;
    };

    /// Counts a new word in, unless the list is full: once one is refused, so is every later one, until the next
    /// list.
    static bool TakeRoom(std::string_view word);
    /// Under its first character.
    static void File(std::string_view word);
    static Routine RefreshLoop();
    static Routine CheckList();

    /// The words of the last list.
    static inline WordFinder sFinder;
    /// Added since, and found apart, so that adding a word costs the words added rather than the whole list.
    static inline std::unordered_set<std::string, TextHash, std::equal_to<>> sAdded;
    static inline WordFinder sAddedFinder;
    static inline bool sIsAddedIndexed = true;
    static inline int32_t sKeptCount = 0;
    static inline size_t sKeptBytes = 0;
    static inline bool sIsCut = false;

    static inline bool sIsLoopRunning = false;
    static inline bool sIsCheckAsked = false;
};
