#include "chat/KeywordsMgr.h"

#include <tsl/ordered_set.h>
#include <utf8.h>

#include <algorithm>
#include <vector>

#include "assets/library/Singletons.h"
#include "base/Log.h"
#include "base/Text.h"
#include "engine/scene/Time.h"
#include "engine/web/WebRequest.h"

namespace {

char32_t FirstCharacter(std::string_view text) {
    auto at = text.begin();
    return static_cast<char32_t>(utf8::next(at, text.end()));
}

bool IsValidWord(std::string_view word) { return !word.empty() && utf8::is_valid(word.begin(), word.end()); }

}  // namespace

void KeywordsMgr::StartRequest(std::string_view serverUrl) {
    const std::string current = std::string(serverUrl) + std::string(kListPath);
    // The version belongs to the list of one address.
    if (std::exchange(url, current) != current) version.clear();
    sIsCheckAsked = true;
    if (std::exchange(sIsLoopRunning, true)) return;
    ZebPack::RoutineProcessor::Instance().StartRoutine(RefreshLoop());
}

bool KeywordsMgr::hasKeyWords(std::string_view text) {
    // A broken byte does not hide the words around it: the finder matches whole characters wherever they stand.
    const std::string_view trimmed = Text::Trim(text);
    if (keywords.IsEmpty()) return false;
    if (sFinder.IsIn(trimmed)) return true;
    if (sAdded.empty()) return false;
    if (!std::exchange(sIsAddedIndexed, true)) {
        const std::vector<std::string_view> added(sAdded.begin(), sAdded.end());
        sAddedFinder = WordFinder(added);
    }
    return sAddedFinder.IsIn(trimmed);
}

void KeywordsMgr::AddKeywords(std::string_view filter) {
    const std::string_view word = Text::Trim(filter);
    if (!IsValidWord(word) || sFinder.Has(word) || sAdded.contains(word) || !TakeRoom(word)) return;
    File(word);
    sAdded.emplace(word);
    sIsAddedIndexed = false;
}

void KeywordsMgr::SetKeywords(std::string_view body) {
    keywords.Clear();
    sAdded.clear();
    sAddedFinder = WordFinder();
    sKeptCount = 0;
    sKeptBytes = 0;
    sIsCut = false;
    // The lines stand in the body, so a long list is checked for repeats without a copy of each word, and the set
    // keeps them in the order they came.
    tsl::ordered_set<std::string_view, std::hash<std::string_view>, std::equal_to<>, std::allocator<std::string_view>,
                     std::vector<std::string_view>>
        words;
    words.reserve(std::min(static_cast<size_t>(std::ranges::count(body, '\n')) + 1, size_t{kMostKeywords}));
    for (size_t start = 0; start < body.size();) {
        const size_t end = std::min(body.find('\n', start), body.size());
        const std::string_view word = Text::Trim(body.substr(start, end - start));
        start = end + 1;
        if (!IsValidWord(word) || !words.insert(word).second) continue;
        if (!TakeRoom(word)) {
            words.pop_back();
            break;
        }
    }
    for (const std::string_view word : words.values_container()) File(word);
    sFinder = WordFinder(words.values_container());
}

bool KeywordsMgr::TakeRoom(std::string_view word) {
    if (!sIsCut && sKeptCount < kMostKeywords && word.size() <= kMostKeywordBytes - sKeptBytes) {
        ++sKeptCount;
        sKeptBytes += word.size();
        return true;
    }
    if (!std::exchange(sIsCut, true))
        Log::Warning("The keyword list holds more than {0} words or {1} bytes; the rest is left out", kMostKeywords,
                     kMostKeywordBytes);
    return false;
}

void KeywordsMgr::File(std::string_view word) { keywords.GetOrAdd(FirstCharacter(word)).Add(std::string(word)); }

Routine KeywordsMgr::RefreshLoop() {
    for (;;) {
        sIsCheckAsked = false;
        co_await CheckList();
        const double due = Time::PreciseReal() + static_cast<double>(interval);
        co_await Until([due] { return sIsCheckAsked || Time::PreciseReal() >= due; });
    }
}

Routine KeywordsMgr::CheckList() {
    const std::string checked = url;
    // As for the server list: a safe address may not lead to a plain one.
    const bool isSafe = IsSecureAddress(checked);
    const Ref<WebRequest> head = WebRequest::Head(checked);
    head->SetHeader("Expect", "");
    if (isSafe) head->RequireSecureAddresses();
    co_await head->Send()->End();
    if (!head->Succeeded()) co_return;
    const std::string published = head->ResponseHeader("version");
    if (published == version) co_return;
    const Ref<WebRequest> list = WebRequest::Get(checked);
    if (isSafe) list->RequireSecureAddresses();
    co_await list->Send()->End();
    // A list of an address given up meanwhile is not the one wanted.
    if (!list->Succeeded() || checked != url) co_return;
    SetKeywords(list->Text());
    version = published;
}
