#pragma once

#include <array>
#include <atomic>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Bytes.h"
#include "base/List.h"
#include "base/Marks.h"

class TabRow;
class TextAsset;

/// A column found by its name once for a whole table, so that its rows read it without looking it up. One that the
/// header lacks reads as empty cells.
struct TabColumn {
    int32_t number = 0;
};

/// Reads a tab-separated table whose first row names the columns. Rows and columns count from 1, and a last line
/// without a line end is no row. A missing row, column or cell gives the default; a malformed number throws.
class REFLECTED TabFileEx final : public Object {
public:
    TabFileEx() = default;
    /// Borrows the bytes, which must outlast the reader.
    NOT_REFLECTED explicit TabFileEx(ByteView bytes);
    explicit TabFileEx(const Ref<TextAsset>& asset);
    /// From the built-in resources.
    static Ref<TabFileEx> FromResource(std::string_view szPath);
    /// Keeps its own copy of the text.
    static Ref<TabFileEx> FromText(std::string text);

    /// With the header row.
    int32_t GetHeight() const { return m_nHeight; }
    int32_t rows() const { return m_nHeight; }
    int32_t columns() const { return m_nWidth; }
    /// The last column of exactly this name, or -1.
    int32_t FindColumn(std::string_view strCol) const;
    NOT_REFLECTED TabColumn Column(std::string_view name) const { return {ColumnOrNone(name)}; }
    /// The columns that `format` names with the numbers from `first` on, such as "Value{0}" for "Value1" and after.
    template <size_t Count>
    NOT_REFLECTED std::array<TabColumn, Count> NumberedColumns(std::string_view format, int32_t first = 1) const {
        std::array<TabColumn, Count> found;
        FindNumbered(format, first, found);
        return found;
    }

    /// The rows from `firstRow` on: 2, or 3 for a table with a second header row.
    NOT_REFLECTED std::vector<TabRow> Rows(int32_t firstRow = 2) const;

    std::string GetString(int32_t nRow, int32_t nCol, std::string_view strDefault = "") const;
    std::string GetString(int32_t nRow, std::string_view strCol, std::string_view strDefault = "") const;
    int32_t GetInteger(int32_t nRow, int32_t nCol, int32_t nDefault = 0) const;
    int32_t GetInteger(int32_t nRow, std::string_view strCol, int32_t nDefault = 0) const;
    int64_t GetLongValue(int32_t nRow, std::string_view strCol, int32_t nDefault = 0) const;
    float GetFloat(int32_t nRow, std::string_view strCol, float nDefault = 0) const;
    NOT_REFLECTED int64_t GetLongValue(int32_t nRow, TabColumn column, int32_t nDefault = 0) const;
    NOT_REFLECTED float GetFloat(int32_t nRow, TabColumn column, float nDefault = 0) const;
    /// A cell that is not empty, as `GetInteger` reads it; the row and column only name it in the error.
    NOT_REFLECTED static int32_t IntegerOf(std::string_view cell, int32_t nRow, int32_t nCol);
    /// The cell as it stands in the text, empty where it is missing.
    NOT_REFLECTED std::string_view CellText(int32_t nRow, TabColumn column) const { return Cell(nRow, column.number); }

    /// The text up to the next CR or LF, so that a pair gives an extra empty line; nothing at the end.
    std::optional<std::string> ReadLine();
    NOT_REFLECTED static std::string ReadLine(ByteView buffer, int32_t start, int32_t count);
    bool canRead() const { return m_Offset < m_Buffer.size(); }
    static bool Is_NewLine(char ch) { return ch == '\r' || ch == '\n'; }
    static bool Is_T(char ch) { return ch == '\t'; }

private:
    friend class TabRow;

    struct NamedColumn {
        std::string_view name;
        size_t hash = 0;
        int32_t number = 0;
    };

    struct HeaderCell {
        std::string_view name;
        bool named = false;  // the column that its name finds, which a later one of the same name is not
    };

    /// A column that a lookup by name found, kept to guess the next one. One thread reads a table, but nothing breaks
    /// if two do.
    struct LastFound {
        std::atomic<int32_t> column = 0;
        LastFound() = default;
        LastFound(const LastFound& other) : column(other.column.load(std::memory_order_relaxed)) {}
        LastFound& operator=(const LastFound& other) {
            column.store(other.column.load(std::memory_order_relaxed), std::memory_order_relaxed);
            return *this;
        }
    };

    void CreateTabOffset();
    void IndexCells();
    std::string_view Cell(int32_t nRow, int32_t nCol) const {
        if (nRow > m_nHeight || nCol > m_nWidth) return {};
        if (nRow <= 0 || nCol <= 0) [[unlikely]]
            return OutsideCell(nRow, nCol);
        const size_t index = mRowStarts[nRow - 1] + nCol - 1;
        if (index >= mRowStarts[nRow]) return {};
        // A cell starts just after the tab that ends the one before it.
        const uint32_t start = nCol == 1 ? mRowBytes[nRow - 1] : mCellEnds[index - 1] + 1;
        return {m_Buffer.data() + start, mCellEnds[index] - start};
    }
    /// A row or column of 0 reads as empty; one below throws.
    std::string_view OutsideCell(int32_t nRow, int32_t nCol) const;
    /// The column's number, or 0, which reads as empty.
    int32_t ColumnOrNone(std::string_view strCol) const;
    size_t BucketOf(std::string_view name, size_t hash) const;
    void FindNumbered(std::string_view format, int32_t first, std::span<TabColumn> found) const;

    Ref<TextAsset> mAsset;
    std::string_view m_Buffer;
    size_t m_Offset = 0;
    std::vector<uint32_t> mCellEnds;   // where each cell that is there ends, row after row
    std::vector<uint32_t> mRowStarts;  // into the above, with one more for the end
    std::vector<uint32_t> mRowBytes;   // where each row's text starts
    int32_t m_nHeight = 0;
    int32_t m_nWidth = 0;
    std::vector<NamedColumn> m_DictCol;  // hashed by name with open addressing
    std::vector<HeaderCell> mHeader;
    mutable LastFound mLastFound;
    /// By the column found last (0 before any): the one asked for after it the last time. A loader asks for its
    /// columns in the same order in every row, whatever the header's order.
    mutable std::vector<LastFound> mFollowing;
};

/// One row of a table, for reading it by column name.
class TabRow {
public:
    TabRow(const TabFileEx& table, int32_t number);

    int32_t Number() const { return mNumber; }
    std::string String(std::string_view column, std::string_view fallback = "") const {
        return mTable->GetString(mNumber, column, fallback);
    }
    int32_t Int(std::string_view column, int32_t fallback = 0) const {
        return mTable->GetInteger(mNumber, column, fallback);
    }
    int64_t Long(std::string_view column, int32_t fallback = 0) const {
        return mTable->GetLongValue(mNumber, column, fallback);
    }
    float Float(std::string_view column, float fallback = 0) const {
        return mTable->GetFloat(mNumber, column, fallback);
    }

    /// These read a column that was found beforehand.
    std::string String(TabColumn column, std::string_view fallback = "") const {
        const std::string_view cell = Text(column);
        return std::string(cell.empty() ? fallback : cell);
    }
    int32_t Int(TabColumn column, int32_t fallback = 0) const {
        // Most cells of a column of numbers are empty, and take no call.
        const std::string_view cell = Text(column);
        return cell.empty() ? fallback : TabFileEx::IntegerOf(cell, mNumber, column.number);
    }
    int64_t Long(TabColumn column, int32_t fallback = 0) const {
        return mTable->GetLongValue(mNumber, column, fallback);
    }
    float Float(TabColumn column, float fallback = 0) const { return mTable->GetFloat(mNumber, column, fallback); }
    /// The cell itself, borrowed from the table, for a reader that copies it where it goes.
    std::string_view Text(TabColumn column) const {
        // A column that the header lacks, or that this row is too short for, is the table's to answer.
        const auto index = static_cast<uint32_t>(column.number - 1);
        if (index >= mCells) [[unlikely]]
            return mTable->CellText(mNumber, column);
        const uint32_t start = index == 0 ? mStart : mEnds[index - 1] + 1;
        return {mText + start, mEnds[index] - start};
    }

private:
    const TabFileEx* mTable;
    int32_t mNumber;
    // Where the row's cells lie, found once for all the cells that are read from it.
    uint32_t mCells = 0;
    uint32_t mStart = 0;
    const char* mText = nullptr;
    const uint32_t* mEnds = nullptr;
};

inline TabRow::TabRow(const TabFileEx& table, int32_t number) : mTable(&table), mNumber(number) {
    if (number < 1 || number > table.m_nHeight) return;
    const uint32_t first = table.mRowStarts[number - 1];
    mCells = table.mRowStarts[number] - first;
    mStart = table.mRowBytes[number - 1];
    mText = table.m_Buffer.data();
    mEnds = table.mCellEnds.data() + first;
}

/// A record's member and the name of the column that it is read from.
template <class Record, class Field>
using TabField = std::pair<std::string_view, Field Record::*>;

/// The members of a list of `TabField`s with their columns.
template <class Record, class Field, size_t Count>
using FoundColumns = std::array<std::pair<TabColumn, Field Record::*>, Count>;

/// Each member's column, found once for the table.
template <class Record, class Field, size_t Count>
FoundColumns<Record, Field, Count> FindColumns(const TabFileEx& table, const TabField<Record, Field> (&fields)[Count]) {
    FoundColumns<Record, Field, Count> found;
    for (size_t index = 0; index < Count; ++index)
        found[index] = {table.Column(fields[index].first), fields[index].second};
    return found;
}

/// Reads a row's cells into the members, as text, whole numbers or reals, by the member's type; an empty cell gives
/// an empty text or 0.
template <class Record, class Field, size_t Count>
void ReadColumns(const TabRow& row, Record& record, const FoundColumns<Record, Field, Count>& columns) {
    for (const auto& [column, member] : columns) {
        if constexpr (std::is_same_v<Field, std::string>)
            record.*member = row.Text(column);
        else if constexpr (std::is_same_v<Field, float>)
            record.*member = row.Float(column);
        else if constexpr (std::is_same_v<Field, int64_t>)
            record.*member = row.Long(column);
        else
            record.*member = row.Int(column);
    }
}

/// A loader's columns, each named where it is declared and all found together, once for the table, when the set is
/// made. A set derives from this and gives its members their names:
///
///     struct ObjColumns : TabColumns {
///         using TabColumns::TabColumns;
///         TabColumn name = Find("Name"), audio = Find("AudioId");
///         std::array<TabColumn, 3> values = Numbered<3>("Value{0}");
///         FoundColumnsOf<kObjFields> fields = Find(kObjFields);
///     };
///
/// The members are found in the order they are declared; the set keeps the table only to find them.
class TabColumns {
public:
    explicit TabColumns(const TabFileEx& table) : mTable(&table) {}

protected:
    TabColumn Find(std::string_view name) const { return mTable->Column(name); }
    template <size_t Count>
    std::array<TabColumn, Count> Numbered(std::string_view format, int32_t first = 1) const {
        return mTable->NumberedColumns<Count>(format, first);
    }
    /// The columns of a list's entries, by the name that each holds in `name`.
    template <class Entry, size_t Count>
    std::array<TabColumn, Count> Find(const Entry (&entries)[Count], std::string_view Entry::*name) const {
        std::array<TabColumn, Count> found;
        for (size_t index = 0; index < Count; ++index) found[index] = Find(entries[index].*name);
        return found;
    }
    /// The columns of a list of `TabField`s, for `ReadColumns`.
    template <class Record, class Field, size_t Count>
    FoundColumns<Record, Field, Count> Find(const TabField<Record, Field> (&fields)[Count]) const {
        return FindColumns(*mTable, fields);
    }

private:
    const TabFileEx* mTable;
};

/// The columns that `TabColumns::Find` gives for a list of `TabField`s.
template <const auto& Fields>
using FoundColumnsOf = decltype(FindColumns(std::declval<const TabFileEx&>(), Fields));

/// The simpler reader: every line that is not blank, the header included, as a list of cells.
class TableFile {
public:
    explicit TableFile(std::string name) : mName(std::move(name)) {}

    /// Adds the rows of `txt` to those read before.
    const List<List<std::string>>& AnalyzeString(std::string_view txt);

    std::string mName;
    List<List<std::string>> mLstInfo;
};
