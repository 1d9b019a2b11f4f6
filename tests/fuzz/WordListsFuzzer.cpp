#include "base/Text.h"
#include "chat/KeywordsMgr.h"
#include "chat/TextFilterManager.h"
#include "fuzz/Fuzzer.h"

namespace {

constexpr char kPartSeparator = '\f';

/// The input is the table "chatfilter", the server's keyword list and a line of chat, apart by form feeds.
void Feed(ByteView input) {
    const List<std::string> parts = Text::Split(AsText(input), kPartSeparator);
    const auto part = [&](int32_t index) { return index < parts.Count() ? parts[index] : std::string(); };
    Attempt([&] {
        TextFilterManager::LoadFilter("chatfilter", AsBytes(part(0)));
        KeywordsMgr::SetKeywords(part(1));
        for (const std::string& text : {part(2), part(0), part(1)}) {
            TextFilterManager::GetFilterString(text);
            TextFilterManager::StringIsInFilter(text);
            KeywordsMgr::hasKeyWords(text);
        }
    });
    // The next input starts from empty word lists. Patterns stay, as they do when the table is loaded again.
    TextFilterManager::LoadFilter("chatfilter", {});
    KeywordsMgr::SetKeywords("");
}

const Fuzzer kFuzzer("WordLists", Feed);

}  // namespace
