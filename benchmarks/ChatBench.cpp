#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <random>
#include <ranges>

#include "Figure.h"
#include "base/Text.h"
#include "chat/TextFilterManager.h"

namespace {

constexpr int32_t kWords = 50000;
constexpr int32_t kLineCharacters = 100;
constexpr char32_t kFirstIdeograph = 0x4E00;
constexpr char32_t kIdeographs = 0x5000;
/// A real list's words begin with far fewer characters than they hold, and with some of those far more often.
constexpr int32_t kFirstCharacters = 100;
constexpr double kFirstCharacterSkew = 1.1;
constexpr int32_t kLatinWordsInHundred = 5;
/// The sample's list: its words lead the generated ones, and their first characters are among the list's.
constexpr std::u32string_view kSampleWords[] = {U"笨蛋", U"混蛋", U"外掛", U"代練", U"詐騙"};
/// As the sample's list has it: a word that is followed by digits.
constexpr std::string_view kPattern = "微[0-9]+";

/// Fifty thousand words of two to four ideographs, or a few Latin letters, as a word list holds them.
std::vector<std::u32string> MakeWords(std::mt19937& random) {
    std::uniform_int_distribution<char32_t> ideograph(kFirstIdeograph, kFirstIdeograph + kIdeographs - 1);
    std::vector<char32_t> firsts(kFirstCharacters);
    std::ranges::generate(firsts, [&] { return ideograph(random); });
    for (size_t k = 0; k < std::size(kSampleWords); ++k)
        firsts[k * kFirstCharacters / std::size(kSampleWords)] = kSampleWords[k][0];
    std::vector<double> weights(kFirstCharacters);
    for (int32_t rank = 0; rank < kFirstCharacters; ++rank) weights[rank] = 1 / std::pow(rank + 1, kFirstCharacterSkew);
    std::discrete_distribution<int32_t> first(weights.begin(), weights.end());
    std::uniform_int_distribution<int32_t> length(2, 4), latinLength(2, 6), hundred(0, 99);
    std::uniform_int_distribution<char32_t> letter('a', 'z');
    std::vector<std::u32string> words(std::begin(kSampleWords), std::end(kSampleWords));
    words.resize(kWords);
    for (std::u32string& word : words | std::views::drop(std::size(kSampleWords))) {
        if (hundred(random) < kLatinWordsInHundred) {
            for (int32_t k = latinLength(random); k > 0; --k) word.push_back(letter(random));
            continue;
        }
        word.push_back(firsts[first(random)]);
        for (int32_t k = length(random) - 1; k > 0; --k) word.push_back(ideograph(random));
    }
    return words;
}

/// A plain byte automaton over the words' UTF-8, with the pattern's leading word as one more word that takes the
/// digits after it: one dense table of transitions with the failure links folded in, so that each byte of a line
/// costs one look-up and nothing is allocated on the way. Its columns are the classes of bytes that the words tell
/// apart (every byte that some word holds, and one for all others), which keeps the table to a hundred columns in
/// place of 256. It writes the line with each hit masked, as the filter does.
class ByteAutomaton {
public:
    ByteAutomaton(const std::vector<std::u32string>& words, std::u32string_view digitsAfter) {
        std::vector<std::string> encoded;
        for (const std::u32string& word : words) encoded.push_back(Text::Encode(word));
        encoded.push_back(Text::Encode(digitsAfter));
        mClassOf.fill(0);
        size_t bytes = 0;
        for (const std::string& word : encoded) {
            bytes += word.size();
            for (const char byte : word)
                if (uint32_t& column = mClassOf[static_cast<uint8_t>(byte)]; column == 0) column = ++mColumns;
        }
        ++mColumns;
        // The trie first, in the table itself: 0 is no edge yet, as no edge leads back to the root.
        mTable.reserve((bytes + 1) * mColumns);
        mTable.resize(mColumns);
        std::vector<Word> ends(1);
        for (size_t w = 0; w < encoded.size(); ++w) {
            uint32_t state = 0;
            for (const char byte : encoded[w]) {
                uint32_t& next = mTable[state * mColumns + mClassOf[static_cast<uint8_t>(byte)]];
                if (next == 0) {
                    next = static_cast<uint32_t>(mTable.size() / mColumns);
                    mTable.resize(mTable.size() + mColumns);
                    ends.emplace_back();
                }
                state = mTable[state * mColumns + mClassOf[static_cast<uint8_t>(byte)]];
            }
            const bool takesDigits = w == words.size();
            ends[state] = {static_cast<uint32_t>(encoded[w].size()), takesDigits,
                           !takesDigits && words[w].size() == 1 ? "*" : "**"};
        }
        Fold(ends);
    }

    std::string Mask(std::string_view text) const {
        std::string written;
        written.reserve(text.size());
        size_t unwritten = 0;
        uint32_t row = 0;
        for (size_t i = 0; i < text.size();) {
            const uint32_t entry = mTable[row + mClassOf[static_cast<uint8_t>(text[i++])]];
            row = entry & ~kEndsWord;
            if ((entry & kEndsWord) == 0) continue;
            const Word& word = mWords[row / mColumns];
            size_t end = i;
            if (word.takesDigits)
                while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
            written.append(text.substr(unwritten, i - word.bytes - unwritten)).append(word.mask);
            unwritten = i = end;
            row = 0;
        }
        written.append(text.substr(unwritten));
        return written;
    }

private:
    /// The longest word that ends where a state stands, if any.
    struct Word {
        uint32_t bytes = 0;
        bool takesDigits = false;
        std::string_view mask;
    };
    static constexpr uint32_t kEndsWord = 1U << 31;

    /// Breadth first, each state's missing edges become its failure's, and its word falls back to its failure's; then
    /// each entry is the row where its state starts, marked when a word ends there.
    void Fold(std::vector<Word>& ends) {
        const size_t states = mTable.size() / mColumns;
        std::vector<uint32_t> fail(states, 0), queue;
        for (uint32_t column = 0; column < mColumns; ++column)
            if (const uint32_t child = mTable[column]; child != 0) queue.push_back(child);
        for (size_t at = 0; at < queue.size(); ++at) {
            const uint32_t state = queue[at];
            if (ends[state].bytes == 0) ends[state] = ends[fail[state]];
            for (uint32_t column = 0; column < mColumns; ++column) {
                uint32_t& next = mTable[state * mColumns + column];
                const uint32_t fallback = mTable[fail[state] * mColumns + column];
                if (next == 0) {
                    next = fallback;
                } else {
                    fail[next] = fallback;
                    queue.push_back(next);
                }
            }
        }
        for (uint32_t& next : mTable) next = next * mColumns | (ends[next].bytes > 0 ? kEndsWord : 0);
        mWords = std::move(ends);
    }

    std::array<uint32_t, 256> mClassOf{};
    uint32_t mColumns = 0;
    std::vector<uint32_t> mTable;
    std::vector<Word> mWords;
};

/// The filter's rule as a plain scan, to hold its result against: at each character the first word of those that
/// begin with it, in the list's order, that fits; between the words, the pattern's word and the digits after it.
std::string PlainlyMasked(const std::u32string& line, const std::vector<std::u32string>& words, char32_t patternWord) {
    std::map<char32_t, std::vector<const std::u32string*>> byFirst;
    for (const std::u32string& word : words) byFirst[word[0]].push_back(&word);
    std::string written;
    const auto patternPass = [&](size_t start, size_t end) {
        for (size_t p = start; p < end;) {
            if (line[p] != patternWord) {
                written += Text::Encode(line.substr(p++, 1));
                continue;
            }
            for (++p; p < end && line[p] >= '0' && line[p] <= '9';) ++p;
            written += "**";
        }
    };
    size_t lastEnd = 0;
    for (size_t i = 0; i < line.size();) {
        const std::u32string* hit = nullptr;
        for (const std::u32string* word : byFirst[line[i]])
            if (std::u32string_view(line).substr(i).starts_with(*word)) {
                hit = word;
                break;
            }
        if (!hit) {
            ++i;
            continue;
        }
        patternPass(lastEnd, i);
        written += hit->size() == 1 ? "*" : "**";
        lastEnd = i += hit->size();
    }
    patternPass(lastEnd, line.size());
    return written;
}

const Figure kFilter("chat.filter", 1.5, [] {
    std::mt19937 random(7);
    const std::vector<std::u32string> words = MakeWords(random);
    std::string table;
    for (const std::u32string& word : words) table.append(Text::Encode(word)).append("\n");
    table.append(kPattern).append("\n");
    TextFilterManager::LoadFilter("chatfilter", AsBytes(table));
    const ByteAutomaton automaton(words, U"微");

    // A line of chat: ideographs, many of them where listed words begin, with one listed word, a number after the
    // pattern's word, and a few ASCII letters.
    std::uniform_int_distribution<char32_t> ideograph(kFirstIdeograph, kFirstIdeograph + kIdeographs - 1);
    std::uniform_int_distribution<size_t> anyWord(0, words.size() - 1);
    std::uniform_int_distribution<int32_t> coin(0, 1);
    const std::u32string extras = U"abc 微0912345 " + words[anyWord(random)];
    std::u32string line;
    while (line.size() + extras.size() < kLineCharacters)
        line.push_back(coin(random) ? ideograph(random) : words[anyWord(random)][0]);
    const std::string text = Text::Encode(line + extras);
    const std::string filtered = TextFilterManager::GetFilterString(text);
    if (filtered.find("0912") != std::string::npos || filtered != PlainlyMasked(line + extras, words, U'微'))
        throw std::runtime_error("The line is not masked as the list says");
    if (automaton.Mask(text) != filtered) throw std::runtime_error("The automaton masks the line otherwise");
    fmt::print("  {} words over {} first characters and a pattern; {} masks in the line\n", words.size(),
               kFirstCharacters, std::ranges::count(filtered, '*'));
    return TimeRatio([&] { benchmark::DoNotOptimize(TextFilterManager::GetFilterString(text)); },
                     [&] { benchmark::DoNotOptimize(automaton.Mask(text)); });
});

}  // namespace
