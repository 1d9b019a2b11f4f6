#pragma once

#include <string>
#include <string_view>

#include "assets/library/Debuger.h"
#include "assets/library/ObjectPool.h"
#include "assets/library/ValueReaders.h"

namespace ZebPack {

/// Takes only whether a cell could be read.
struct Nil {
    bool mError = false;
};

/// A typed text table: row 0 names the columns, row 1 their types, and the data follow. Rows and columns count from
/// 0. In this library `Serialize` goes from text to objects, and `Deserialize` back.
///
/// `TryRead` logs a negative column or a malformed cell and gives false with a default value. It throws `IndexError`
/// for a row or a column that the text does not have.
class Table {
public:
    static constexpr char gSplitArray = ';';
    static constexpr char gSplitObject = '&';
    static constexpr std::string_view gEndTag = "\r\n";
    static constexpr std::string_view error_out_scope = "{0}, rowIndex:{1}, colIndex:{2} out scope";
    static constexpr std::string_view error_value = "{0}, rowIndex:{1}, colIndex:{2} error value:{3}";
    /// A cell that reads as empty.
    static constexpr std::string_view sInvalid = "nil";

    using Rows = List<List<std::string>>;

    /// Shown in messages.
    std::string mFileName;
    /// Both -1 until a text is loaded.
    int32_t mRowHeight = -1;
    int32_t mRowWidth = -1;

    static Table& Instance() { return Immortal<Table>(); }

    /// False, keeping the rows, for an empty text or a missing file.
    bool Serialize(std::string_view jsonText);
    bool SerializeFileInUTF8(const std::string& filePath);
    void ResetArray(std::string_view jsonText);
    static void ParseArray(Rows& data, int32_t& rowHeight, std::string_view jsonText);

    /// The header lines, and then each row's `ToString()`.
    template <class Row>
    static std::string Deserialize(const List<Row>& fileTable, const List<std::string>& headInfo) {
        std::string text;
        for (const std::string& line : headInfo) text += line + '\n';
        for (const Row& row : fileTable) {
            if constexpr (requires { row->ToString(); })
                text += row->ToString() + '\n';
            else
                text += ToText(row) + '\n';
        }
        return text;
    }

    template <class Key, class Row>
    static std::string Deserialize(const Dictionary<Key, Row>& fileTable, const List<std::string>& headInfo) {
        return Deserialize(fileTable.Values(), headInfo);
    }

    /// -1 for an unknown name.
    int32_t GetColIndex(std::string_view colName) const { return mColNameToIndex.GetOr(colName, -1); }
    /// The number itself for an unknown column.
    std::string GetColName(int32_t colIndex) const;
    static bool IsInvalid(std::string_view value) { return value.empty(); }

    static std::string MergeKey(const auto& k1, const auto&... more) {
        return (ToText(k1) + ... + (gSplitObject + ToText(more)));
    }

    bool TryRead(int32_t rowIndex, int32_t colIndex, std::string& value) const;

    /// Numbers, flags, lists and lists of lists: an empty cell gives false with no message.
    template <class T>
    bool TryRead(int32_t rowIndex, int32_t colIndex, T& value) const {
        value = T();
        std::string text;
        if (!TryRead(rowIndex, colIndex, text) || IsInvalid(text)) return false;
        return ParseCell(text, value) || ReportBadValue(rowIndex, colIndex, text);
    }

    /// Logs, and gives false.
    bool ReportBadValue(int32_t rowIndex, int32_t colIndex, std::string_view text) const;

private:
    static bool ParseCell(std::string_view text, auto& value) { return StringExtensionMethods::TryParse(text, value); }

    template <class T>
    static bool ParseCell(std::string_view text, List<T>& value) {
        return StringExtensionMethods::TryParse(text, value, gSplitArray);
    }

    template <class T>
    static bool ParseCell(std::string_view text, List<List<T>>& value) {
        return StringExtensionMethods::TryParse(text, value, gSplitArray, gSplitObject);
    }

    List<std::string> mColNameArray;
    Rows mData;
    Dictionary<std::string, int32_t> mColNameToIndex;
};

/// The cell readers for values with parts.
namespace GameStructTableExtensionMethods {

template <GameStructExtensionMethods::Structure T>
bool TryRead(const Table& that, int32_t rowIndex, int32_t colIndex, T& value) {
    std::string text;
    const bool hasCell = that.TryRead(rowIndex, colIndex, text);
    if (GameStructExtensionMethods::TryParse(text, value, Table::gSplitObject)) return true;
    return hasCell && !std::same_as<T, KV> && that.ReportBadValue(rowIndex, colIndex, text);
}

template <GameStructExtensionMethods::Structure T>
bool TryRead(const Table& that, int32_t rowIndex, int32_t colIndex, List<T>& value) {
    value = SharePool<T>::array0;
    std::string text;
    if (!that.TryRead(rowIndex, colIndex, text)) return false;
    if (GameStructExtensionMethods::TryParse(text, value, Table::gSplitArray, Table::gSplitObject)) return true;
    if (std::same_as<T, KV>)
        return Debuger::PopError(false, Table::error_value, that.mFileName, rowIndex, colIndex, text);
    return that.ReportBadValue(rowIndex, colIndex, text);
}

bool TryRead(const Table& that, int32_t rowIndex, int32_t colIndex, Nil& value);

}  // namespace GameStructTableExtensionMethods

/// The cell reader for maps.
namespace GenericTableExtensionMethods {

template <class K, class V>
bool TryRead(const Table& that, int32_t rowIndex, int32_t colIndex, Dictionary<K, V>& value) {
    value.Clear();
    List<std::string> entries;
    if (!that.TryRead(rowIndex, colIndex, entries)) return false;
    for (const std::string& entry : entries) {
        bool isRepeated = false;
        if (StringExtensionMethods::TryAddEntry(entry, value, Table::gSplitObject, isRepeated)) continue;
        value.Clear();
        return that.ReportBadValue(rowIndex, colIndex,
                                   isRepeated ? entry.substr(0, entry.find(Table::gSplitObject)) + " 重复" : entry);
    }
    return true;
}

}  // namespace GenericTableExtensionMethods
}  // namespace ZebPack
