#include "chat/KeywordsMgr.h"

#include <utf8.h>

#include "assets/library/Singletons.h"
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
    const std::string_view trimmed = Text::Trim(text);
    if (keywords.IsEmpty() || !utf8::is_valid(trimmed.begin(), trimmed.end())) return false;
    for (auto at = trimmed.begin(); at != trimmed.end();) {
        const auto* words = keywords.Find(static_cast<char32_t>(utf8::next(at, trimmed.end())));
        if (!words) continue;
        for (const std::string& word : *words)
            if (Text::Contains(trimmed, word)) return true;
    }
    return false;
}

void KeywordsMgr::AddKeywords(std::string_view filter) {
    const std::string_view word = Text::Trim(filter);
    if (!IsValidWord(word)) return;
    List<std::string>& words = keywords.GetOrAdd(FirstCharacter(word));
    if (!words.Contains(std::string(word))) words.Add(std::string(word));
}

void KeywordsMgr::SetKeywords(std::string_view body) {
    keywords.Clear();
    for (const std::string& line : Text::Split(body, '\n', Text::Empty::Skip)) AddKeywords(line);
}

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
    const Ref<WebRequest> head = WebRequest::Head(checked);
    head->SetHeader("Expect", "");
    co_await head->Send()->End();
    if (!head->Succeeded()) co_return;
    const std::string published = head->ResponseHeader("version");
    if (published == version) co_return;
    const Ref<WebRequest> list = WebRequest::Get(checked)->Send();
    co_await list->End();
    // A list of an address given up meanwhile is not the one wanted.
    if (!list->Succeeded() || checked != url) co_return;
    SetKeywords(list->Text());
    version = published;
}
