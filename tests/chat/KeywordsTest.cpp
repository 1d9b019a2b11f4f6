#include "base/Format.h"
#include "base/Text.h"
#include "chat/KeywordsMgr.h"
#include "sandbox/Sandbox.h"
#include "support/engine/WindowlessTest.h"

namespace {

using Reply = sandbox::WebService::Reply;

/// Distinct words that all begin with one letter, so that they share one list.
std::string WordsFrom(int32_t first, int32_t count) {
    std::string body;
    for (int32_t n = first; n < first + count; ++n) body.append("a").append(std::to_string(n)).append("\n");
    return body;
}

TEST(Keywords, ALongListIsKeptUpToItsBoundAndCutWithOneLine) {
    LogCapture log;
    constexpr int32_t kMost = KeywordsMgr::kMostKeywords;
    // Repeats take no room.
    KeywordsMgr::SetKeywords(WordsFrom(0, 10) + WordsFrom(0, kMost) + "b\nc\n");
    EXPECT_EQ(KeywordsMgr::keywords[U'a'].Count(), kMost);
    EXPECT_FALSE(KeywordsMgr::keywords.ContainsKey(U'b'));
    EXPECT_EQ(log.Take(LogLevel::Warning).size(), 1u);
    KeywordsMgr::AddKeywords("d");
    EXPECT_TRUE(log.Take(LogLevel::Warning).empty());
    EXPECT_TRUE(KeywordsMgr::hasKeyWords(Format("say a{0}!", kMost - 1)));
    EXPECT_FALSE(KeywordsMgr::hasKeyWords("b c d"));

    KeywordsMgr::SetKeywords("spam\n");
    KeywordsMgr::AddKeywords(" 賣金 ");
    KeywordsMgr::AddKeywords("spam");
    EXPECT_EQ(KeywordsMgr::keywords[U's'].Count(), 1);
    EXPECT_TRUE(KeywordsMgr::hasKeyWords("便宜賣金")) << "a word added later is found too";
    EXPECT_TRUE(KeywordsMgr::hasKeyWords("spammer"));
    EXPECT_FALSE(KeywordsMgr::hasKeyWords("a1"));

    // The list is cut where a word no longer fits, and what follows is left out even where it would.
    KeywordsMgr::SetKeywords("spam\n" + std::string(KeywordsMgr::kMostKeywordBytes, 'x') + "\neggs\n");
    EXPECT_EQ(log.Take(LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(KeywordsMgr::hasKeyWords("spam"));
    EXPECT_FALSE(KeywordsMgr::hasKeyWords("eggs"));
    EXPECT_FALSE(KeywordsMgr::keywords.ContainsKey(U'x'));
}

TEST(Keywords, ABrokenByteHidesNoWord) {
    // Received lines are bytes as they came; a sender should not slip a word past the list with one stray byte.
    KeywordsMgr::SetKeywords("賣金\nspam\n");
    const std::pair<std::string_view, bool> cases[] = {
        {"\xFF賣金", true},
        {"賣金\xFF", true},
        {"\xE8\xB3賣金", true},
        {"\xE8spam", true},
        {"賣\xFF金", false},
        {"sp\xE8"
         "am",
         false},
        {"\xFF\xFE", false},
        {"金賣", false},
    };
    for (const auto& [text, found] : cases) EXPECT_EQ(KeywordsMgr::hasKeyWords(text), found) << text;
}

class KeywordRequests : public WindowlessTest {
protected:
    sandbox::WebService web{0};
};

TEST_F(KeywordRequests, ASafeAddressLeadsToNoPlainOne) {
    // The same service, at an address that the rule does not count as loopback.
    const std::string plainService = Text::Replace(web.Url(), "127.0.0.1", "[::ffff:127.0.0.1]");
    const std::string plain = plainService + "/plain/client/servers/filterwords";
    web.On("/safe/client/servers/filterwords", [&](const auto&) {
        return Reply{.status = 302, .headers = {{"Location", plain}}};
    });
    web.On("/plain/client/servers/filterwords", [](const auto&) {
        return Reply{.body = "spam\n", .contentType = "text/plain", .headers = {{"version", "1"}}};
    });
    KeywordsMgr::StartRequest(web.Url() + "/safe");
    ASSERT_TRUE(RunUntil([&] { return !web.Received().empty(); }));
    RunFrames(20);
    EXPECT_EQ(web.Received().size(), 1u) << "the redirect is not followed";
    EXPECT_TRUE(KeywordsMgr::version.empty());
    EXPECT_FALSE(KeywordsMgr::hasKeyWords("spam"));

    // A plain address of the server's own, as the server list allows, is still asked.
    KeywordsMgr::StartRequest(plainService + "/plain");
    ASSERT_TRUE(RunUntil([] { return KeywordsMgr::version == "1"; }));
    EXPECT_TRUE(KeywordsMgr::hasKeyWords("spam"));
}

}  // namespace
