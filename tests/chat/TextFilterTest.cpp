/*
 * Checks the text filter's masking rules, its reading of moderation answers and the keyword
 * search, without any network. Most tests load a small list into the filter's static state and run
 * a table of lines through it, so each load must replace the list before it. Words are matched
 * first over the whole line, and patterns then search only the gaps between them. A deliberately
 * simple second version of these rules is compared with the real one on random lists and lines, to
 * catch what the hand-written tables do not cover.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "base/Text.h"
#include "chat/KeywordsMgr.h"
#include "chat/TextFilterManager.h"

namespace {

// Ends every entry with a line break, as a list file would, so an empty entry becomes a blank
// line.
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
    // A word of one character becomes one star and a longer one two, whatever its length; a
    // pattern's hit is always two, so "12" under [0-9] gives four. A class with + may also match
    // nothing, which is why a[0-9]+b takes "ab". The class [9-0] still covers 5, but [a-Z] stands
    // for its three characters a, - and Z. As [] is no class, q[]q is an ordinary word.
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
        // Empty and blank lines are no words.
        {{"", "  ", "ab", " "}, "ab  cd", "**  cd"},
        {{"[0-9]"}, "12", "****"},
        {{"[9-0]"}, "a5", "a**"},
        {{"[0-9]", "a[0-9]+b"}, "xa12b ab a1", "x** ** a**"},
        {{"[a-Z]"}, "a-Zb", "******b"},
        {{"q[]q"}, "q[]q q", "** q"},
        {{"[0-9]", "ab"}, "1ab2", "******"},
        {{"微[0-9]+", "[+]", "[x-z]+q"}, "加微123 微 +1 yzq q", "加** ** **1 ** **"},
        // A byte of a broken entry is one character on its own, and hits only that byte, not a character it begins.
        {{"[0]\xE5"}, "0微 0\xE5x", "0微 **x"},
        {{"\xE5"}, "微\xE5", "微*"},
        {{"[\xC3]"}, "\xC3 \xEF\xBF\xBD", "** \xEF\xBF\xBD"},
    };
    for (const FilterCase& test : cases) {
        // Replaces the list of the case before, so the cases do not depend on their order.
        Load(test.words);
        EXPECT_EQ(TextFilterManager::GetFilterString(test.text), test.filtered) << test.text;
    }
}

TEST(TextFilter, KeepsItsRuleWhereWordsAndPatternsMeet) {
    // Two cases traced. In "12x" the word 1 gives one star, and the pattern then finds "2x" in the
    // rest: three stars. In "ab1" the word b splits the line; the pattern finds nothing in "a",
    // but fits the "1" after it with an empty run, which gives "a***".
    const FilterCase cases[] = {
        // At the ends of the text, and cut off by its end.
        {{"ab"}, "xab", "x**"},
        {{"ab"}, "ab", "**"},
        {{"ab"}, "xa", "xa"},
        {{"微[0-9]+"}, "x微12", "x**"},
        // Case counts.
        {{"ab"}, "AB Ab aB", "AB Ab aB"},
        {{"AB"}, "ab AB", "ab **"},
        // Overlapping words: the one that starts first wins, whatever the list's order, and takes what it covers.
        {{"abc", "bcd"}, "abcd", "**d"},
        {{"bcd", "abc"}, "abcd", "**d"},
        {{"cd", "abcde"}, "abcde", "**"},
        {{"é"}, "éeé", "*e*"},
        // A word where a pattern could begin wins; a word cuts a pattern's reach short.
        {{"[0-9]+x", "1"}, "12x", "***"},
        {{"23", "微[0-9]+"}, "微123", "****"},
        // A run may take nothing, so a hit may begin with what follows it, here just after a word.
        {{"b", "[a-z]+1"}, "ab1", "a***"},
        // Characters of three and four bytes, and a byte that starts none.
        {{"笨蛋"}, "笨笨蛋蛋", "笨**蛋"},
        {{"😀😀"}, "a😀😀b😀", "a**b😀"},
        {{"😀[0-9]"}, "😀1 😀", "** 😀"},
        {{"\xE5[0-9]"},
         "微1 \xE5"
         "1",
         "微1 **"},
    };
    for (const FilterCase& test : cases) {
        Load(test.words);
        EXPECT_EQ(TextFilterManager::GetFilterString(test.text), test.filtered) << test.text;
        // Holds for these lines because the ones with a broken byte are masked as well. The
        // yes-or-no check also objects to some characters that no list names.
        EXPECT_EQ(TextFilterManager::StringIsInFilter(test.text), test.filtered != test.text) << test.text;
    }
}

TEST(TextFilter, FindsEveryWordOfALongList) {
    // Thousands of words under few first characters, as a real list has them.
    std::vector<std::string> words;
    std::string table;
    // Makes 4 * 1500 = 6000 different words, in which 一 can come first but never second.
    for (char32_t first = U'一'; first < U'一' + 4; ++first)
        for (char32_t second = U'丁'; second < U'丁' + 1500; ++second) {
            words.push_back(Text::Encode(std::u32string{first, second}));
            table.append(words.back()).append("\n");
        }
    TextFilterManager::LoadFilter("chatfilter", AsBytes(table));
    EXPECT_EQ(TextFilterManager::WordCount(), static_cast<int32_t>(words.size()));
    // Stops at the first miss, so a broken lookup does not print thousands of failures.
    for (const std::string& word : words) ASSERT_EQ(TextFilterManager::GetFilterString("x" + word), "x**") << word;
    // 一一 is no word, so the hit begins at the second character and takes 一丁. In the next line 五
    // begins no word, and 一一 is again none.
    EXPECT_EQ(TextFilterManager::GetFilterString("一一丁丁"), "一**丁");
    EXPECT_EQ(TextFilterManager::GetFilterString("五丁 一一"), "五丁 一一");
    // Each word is listed once, so one removal makes it plain text, while its neighbour with the
    // same first character is still found.
    TextFilterManager::RemoveTextFilter(words[777]);
    EXPECT_EQ(TextFilterManager::GetFilterString(words[777] + words[778]), words[777] + "**");
}

TEST(TextFilter, LoadingReplacesTheWholeList) {
    Load({"[0-9]", "ab", "微[0-9]+"});
    Load({"cd"});
    EXPECT_EQ(TextFilterManager::GetFilterString("1ab cd 微5"), "1ab ** 微5");
    EXPECT_FALSE(TextFilterManager::StringIsInFilter("1ab 微5"));
    // Each reload of the same list leaves as much to try on every line as the first load did.
    for (int32_t load = 0; load < 3; ++load) {
        Load({"[0-9]", "ab", "微[0-9]+", "ab"});
        // Both copies of "ab" count. The numbers would grow from load to load if anything of the
        // former list stayed behind.
        EXPECT_EQ(TextFilterManager::WordCount(), 2);
        EXPECT_EQ(TextFilterManager::PatternCount(), 2);
    }
    EXPECT_EQ(TextFilterManager::GetFilterString("1ab cd 微5"), "**** cd **");
}

TEST(TextFilter, RemovesOneCopyOfAWord) {
    Load({"cd"});
    TextFilterManager::AddTextFilter("ab");
    TextFilterManager::AddTextFilter("ab");
    // The argument is trimmed as entries are, so this takes away one of the two copies. The next
    // call names a word that is not listed and changes nothing.
    TextFilterManager::RemoveTextFilter(" ab ");
    TextFilterManager::RemoveTextFilter("abc");
    EXPECT_EQ(TextFilterManager::GetFilterString("ab"), "**");
    TextFilterManager::RemoveTextFilter("ab");
    EXPECT_EQ(TextFilterManager::GetFilterString("ab cd"), "ab **");
    EXPECT_EQ(TextFilterManager::WordCount(), 1);
}

TEST(TextFilter, RecognisesPatterns) {
    // A pattern needs at least one character between the first [ and the first ]. In "[[x]" that
    // is "[x", while in "[]x]" the first ] follows at once.
    const std::pair<std::string_view, bool> cases[] = {
        {"[0-9]", true}, {"[]", false}, {"a]b[", false}, {"[[x]", true}, {"[]x]", false}, {"abc", false},
    };
    for (const auto& [entry, isPattern] : cases) EXPECT_EQ(TextFilterManager::IsRegexString(entry), isPattern) << entry;
}

TEST(TextFilter, TellsForbiddenText) {
    Load({"later words", "x[0-9]"});
    // Tab, line breaks and a nul are let through, but a bell, a character beyond the first plane,
    // U+FFFE and a broken byte are forbidden with no list entry needed. The nul case gives its
    // length of 10, since the text would otherwise end at the nul.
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
    // The search starts at index 1. With 2 as the last number it reaches the 7 and x[0-9] fits;
    // with 1 it sees only the x.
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
    // Goes through both steps, reading the answer and applying it to the line, and makes sure that
    // the reading reported no error.
    const auto result = [&](std::string_view response) {
        const ModerationAnswer answer = TextFilterManager::ReadAnswer(response);
        EXPECT_EQ(answer.error, "") << response;
        return TextFilterManager::ResultOf(context, answer);
    };
    // A pass leaves even "bad" standing and masks just the contacts named, skipping an empty one.
    // A review adds the word list. A rejection uses the service's own filtered text, or replaces
    // the whole line where there is none. An unknown level, or a code other than 1100, leaves the
    // line to the word list.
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
    for (const ResponseCase& test : cases) EXPECT_EQ(result(test.response), test.result) << test.response;
}

TEST(TextFilter, AModerationAnswerPastItsBoundsOrOfWrongKindsIsNotRead) {
    // Builds a list of exactly this many contact strings, of which a caller can choose the first.
    const auto contacts = [](int32_t count, const std::string& first = "0") {
        std::string list = R"({"contactString":")" + first + R"("})";
        for (int32_t index = 1; index < count; ++index)
            list += R"(,{"contactString":")" + std::to_string(index) + R"("})";
        return R"({"code":1100,"riskLevel":"PASS","auxInfo":{"contactResult":[)" + list + "]}}";
    };
    const auto filtered = [](size_t size) {
        return R"({"code":1100,"riskLevel":"REJECT","auxInfo":{"filteredText":")" + std::string(size, '*') + R"("}})";
    };
    constexpr size_t kMostBytes = TextFilterManager::kMostTextBytes;
    // Exactly 64 contacts and exactly 1024 bytes are still accepted; the cases below go one
    // further and are refused.
    EXPECT_EQ(TextFilterManager::ReadAnswer(contacts(TextFilterManager::kMostContacts)).contacts.Count(),
              TextFilterManager::kMostContacts);
    EXPECT_EQ(TextFilterManager::ReadAnswer(filtered(kMostBytes)).filteredText, std::string(kMostBytes, '*'));
    const std::string tooLong(kMostBytes + 1, 'x');
    // 1100.0 is refused although its value is whole, because JSON readers keep it as a fraction.
    // An object in place of the contact list has to be caught by its kind, since walking over it
    // would yield its values as if they were list entries. The last case nests brackets as deep as
    // the size limit allows and must still end in an ordinary parse error.
    const std::pair<std::string, std::string_view> refused[] = {
        {"not json", "parse error"},
        {R"({"code":"1100"})", "no whole number"},
        {R"({"code":1100.0,"riskLevel":"PASS"})", "no whole number"},
        {R"({"code":1100})", "riskLevel"},
        {"[]", "cannot use at() with array"},
        {R"({"code":1100,"riskLevel":"PASS","auxInfo":"0912"})", R"("auxInfo" is no object)"},
        {R"({"code":1100,"riskLevel":"PASS","auxInfo":{"contactResult":{"a":{"contactString":"0912"}}}})",
         R"("contactResult" is no list)"},
        {contacts(TextFilterManager::kMostContacts + 1), "more than 64 contact strings"},
        {contacts(1, tooLong), R"("contactString" is longer than 1024 bytes)"},
        {filtered(kMostBytes + 1), R"("filteredText" is longer than 1024 bytes)"},
        {R"({"code":1100,"riskLevel":")" + tooLong + R"("})", R"("riskLevel" is longer)"},
        {std::string(TextFilterManager::kMostAnswerBytes, '['), "parse error"},
    };
    for (const auto& [response, why] : refused) {
        const ModerationAnswer answer = TextFilterManager::ReadAnswer(response);
        EXPECT_THAT(answer.error, testing::HasSubstr(why)) << Text::Excerpt(response);
        EXPECT_LE(answer.error.size(), 600u) << "a bad answer is quoted by a few hundred bytes at most";
        // A refused answer carries nothing over, so a caller cannot act on the half that was read
        // before the error.
        EXPECT_TRUE(answer.contacts.IsEmpty() && !answer.filteredText);
    }
}

TEST(TextFilter, WritesTheRequestInTheServicesOrder) {
    TextFilterManager manager;
    manager.AccessKey = "Key0123456789abcdefg";
    TextContext context;
    context.Text = "hi \"you\"";
    context.UserId = "42";
    // Compared as text and not as parsed JSON, because parsing would lose the order of the keys.
    // The quotes inside the line must come out escaped.
    EXPECT_EQ(manager.RequestBody(context),
              R"({"accessKey":"Key0123456789abcdefg","appId":"default","eventId":"groupChat","type":"DEFAULT",)"
              R"("data":{"text":"hi \"you\"","tokenId":"42"}})");
}

TEST(TextFilter, MasksTheFirstContactAtEachPlace) {
    // At index 0 "abc" does not fit and "ab" does. At index 3 "abc" stands first in the list and
    // fits, so no "c" is left over.
    EXPECT_EQ(TextFilterManager::MaskContacts("ab abc", {"abc", "ab"}), "%*&# %*&#");
    EXPECT_EQ(TextFilterManager::MaskContacts("none", {"x"}), "none");
}

/// The filter's rule written out plainly, over a text cut into its characters (a byte that starts no character is
/// one on its own): every word of the list tried at every place, and each pattern as a hand-made list of parts.
struct PlainFilter {
    using Units = std::vector<std::string>;
    // One step of a pattern: either fixed characters, or a class that takes one character or, when
    // it repeats, as many as follow.
    struct Part {
        Units literal;
        std::string_view members;  // a class when `literal` is empty
        bool repeats = false;
    };
    struct Entry {
        std::string text;
        // Must not be empty for a word, because Filter looks at the first unit without asking.
        Units units;
        std::vector<Part> pattern;  // empty for a word
    };
    std::vector<Entry> entries;

    // The length is compared first, so the second half never reads past the end of the text.
    static bool Fits(const Units& text, size_t at, const Units& word) {
        return at + word.size() <= text.size() && std::equal(word.begin(), word.end(), text.begin() + at);
    }
    // Returns how many units the pattern takes from here, or 0 for no fit. A run takes all it can
    // and gives nothing back for the parts after it. A pattern made only of a run, such as [1]+,
    // can fit with nothing taken, and that counts as no hit too.
    static size_t PatternAt(const std::vector<Part>& pattern, const Units& text, size_t at, size_t end) {
        size_t i = at;
        for (const Part& part : pattern) {
            if (!part.literal.empty()) {
                if (i + part.literal.size() > end ||
                    !std::equal(part.literal.begin(), part.literal.end(), text.begin() + i))
                    return 0;
                i += part.literal.size();
                continue;
            }
            const auto isMember = [&](size_t k) {
                // The bound is tested before the unit is read. `end` may be the start of a word
                // hit, which a run must not reach into.
                return k < end && part.members.find(text[k]) != std::string_view::npos;
            };
            if (!part.repeats) {
                if (!isMember(i)) return 0;
                ++i;
                continue;
            }
            while (isMember(i)) ++i;
        }
        return i - at;
    }
    // The first pattern in list order that takes something wins, not the longest.
    size_t PatternHit(const Units& text, size_t at, size_t end) const {
        for (const Entry& entry : entries)
            if (!entry.pattern.empty())
                if (const size_t taken = PatternAt(entry.pattern, text, at, end)) return taken;
        return 0;
    }
    // Masks the stretch from `start` up to but not including `end`, with two stars for each hit.
    // Every round moves on by at least one unit, since a hit of length 0 is not counted.
    void PatternPass(const Units& text, size_t start, size_t end, std::string& out) const {
        for (size_t p = start; p < end;) {
            if (const size_t taken = PatternHit(text, p, end)) {
                out += "**";
                p += taken;
            } else {
                out += text[p++];
            }
        }
    }
    // Looks for words from left to right and, at each hit, first writes the gap before it with its
    // patterns masked. For the word 23 and the pattern 微[0-9]+ in "微123", the gap is "微1", so the
    // result is "**" and "**".
    std::string Filter(const Units& text) const {
        std::string out;
        size_t lastEnd = 0;
        for (size_t i = 0; i < text.size();) {
            const Entry* hit = nullptr;
            for (const Entry& entry : entries)
                if (entry.pattern.empty() && entry.units[0] == text[i] && Fits(text, i, entry.units)) {
                    hit = &entry;
                    break;
                }
            if (!hit) {
                ++i;
                continue;
            }
            PatternPass(text, lastEnd, i, out);
            out += hit->units.size() == 1 ? "*" : "**";
            // Moves past the hit and starts the next gap at the same place, so masked text is not
            // searched again.
            lastEnd = i += hit->units.size();
        }
        PatternPass(text, lastEnd, text.size(), out);
        return out;
    }
    bool IsInFilter(const Units& text) const {
        for (size_t i = 0; i < text.size(); ++i) {
            // These two units are forbidden on their own. A unit equal to the single byte is never
            // the first half of é, which is a unit of its own.
            if (text[i] == "\xC3" || text[i] == "\x07") return true;
            for (const Entry& entry : entries)
                if (entry.pattern.empty() && Fits(text, i, entry.units)) return true;
            if (PatternHit(text, i, text.size())) return true;
        }
        return false;
    }
    // Takes out the first copy of a word and leaves patterns alone; an unknown word changes
    // nothing. Which copy goes can matter: with ab, abc, ab in the list, "abc" gives "**c", but
    // without the first ab it gives "**".
    void Remove(std::string_view word) {
        const auto found =
            std::ranges::find_if(entries, [&](const Entry& e) { return e.pattern.empty() && e.text == word; });
        if (found != entries.end()) entries.erase(found);
    }
};

std::string Joined(const PlainFilter::Units& units) {
    std::string text;
    for (const std::string& unit : units) text += unit;
    return text;
}

TEST(TextFilter, AgreesWithAPlainScanOfTheList) {
    // Few characters, so that words share their beginnings, lie inside one another and overlap in the lines; upper
    // and lower case, three scripts and a byte that starts no character among them.
    const std::vector<std::string> wordUnits = {"a", "b", "A", "微", "é", "\xC3"};
    const std::vector<std::string> lineUnits = {"a", "b", "A", "微", "é", "\xC3", "0", "1", "x", " ", "\x07"};
    // A fixed seed, so a failure comes again on the next run with the same library.
    std::mt19937 random(11);
    const auto pick = [&](const std::vector<std::string>& from) {
        return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random)];
    };
    const PlainFilter::Units microNumber = {"微"}, ex = {"x"};
    // Each text stands beside its hand-made parts, and the two must say the same. The b in the
    // last class is written as \x62 because a plain b after \xC3 would be read as one more hex
    // digit.
    const std::vector<std::pair<std::string, std::vector<PlainFilter::Part>>> patterns = {
        {"微[0-9]+", {{microNumber, "", false}, {{}, "0123456789", true}}},
        {"x[0-1]", {{ex, "", false}, {{}, "01", false}}},
        {"[1]+", {{{}, "1", true}}},
        {"é[\xC3\x62]", {{{"é"}, "", false}, {{}, "\xC3\x62", false}}},
    };
    for (int32_t list = 0; list < 8; ++list) {
        PlainFilter plain;
        std::string table;
        std::vector<std::string> words;
        for (int32_t n = 0; n < 40; ++n) {
            PlainFilter::Entry entry;
            // True for n = 5, 18 and 31, so each list gets three of the four patterns, and the
            // choice shifts by one from list to list.
            if (n % 13 == 5) {
                const auto& [text, parts] = patterns[(n / 13 + list) % patterns.size()];
                entry.text = text;
                entry.pattern = parts;
            } else if (n % 9 == 8 && !words.empty()) {
                entry.text = words[words.size() / 2];  // listed twice
            } else {
                // Few words of one character, or they would leave the patterns little to find.
                const int32_t length = n % 11 == 3 ? 1 : std::uniform_int_distribution<int32_t>(2, 4)(random);
                for (int32_t k = length; k > 0; --k) entry.units.push_back(pick(wordUnits));
                entry.text = Joined(entry.units);
            }
            // A word listed twice was copied as text only, so its units are fetched from the
            // earlier entry.
            if (entry.pattern.empty() && entry.units.empty())
                for (const PlainFilter::Entry& earlier : plain.entries)
                    if (earlier.text == entry.text) entry.units = earlier.units;
            if (entry.pattern.empty()) words.push_back(entry.text);
            // Has to come before the entry is moved away in the next line.
            table.append(entry.text).append("\n");
            plain.entries.push_back(std::move(entry));
        }
        TextFilterManager::LoadFilter("chatfilter", AsBytes(table));
        for (int32_t removal = 0; removal < 3; ++removal) {
            // Drawn from all words of the list, removed ones included, so a draw may hit a second
            // copy or a word that is already gone. Both sides must treat that alike.
            const std::string word = words[std::uniform_int_distribution<size_t>(0, words.size() - 1)(random)];
            plain.Remove(word);
            TextFilterManager::RemoveTextFilter(word);
        }
        for (int32_t line = 0; line < 50; ++line) {
            PlainFilter::Units text;
            // Lengths run from 0 to 16, so empty lines are tried as well.
            for (int32_t k = std::uniform_int_distribution<int32_t>(0, 16)(random); k > 0; --k)
                text.push_back(pick(lineUnits));
            const std::string joined = Joined(text);
            EXPECT_EQ(TextFilterManager::GetFilterString(joined), plain.Filter(text)) << joined << " in\n" << table;
            EXPECT_EQ(TextFilterManager::StringIsInFilter(joined), plain.IsInFilter(text)) << joined << " in\n"
                                                                                           << table;
        }
    }
}

TEST(Keywords, FindsAListedWordAnywhere) {
    // Entries are trimmed, the blank line is skipped and the second spam is dropped. The two words
    // begin with different characters, so there are two groups, and the one under s holds a single
    // word.
    KeywordsMgr::SetKeywords("  spam \n\nspam\n賣金\r\n");
    EXPECT_EQ(KeywordsMgr::keywords.Count(), 2);
    EXPECT_EQ(KeywordsMgr::keywords[U's'].Count(), 1);
    const std::pair<std::string_view, bool> cases[] = {
        {"buy spam now", true}, {"  便宜賣金  ", true}, {"Spam", false}, {"", false}, {"sp am", false},
    };
    for (const auto& [text, found] : cases) EXPECT_EQ(KeywordsMgr::hasKeyWords(text), found) << text;
    // An empty text replaces the list too, so nothing is found afterwards.
    KeywordsMgr::SetKeywords("");
    EXPECT_FALSE(KeywordsMgr::hasKeyWords("buy spam now"));
}

}  // namespace
