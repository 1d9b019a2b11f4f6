/*
 * Checks a word finder built from a list of words in two ways: whether a text contains a listed
 * word, and whether a text is itself a listed word. The first test uses hand-picked words and
 * texts with known answers. The second builds finders from random words and compares their answers
 * with a plain search through the same list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "base/WordFinder.h"

namespace {

TEST(WordFinder, FindsAWordWhereverItEndsAmongOthers) {
    // "she" stands here twice and one word is empty. The empty word has to match nothing, or "h e
    // s" and the empty text would be found. The last word is not valid UTF-8, so it is found only
    // by comparing bytes.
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
    // Few letters, so that words share prefixes and suffixes and the fallbacks are walked far. Long lists make
    // crowded nodes, and long words outrun what a word carries ahead of it.
    struct Case {
        int32_t words;
        size_t longest;
        char letters;
    };
    // The last case has one letter, so its words differ in length alone and a line of "a"s is
    // found once it is as long as the shortest word.
    const Case cases[] = {{30, 6, 3}, {400, 6, 3}, {400, 20, 2}, {1000, 12, 26}, {200, 40, 1}};
    // The seed is fixed, so a failure comes back with the same words on the next run.
    std::minstd_rand random(7);
    for (const auto& [count, longest, letters] : cases) {
        const auto text = [&](size_t most) {
            // The length runs from 1 to most, so no word or line is empty.
            std::string made(1 + random() % most, 'a');
            for (char& letter : made) letter = static_cast<char>('a' + random() % letters);
            return made;
        };
        for (int32_t round = 0; round < 10; ++round) {
            std::vector<std::string> owned;
            for (int32_t i = 0; i < count; ++i) owned.push_back(text(longest));
            const std::vector<std::string_view> words(owned.begin(), owned.end());
            const WordFinder finder(words);
            for (const std::string& word : owned) ASSERT_TRUE(finder.Has(word)) << word;
            for (int32_t i = 0; i < 200; ++i) {
                const std::string line = text(2 * longest);
                bool expected = false;
                for (const std::string& word : owned) expected |= line.find(word) != line.npos;
                ASSERT_EQ(finder.IsIn(line), expected) << line << " among " << count << " words";
                ASSERT_EQ(finder.Has(line), std::ranges::find(owned, line) != owned.end()) << line;
            }
        }
    }
}

}  // namespace
