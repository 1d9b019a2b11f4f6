#include <random>

#include "Figure.h"
#include "base/Text.h"
#include "chat/TextFilterManager.h"

namespace {

constexpr int32_t kWords = 5000;
constexpr int32_t kLineCharacters = 100;
constexpr char32_t kFirstIdeograph = 0x4E00;
constexpr char32_t kIdeographs = 0x5000;

/// Words of two or three common ideographs, as a word list holds them.
std::string LoadWords(std::mt19937& random) {
    std::uniform_int_distribution<char32_t> ideograph(kFirstIdeograph, kFirstIdeograph + kIdeographs - 1);
    std::uniform_int_distribution<int32_t> length(2, 3);
    std::string table;
    std::u32string word;
    for (int32_t n = 0; n < kWords; ++n) {
        word.clear();
        for (int32_t k = length(random); k > 0; --k) word.push_back(ideograph(random));
        table.append(Text::Encode(word)).append("\n");
    }
    return table;
}

const Figure kFilter("chat.filter", 20, [] {
    std::mt19937 random(7);
    const std::string table = LoadWords(random);
    TextFilterManager::LoadFilter("chatfilter", AsBytes(table));
    // A line of chat: ideographs, with one listed word and a few ASCII letters.
    std::uniform_int_distribution<char32_t> ideograph(kFirstIdeograph, kFirstIdeograph + kIdeographs - 1);
    const std::u32string listed = Text::Decode(Text::Split(table, '\n')[0]);
    const std::u32string letters = U"abc 123 ";
    std::u32string line;
    while (line.size() + letters.size() + listed.size() < kLineCharacters) line.push_back(ideograph(random));
    const std::string text = Text::Encode(line + letters + listed);
    if (TextFilterManager::GetFilterString(text).find("**") == std::string::npos)
        throw std::runtime_error("The listed word was not masked");
    return TimeRatio([&] { benchmark::DoNotOptimize(TextFilterManager::GetFilterString(text)); },
                     [&] { benchmark::DoNotOptimize(std::hash<std::string>()(text)); });
});

}  // namespace
