#include "Figure.h"
#include "base/Text.h"
#include "data/TabFileEx.h"

namespace {

constexpr int32_t kRows = 20'000;
constexpr int32_t kColumns = 60;

int64_t SumByName(std::string_view text, const std::vector<std::string>& names) {
    const TabFileEx table(AsBytes(text));
    int64_t sum = 0;
    for (const TabRow& row : table.Rows())
        for (const std::string& name : names) sum += row.Int(name);
    return sum;
}

int64_t SumInOnePass(std::string_view text) {
    int64_t sum = 0;
    const char* at = text.begin() + text.find('\n') + 1;
    for (int32_t column = 1; at < text.end(); column = column % kColumns + 1) {
        const auto* end = static_cast<const char*>(std::memchr(at, column == kColumns ? '\n' : '\t', text.end() - at));
        int32_t value = 0;
        std::from_chars(at, end, value);
        sum += value;
        at = end + 1;
    }
    return sum;
}

const Figure kRead("table.read", 3, [] {
    std::vector<std::string> names;
    for (int32_t column = 0; column < kColumns; ++column) names.push_back(Format("Column{0}", column));
    std::string text = Text::Join(names, "\t") + "\n";
    for (uint32_t cell = 1; cell <= kRows * kColumns; ++cell)
        text += std::to_string(cell * 2654435761u % 100'000) + (cell % kColumns == 0 ? '\n' : '\t');
    if (SumByName(text, names) != SumInOnePass(text)) throw StateError("The two sides read different numbers");
    return TimeRatio([&] { benchmark::DoNotOptimize(SumByName(text, names)); },
                     [&] { benchmark::DoNotOptimize(SumInOnePass(text)); });
});

}  // namespace
