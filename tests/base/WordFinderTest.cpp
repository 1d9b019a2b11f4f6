#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "base/WordFinder.h"

namespace {

TEST(WordFinder, FindsAWordWhereverItEndsAmongOthers) {
    const std::vector<std::string_view> words = {"he", "she", "his", "hers", "", "she", "賣金", "\xFF\x01"};
    const WordFinder finder(words);
    const std::pair<std::string_view, bool> cases[] = {
        {"ushers", true}, {"ahishe", true},    {"h e s", false}, {"hi s", false}, {"", false},      {"便宜賣金", true},
        {"賣", false},    {"a\xFF\x01", true}, {"\xFF", false},  {"sh", false},   {"xxxhis", true}, {"hhhhhhhe", true},
    };
    for (const auto& [text, found] : cases) EXPECT_EQ(finder.IsIn(text), found) << text;
    for (const std::string_view word : {"he", "she", "hers", "賣金"}) EXPECT_TRUE(finder.Has(word)) << word;
    for (const std::string_view word : {"h", "her", "s", "", "賣"}) EXPECT_FALSE(finder.Has(word)) << word;
    EXPECT_FALSE(WordFinder().IsIn("anything"));
    EXPECT_FALSE(WordFinder().Has(""));
}

TEST(WordFinder, AgreesWithASearchForEachWord) {
    // Few letters, so that words share prefixes and suffixes and the fallbacks are walked far.
    std::minstd_rand random(7);
    const auto text = [&](size_t longest) {
        std::string made(1 + random() % longest, 'a');
        for (char& letter : made) letter = static_cast<char>('a' + random() % 3);
        return made;
    };
    for (int32_t round = 0; round < 20; ++round) {
        std::vector<std::string> owned;
        for (int32_t i = 0; i < 30; ++i) owned.push_back(text(6));
        const std::vector<std::string_view> words(owned.begin(), owned.end());
        const WordFinder finder(words);
        for (int32_t i = 0; i < 200; ++i) {
            const std::string line = text(12);
            bool expected = false;
            for (const std::string& word : owned) expected |= line.find(word) != line.npos;
            ASSERT_EQ(finder.IsIn(line), expected) << line << " round " << round;
        }
    }
}

}  // namespace
