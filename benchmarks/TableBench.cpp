/*
 * Sets two table readers against plain passes over the same text. The first figure sums generated
 * numbers through TabFileEx by column name, and again with a bare scan that must reach the same
 * total. The second loads a generated table of entity templates through NpcSetting, against
 * splitting that text into a list of strings. Fixed seeds and arithmetic produce the input, which
 * is built before the timing starts.
 */
#include <algorithm>
#include <random>
#include <set>

#include "Figure.h"
#include "base/Files.h"
#include "base/Text.h"
#include "data/TabFileEx.h"
#include "support/engine/BuildFolders.h"
#include "world/npc/NpcSetting.h"

namespace {

// The parse is part of the cost, followed by one lookup by name per cell. The sum is 64 bits wide
// because 1,200,000 cells of up to 99,999 can pass the 32-bit range.
int64_t SumByName(std::string_view text, const std::vector<std::string>& names) {
    const TabFileEx table(AsBytes(text));
    int64_t sum = 0;
    for (const TabRow& row : table.Rows())
        for (const std::string& name : names) sum += row.Int(name);
    return sum;
}

// Skips the header, then counts columns from 1 to `columns` to know whether a tab or a newline
// ends the cell. With two columns, "a\tb\n3\t4\n" gives 7. Each row must have exactly `columns`
// cells and end in a newline, as the result of memchr is used unchecked.
int64_t SumInOnePass(std::string_view text, int32_t columns) {
    int64_t sum = 0;
    const char* at = text.begin() + text.find('\n') + 1;
    for (int32_t column = 1; at < text.end(); column = column % columns + 1) {
        const auto* end = static_cast<const char*>(std::memchr(at, column == columns ? '\n' : '\t', text.end() - at));
        int32_t value = 0;
        std::from_chars(at, end, value);
        sum += value;
        at = end + 1;
    }
    return sum;
}

/// Every cell of the rows, as text, in a list sized as the reader sizes its index.
size_t KeepCells(std::string_view text, int32_t columns) {
    std::vector<std::string> cells;
    cells.reserve(std::ranges::count(text, '\n') * columns);
    for (size_t at = text.find('\n') + 1; at < text.size();) {
        // The last cell may end with the text instead of a separator. Two separators in a row give
        // an empty string, which is kept as a cell.
        const size_t end = std::min(text.find_first_of("\t\n", at), text.size());
        cells.emplace_back(text.substr(at, end - at));
        at = end + 1;
    }
    return cells.size();
}

const Figure kRead("table.read", 3, [] {
    constexpr int32_t kRows = 20'000;
    constexpr int32_t kColumns = 60;
    std::vector<std::string> names;
    for (int32_t column = 0; column < kColumns; ++column) names.push_back(Format("Column{0}", column));
    std::string text = Text::Join(names, "\t") + "\n";
    // The unsigned product wraps at 32 bits, which scatters the values the same way on each run:
    // cell 1 gives 35761 and cell 2 gives 4226. Cell 60 closes the first row.
    for (uint32_t cell = 1; cell <= kRows * kColumns; ++cell)
        text += std::to_string(cell * 2654435761u % 100'000) + (cell % kColumns == 0 ? '\n' : '\t');
    // A loader reads the columns that it needs, in its own order.
    std::ranges::shuffle(names, std::mt19937(1));
    // Addition ignores order, so the shuffled names must still give the total of the straight
    // scan.
    if (SumByName(text, names) != SumInOnePass(text, kColumns))
        throw StateError("The two sides read different numbers");
    return TimeRatio([&] { benchmark::DoNotOptimize(SumByName(text, names)); },
                     [&] { benchmark::DoNotOptimize(SumInOnePass(text, kColumns)); });
});

/// A cell that fits its column's name, as the sample's table has them.
std::string CellFor(std::string_view column, int32_t row, std::mt19937& random) {
    static const std::vector<std::string_view> kNames = {"陳伯", "阿蓮", "野豬", "山賊", "山賊頭目", "藥草"};
    static const std::set<std::string_view> kTexts = {
        "Name",     "SecondNme", "Desc",      "Title",        "NpcResType", "SkillParam", "PropParam",
        "Portrait", "ClassName", "TipsTitle", "TipsShowName", "DialogIcon", "DialogName", "HeadPic"};
    // Tested ahead of the "Id" suffix below, which would give numbers under 40 that repeat from
    // row to row.
    if (column == "Id") return std::to_string(row);
    if (column == "PickEff") return random() % 4 == 0 ? "effect/pick,Sparkle" : "";
    if (column == "ShadowScale") return random() % 2 == 0 ? "1.5" : "";
    if (kTexts.contains(column)) return random() % 3 == 0 ? "" : std::string(kNames[random() % kNames.size()]);
    if (column == "Kind" || column.ends_with("Speed") || column.ends_with("Id") || column.ends_with("Frame"))
        return std::to_string(random() % 40);
    return random() % 5 == 0 ? "1" : "";
}

/// The sample's table of entity templates, with its header, grown to `rows` rows.
std::string GrownNpcTable(int32_t rows) {
    const std::string sample = Files::ReadText(BuildFolders::SampleSources() / "settings/npc.txt");
    // Only the header is taken from the sample; the rows below it are all generated.
    const std::string header = sample.substr(0, sample.find('\n'));
    const List<std::string> columns = Text::Split(header, '\t');
    std::mt19937 random(1);
    std::string text = header + "\n";
    for (int32_t row = 1; row <= rows; ++row) {
        List<std::string> cells;
        for (const std::string& column : columns) cells.Add(CellFor(column, row, random));
        text += Text::Join(cells, "\t") + "\n";
    }
    return text;
}

const Figure kLoad("table.load", 2, [] {
    constexpr int32_t kRows = 10'000;
    const std::string text = GrownNpcTable(kRows);
    const auto load = [&] {
        // A fresh setting for each run, so the count below covers this load alone.
        NpcSetting setting;
        setting.LoadNpcData(AsBytes(text));
        if (setting.npcTemplates.Count() != kRows) throw StateError("The loader did not take every row");
    };
    // One more than the header's tabs: three tabs make four columns.
    const auto columns = static_cast<int32_t>(std::ranges::count(text.substr(0, text.find('\n')), '\t') + 1);
    return TimeRatio(load, [&] { benchmark::DoNotOptimize(KeepCells(text, columns)); });
});

}  // namespace
