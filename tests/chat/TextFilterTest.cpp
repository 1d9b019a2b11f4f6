#include <gtest/gtest.h>

#include "chat/KeywordsMgr.h"
#include "chat/TextFilterManager.h"

namespace {

void Load(std::initializer_list<std::string_view> entries) {
    std::string table;
    for (std::string_view entry : entries) table.append(entry).append("\n");
    TextFilterManager::LoadFilter("chatfilter", AsBytes(table));
}

struct FilterCase {
    std::initializer_list<std::string_view> words;
    std::string_view text;
    std::string_view filtered;
};

TEST(TextFilter, MasksWordsAndPatterns) {
    const FilterCase cases[] = {
        {{"ab"}, "xaby", "x**y"},
        {{"a"}, "xay", "x*y"},
        // The first word of the list that fits wins, shorter or longer.
        {{"ab", "abc"}, "abc", "**c"},
        {{"abc", "ab"}, "abcd", "**d"},
        {{"abd", "ab", "a"}, "abc ad", "**c *d"},
        {{"ab"}, "", ""},
        // The first line is a word too, and entries are trimmed.
        {{" 壞蛋 ", "x"}, "你這壞蛋!", "你這**!"},
        {{"[0-9]"}, "12", "****"},
        {{"[9-0]"}, "a5", "a**"},
        {{"[0-9]", "a[0-9]+b"}, "xa12b ab a1", "x** ** a**"},
        {{"[a-Z]"}, "a-Zb", "******b"},
        {{"q[]q"}, "q[]q q", "** q"},
        {{"[0-9]", "ab"}, "1ab2", "******"},
        {{"微[0-9]+", "[+]", "[x-z]+q"}, "加微123 微 +1 yzq q", "加** ** **1 ** **"},
    };
    for (const FilterCase& test : cases) {
        Load(test.words);
        EXPECT_EQ(TextFilterManager::GetFilterString(test.text), test.filtered) << test.text;
    }
}

TEST(TextFilter, LoadingReplacesTheWholeList) {
    Load({"[0-9]", "ab", "微[0-9]+"});
    Load({"cd"});
    EXPECT_EQ(TextFilterManager::GetFilterString("1ab cd 微5"), "1ab ** 微5");
    EXPECT_FALSE(TextFilterManager::StringIsInFilter("1ab 微5"));
    // Each reload of the same list leaves as much to try on every line as the first load did.
    for (int32_t load = 0; load < 3; ++load) {
        Load({"[0-9]", "ab", "微[0-9]+", "ab"});
        EXPECT_EQ(TextFilterManager::WordCount(), 2);
        EXPECT_EQ(TextFilterManager::PatternCount(), 2);
    }
    EXPECT_EQ(TextFilterManager::GetFilterString("1ab cd 微5"), "**** cd **");
}

TEST(TextFilter, RemovesOneCopyOfAWord) {
    Load({"cd"});
    TextFilterManager::AddTextFilter("ab");
    TextFilterManager::AddTextFilter("ab");
    TextFilterManager::RemoveTextFilter(" ab ");
    TextFilterManager::RemoveTextFilter("abc");
    EXPECT_EQ(TextFilterManager::GetFilterString("ab"), "**");
    TextFilterManager::RemoveTextFilter("ab");
    EXPECT_EQ(TextFilterManager::GetFilterString("ab cd"), "ab **");
    EXPECT_EQ(TextFilterManager::WordCount(), 1);
}

TEST(TextFilter, RecognisesPatterns) {
    const std::pair<std::string_view, bool> cases[] = {
        {"[0-9]", true}, {"[]", false}, {"a]b[", false}, {"[[x]", true}, {"[]x]", false}, {"abc", false},
    };
    for (const auto& [entry, isPattern] : cases) EXPECT_EQ(TextFilterManager::IsRegexString(entry), isPattern) << entry;
}

TEST(TextFilter, TellsForbiddenText) {
    Load({"later words", "x[0-9]"});
    const std::pair<std::string_view, bool> cases[] = {
        {"tab\tand\r\nbreaks", false},
        {std::string_view("nul\0inside", 10), false},
        {"bell\x07", true},
        {"plane 1 \xF0\x9F\x98\x80", true},
        {"\xEF\xBF\xBE", true},
        {"broken \xC3", true},
        {"a few later words", true},
        {"x7", true},
        {"x", false},
    };
    for (const auto& [text, forbidden] : cases) EXPECT_EQ(TextFilterManager::StringIsInFilter(text), forbidden) << text;
    EXPECT_TRUE(TextFilterManager::StringIsInRegex("ax7", 1, 2));
    EXPECT_FALSE(TextFilterManager::StringIsInRegex("ax7", 1, 1));
}

struct ResponseCase {
    std::string_view response;
    std::string_view result;
};

TEST(TextFilter, ReadsTheModerationAnswer) {
    Load({"bad"});
    TextContext context;
    context.Text = "bad call 0912";
    const ResponseCase cases[] = {
        {R"({"code":1100,"riskLevel":"PASS"})", "bad call 0912"},
        {R"({"code":1100,"riskLevel":"PASS","auxInfo":{"contactResult":[{"contactString":"0912"},{"contactString":""}]}})",
         "bad call %*&#"},
        {R"({"code":1100,"riskLevel":"REVIEW","auxInfo":{"contactResult":[{"contactString":"call"}]}})",
         "** %*&# 0912"},
        {R"({"code":1100,"riskLevel":"REJECT","auxInfo":{}})", "#&*%"},
        {R"({"code":1100,"riskLevel":"REJECT","auxInfo":{"filteredText":"*** call 0912","contactResult":[{"contactString":"0912"}]}})",
         "*** call %*&#"},
        {R"({"code":1100,"riskLevel":"UNSURE"})", "** call 0912"},
        {R"({"code":1902,"riskLevel":"PASS"})", "** call 0912"},
    };
    for (const ResponseCase& test : cases)
        EXPECT_EQ(TextFilterManager::ResultOfResponse(context, test.response), test.result) << test.response;
    for (std::string_view broken : {"not json", R"({"code":"1100"})", R"({"code":1100})", "[]"})
        EXPECT_ANY_THROW(TextFilterManager::ResultOfResponse(context, broken)) << broken;
}

TEST(TextFilter, WritesTheRequestInTheServicesOrder) {
    TextFilterManager manager;
    manager.AccessKey = "Key0123456789abcdefg";
    TextContext context;
    context.Text = "hi \"you\"";
    context.UserId = "42";
    EXPECT_EQ(manager.RequestBody(context),
              R"({"accessKey":"Key0123456789abcdefg","appId":"default","eventId":"groupChat","type":"DEFAULT",)"
              R"("data":{"text":"hi \"you\"","tokenId":"42"}})");
}

TEST(TextFilter, MasksTheFirstContactAtEachPlace) {
    EXPECT_EQ(TextFilterManager::MaskContacts("ab abc", {"abc", "ab"}), "%*&# %*&#");
    EXPECT_EQ(TextFilterManager::MaskContacts("none", {"x"}), "none");
}

TEST(Keywords, FindsAListedWordAnywhere) {
    KeywordsMgr::SetKeywords("  spam \n\nspam\n賣金\r\n");
    EXPECT_EQ(KeywordsMgr::keywords.Count(), 2);
    EXPECT_EQ(KeywordsMgr::keywords[U's'].Count(), 1);
    const std::pair<std::string_view, bool> cases[] = {
        {"buy spam now", true}, {"  便宜賣金  ", true}, {"Spam", false}, {"", false}, {"sp am", false},
    };
    for (const auto& [text, found] : cases) EXPECT_EQ(KeywordsMgr::hasKeyWords(text), found) << text;
    KeywordsMgr::SetKeywords("");
    EXPECT_FALSE(KeywordsMgr::hasKeyWords("buy spam now"));
}

}  // namespace
