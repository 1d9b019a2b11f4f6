#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>

#include "Figure.h"
#include "base/Text.h"
#include "chat/TextFilterManager.h"

namespace {

constexpr int32_t kWords = 50000;
constexpr int32_t kLineCharacters = 100;
constexpr char32_t kFirstIdeograph = 0x4E00;
constexpr char32_t kIdeographs = 0x5000;
/// A real list's words begin with far fewer characters than they hold, and with some of those far more often.
constexpr int32_t kFirstCharacters = 1500;
constexpr double kFirstCharacterSkew = 1.1;
constexpr int32_t kLatinWordsInHundred = 5;
/// As the sample's list has it: a word that is followed by digits.
constexpr std::string_view kPattern = "微[0-9]+";

/// Fifty thousand words of two to four ideographs, or a few Latin letters, as a word list holds them.
std::vector<std::u32string> MakeWords(std::mt19937& random) {
    std::uniform_int_distribution<char32_t> ideograph(kFirstIdeograph, kFirstIdeograph + kIdeographs - 1);
    std::vector<char32_t> firsts(kFirstCharacters);
    std::ranges::generate(firsts, [&] { return ideograph(random); });
    std::vector<double> weights(kFirstCharacters);
    for (int32_t rank = 0; rank < kFirstCharacters; ++rank) weights[rank] = 1 / std::pow(rank + 1, kFirstCharacterSkew);
    std::discrete_distribution<int32_t> first(weights.begin(), weights.end());
    std::uniform_int_distribution<int32_t> length(2, 4), latinLength(2, 6), hundred(0, 99);
    std::uniform_int_distribution<char32_t> letter('a', 'z');
    std::vector<std::u32string> words(kWords);
    for (std::u32string& word : words) {
        if (hundred(random) < kLatinWordsInHundred) {
            for (int32_t k = latinLength(random); k > 0; --k) word.push_back(letter(random));
            continue;
        }
        word.push_back(firsts[first(random)]);
        for (int32_t k = length(random) - 1; k > 0; --k) word.push_back(ideograph(random));
    }
    return words;
}

/// A plain Aho-Corasick automaton over the words' characters, with the pattern's leading word as one more word
/// that takes the digits after it. It writes the line with each hit masked, as the filter does.
class Automaton {
public:
    explicit Automaton(const std::vector<std::u32string>& words, std::u32string_view digitsAfter) {
        mNodes.emplace_back();
        for (const std::u32string& word : words) Add(word, false);
        Add(digitsAfter, true);
        Link();
    }

    std::string Mask(std::string_view text) const {
        std::string written;
        written.reserve(text.size());
        size_t unwritten = 0;
        int32_t state = 0;
        for (size_t i = 0; i < text.size();) {
            const auto [code, size] = Decode(text, i);
            i += size;
            state = Step(state, code);
            const int32_t found = mNodes[state].output;
            if (found < 0) continue;
            const Node& word = mNodes[found];
            const size_t start = i - word.bytes;
            if (start < unwritten) continue;
            size_t end = i;
            if (word.takesDigits)
                while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
            written.append(text.substr(unwritten, start - unwritten)).append(word.characters == 1 ? "*" : "**");
            unwritten = i = end;
            state = 0;
        }
        written.append(text.substr(unwritten));
        return written;
    }

private:
    struct Node {
        std::vector<std::pair<char32_t, int32_t>> next;  // sorted
        int32_t fail = 0;
        /// The longest word that ends here, this node's own included; -1 for none.
        int32_t output = -1;
        int32_t characters = 0;
        size_t bytes = 0;
        bool takesDigits = false;
    };

    static std::pair<char32_t, size_t> Decode(std::string_view text, size_t i) {
        const auto lead = static_cast<uint8_t>(text[i]);
        const size_t size = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t code = size == 1 ? lead : lead & (0x7F >> size);
        for (size_t k = 1; k < size && i + k < text.size(); ++k) code = (code << 6) | (text[i + k] & 0x3F);
        return {code, size};
    }

    int32_t Next(int32_t node, char32_t code) const {
        const auto& next = mNodes[node].next;
        const auto edge = std::ranges::lower_bound(next, code, {}, &std::pair<char32_t, int32_t>::first);
        return edge != next.end() && edge->first == code ? edge->second : -1;
    }

    int32_t Step(int32_t state, char32_t code) const {
        for (;;) {
            if (const int32_t next = Next(state, code); next >= 0) return next;
            if (state == 0) return 0;
            state = mNodes[state].fail;
        }
    }

    void Add(std::u32string_view word, bool takesDigits) {
        int32_t node = 0;
        for (const char32_t code : word) {
            int32_t next = Next(node, code);
            if (next < 0) {
                next = static_cast<int32_t>(mNodes.size());
                auto& edges = mNodes[node].next;
                edges.insert(std::ranges::lower_bound(edges, code, {}, &std::pair<char32_t, int32_t>::first),
                             {code, next});
                mNodes.emplace_back();
            }
            node = next;
        }
        Node& end = mNodes[node];
        end.output = node;
        end.characters = static_cast<int32_t>(word.size());
        end.bytes = Text::Encode(std::u32string(word)).size();
        end.takesDigits = takesDigits;
    }

    /// Failure links breadth first, each node's output falling back to its failure's.
    void Link() {
        std::vector<int32_t> queue;
        for (const auto& [code, child] : mNodes[0].next) queue.push_back(child);
        for (size_t at = 0; at < queue.size(); ++at) {
            const int32_t node = queue[at];
            if (mNodes[node].output < 0) mNodes[node].output = mNodes[mNodes[node].fail].output;
            for (const auto& [code, child] : mNodes[node].next) {
                int32_t fail = mNodes[node].fail;
                while (fail != 0 && Next(fail, code) < 0) fail = mNodes[fail].fail;
                const int32_t target = Next(fail, code);
                mNodes[child].fail = target >= 0 && target != child ? target : 0;
                queue.push_back(child);
            }
        }
    }

    std::vector<Node> mNodes;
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
    const Automaton automaton(words, U"微");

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
    fmt::print("  {} words and a pattern; {} masks in the line\n", words.size(),
               std::ranges::count(automaton.Mask(text), '*'));
    return TimeRatio([&] { benchmark::DoNotOptimize(TextFilterManager::GetFilterString(text)); },
                     [&] { benchmark::DoNotOptimize(automaton.Mask(text)); });
});

}  // namespace
