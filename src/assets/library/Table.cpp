/*
 * Splits tab-separated text into rows of cells and hands out one cell at a time. A load runs from
 * Serialize through ResetArray to ParseArray and then rebuilds the column names from row 0. The
 * typed readers in the header get their text from the TryRead for strings, so its handling of
 * empty cells and bad columns holds for them too.
 */
#include "assets/library/Table.h"

#include "assets/library/FileTool.h"

namespace ZebPack {

bool Table::Serialize(std::string_view jsonText) {
    if (jsonText.empty()) return false;
    ResetArray(jsonText);
    return true;
}

bool Table::SerializeFileInUTF8(const std::string& filePath) {
    const std::optional<std::string> text = FileTool::ReadText(filePath);
    if (!text) return false;
    mFileName = std::filesystem::path(filePath).stem();
    return Serialize(*text);
}

void Table::ResetArray(std::string_view jsonText) {
    ParseArray(mData, mRowHeight, jsonText);
    mColNameArray = mData.IsEmpty() ? SharePool<std::string>::array0 : mData.First();
    // The width comes from the name row alone; other rows may have more or fewer cells.
    mRowWidth = mColNameArray.Count();
    mColNameToIndex.Clear();
    for (int32_t column = 0; column < mRowWidth; ++column) mColNameToIndex.Set(mColNameArray[column], column);
}

void Table::ParseArray(Rows& data, int32_t& rowHeight, std::string_view jsonText) {
    data.Clear();
    // Either end character splits, and empty lines are dropped, so a blank line takes no row
    // number.
    for (const std::string& line : Text::SplitAny(jsonText, gEndTag, Text::Empty::Skip))
        data.Add(Text::Split(line, '\t'));
    rowHeight = data.Count();
}

std::string Table::GetColName(int32_t colIndex) const {
    return mColNameArray.HasIndex(colIndex) ? mColNameArray[colIndex] : ToText(colIndex);
}

bool Table::TryRead(int32_t rowIndex, int32_t colIndex, std::string& value) const {
    value.clear();
    // Catches the -1 that GetColIndex gives for an unknown name, before it is used as an index.
    if (colIndex < 0) return Debuger::PopException(false, error_out_scope, mFileName, rowIndex, GetColName(colIndex));
    if (const std::string& cell = mData[rowIndex][colIndex]; cell != sInvalid) value = cell;
    return true;
}

bool Table::ReportBadValue(int32_t rowIndex, int32_t colIndex, std::string_view text) const {
    return Debuger::PopException(false, error_value, mFileName, rowIndex, GetColName(colIndex), text);
}

bool GameStructTableExtensionMethods::TryRead(const Table& that, int32_t rowIndex, int32_t colIndex, Nil& value) {
    std::string text;
    // An empty cell, or one with "nil", is no error here.
    value.mError = !that.TryRead(rowIndex, colIndex, text);
    return !value.mError;
}

}  // namespace ZebPack
