/*
 * Reads the input as tab-separated text and then as a ZebPack table, asking for cells inside and
 * just outside the bounds in several types.
 */
#include "assets/library/Table.h"
#include "data/TabFileEx.h"
#include "fuzz/Fuzzer.h"

namespace {

// Bounds columns as well as rows, so a huge table costs no more than a small grid of reads.
constexpr int32_t kMostRows = 16;

void ReadTabSeparated(ByteView input) {
    TabFileEx table(input);
    // Goes past the reported count: 3 columns are asked for as 0 to 4.
    for (int32_t column = 0; column <= std::min(table.columns() + 1, kMostRows); ++column) {
        const std::string name = table.GetString(1, column);
        for (int32_t row = 0; row <= std::min(table.rows() + 1, kMostRows); ++row) {
            Attempt([&] { table.GetInteger(row, name); });
            Attempt([&] { table.GetFloat(row, name); });
        }
    }
    while (table.ReadLine()) continue;
    TableFile("").AnalyzeString(AsText(input));
}

void ReadTyped(ByteView input) {
    using namespace ZebPack;
    Table table;
    table.Serialize(AsText(input));
    for (int32_t row = 0; row <= std::min(table.mRowHeight, kMostRows); ++row) {
        // Starts below the first column: a width of 3 gives -1 to 2.
        for (int32_t column = -1; column < std::min(table.mRowWidth, kMostRows); ++column) {
            List<List<float>> floats;
            List<int16_t> numbers;
            List<Color> colors;
            Dictionary<int32_t, std::string> map;
            // The four reads share one attempt, so an Error in one skips the rest for that cell
            // only.
            Attempt([&] {
                table.TryRead(row, column, floats);
                table.TryRead(row, column, numbers);
                GameStructTableExtensionMethods::TryRead(table, row, column, colors);
                GenericTableExtensionMethods::TryRead(table, row, column, map);
            });
        }
    }
}

const Fuzzer kFuzzer("Table", [](ByteView input) {
    ReadTabSeparated(input);
    ReadTyped(input);
});

}  // namespace
