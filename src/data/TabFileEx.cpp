#include "data/TabFileEx.h"

#include <bit>
#include <numeric>

#include "base/Dictionary.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "engine/bundle/BuiltIn.h"
#include "engine/bundle/TextAsset.h"

namespace {

int32_t CountLineEnds(std::string_view text) {
    int64_t count = std::ranges::count(text, '\n');
    for (size_t at = text.find('\r'); at != text.npos; at = text.find('\r', at + 1))
        count += !text.substr(at).starts_with("\r\n");
    return CheckedCast<int32_t>(count);
}

/// Four letters at a time; the last four may overlap those before.
size_t HashName(std::string_view name) {
    uint32_t word = 0;
    size_t hash = name.size();
    if (name.size() < sizeof word) return std::accumulate(name.begin(), name.end(), hash, HashOf<size_t, char>);
    for (size_t at = 0; at < name.size(); at += sizeof word) {
        std::memcpy(&word, name.data() + std::min(at, name.size() - sizeof word), sizeof word);
        hash = hash * 31 + word;
    }
    return HashOf(hash);
}

}  // namespace

TabFileEx::TabFileEx(ByteView bytes) : m_Buffer(AsText(bytes)) { CreateTabOffset(); }

TabFileEx::TabFileEx(const Ref<TextAsset>& asset)
    : mAsset(New<TextAsset>(std::string(AsText(asset->View())))), m_Buffer(AsText(mAsset->View())) {
    CreateTabOffset();
}

Ref<TabFileEx> TabFileEx::FromResource(std::string_view szPath) {
    return New<TabFileEx>(BuiltIn::Load<TextAsset>(szPath));
}

Ref<TabFileEx> TabFileEx::FromText(std::string text) { return New<TabFileEx>(New<TextAsset>(std::move(text))); }

void TabFileEx::CreateTabOffset() {
    const auto size = CheckedCast<uint32_t>(m_Buffer.size());
    m_nWidth = 1 + static_cast<int32_t>(std::ranges::count(m_Buffer.substr(0, m_Buffer.find_first_of("\r\n")), '\t'));
    m_nHeight = CountLineEnds(m_Buffer);

    m_OffsetTable.reserve(std::min<size_t>(static_cast<size_t>(m_nWidth) * m_nHeight, size));
    mRowStarts.assign(1, 0);
    size_t position = 0;
    for (int32_t row = 0; row < m_nHeight; ++row) {
        position = IndexRow(position);
        mRowStarts.push_back(static_cast<uint32_t>(m_OffsetTable.size()));
    }

    m_DictCol.assign(std::bit_ceil(static_cast<size_t>(m_nWidth) * 4), {});
    for (int32_t column = 1; column <= m_nWidth; ++column)
        m_DictCol[BucketOf(Cell(1, column))] = {Cell(1, column), column};
}

size_t TabFileEx::IndexRow(size_t position) {
    const std::string_view text = m_Buffer;
    for (int32_t column = 0; column < m_nWidth; ++column) {
        const size_t start = position;
        while (position < text.size() && !Is_T(text[position]) && !Is_NewLine(text[position])) ++position;
        m_OffsetTable.push_back({static_cast<uint32_t>(start), static_cast<uint32_t>(position - start)});
        if (position == text.size() || !Is_T(text[position])) break;
        ++position;
    }
    // The rest of a line that is wider than the header becomes the next row; shipped tables are read that way.
    if (text.substr(position).starts_with("\r\n")) return position + 2;
    return position + (position < text.size() && Is_NewLine(text[position]));
}

std::string_view TabFileEx::Cell(int32_t nRow, int32_t nCol) const {
    if (nRow > m_nHeight || nCol > m_nWidth) return {};
    CheckIndex(nRow, m_nHeight + 1);
    CheckIndex(nCol, m_nWidth + 1);
    if (nRow == 0 || nCol == 0) return {};
    const size_t index = mRowStarts[nRow - 1] + nCol - 1;
    if (index >= mRowStarts[nRow]) return {};
    return {m_Buffer.data() + m_OffsetTable[index].nOffset, m_OffsetTable[index].nLength};
}

size_t TabFileEx::BucketOf(std::string_view name) const {
    const size_t mask = m_DictCol.size() - 1;
    size_t bucket = HashName(name) & mask;
    while (m_DictCol[bucket].number != 0 && m_DictCol[bucket].name != name) bucket = (bucket + 1) & mask;
    return bucket;
}

int32_t TabFileEx::ColumnOrNone(std::string_view strCol) const {
    return m_DictCol.empty() ? 0 : m_DictCol[BucketOf(strCol)].number;
}

int32_t TabFileEx::FindColumn(std::string_view strCol) const {
    const int32_t column = ColumnOrNone(strCol);
    return column > 0 ? column : -1;
}

std::vector<TabRow> TabFileEx::Rows(int32_t firstRow) const {
    std::vector<TabRow> found;
    for (int32_t row = firstRow; row <= m_nHeight; ++row) found.emplace_back(*this, row);
    return found;
}

std::string TabFileEx::GetString(int32_t nRow, int32_t nCol, std::string_view strDefault) const {
    const std::string_view cell = Cell(nRow, nCol);
    return std::string(cell.empty() ? strDefault : cell);
}

std::string TabFileEx::GetString(int32_t nRow, std::string_view strCol, std::string_view strDefault) const {
    return GetString(nRow, ColumnOrNone(strCol), strDefault);
}

int32_t TabFileEx::GetInteger(int32_t nRow, int32_t nCol, int32_t nDefault) const {
    const std::string_view cell = Cell(nRow, nCol);
    if (cell.empty()) return nDefault;
    int32_t plain = 0;
    if (const auto [end, error] = std::from_chars(cell.begin(), cell.end(), plain);
        error == std::errc() && end == cell.end())
        return plain;
    if (const std::optional<int32_t> value = TryParse<int32_t>(cell)) return *value;  // with a sign or spaces
    throw FormatError(Format("Cannot parse the value to Int32!{0} nCol{1}", nRow, nCol));
}

int32_t TabFileEx::GetInteger(int32_t nRow, std::string_view strCol, int32_t nDefault) const {
    return GetInteger(nRow, ColumnOrNone(strCol), nDefault);
}

int64_t TabFileEx::GetLongValue(int32_t nRow, std::string_view strCol, int32_t nDefault) const {
    const std::string_view cell = Cell(nRow, ColumnOrNone(strCol));
    return cell.empty() ? nDefault : Parse<int64_t>(cell);
}

float TabFileEx::GetFloat(int32_t nRow, std::string_view strCol, float nDefault) const {
    const std::string_view cell = Cell(nRow, ColumnOrNone(strCol));
    return cell.empty() ? nDefault : Parse<float>(cell);
}

std::optional<std::string> TabFileEx::ReadLine() {
    if (!canRead()) {
        m_Offset = m_Buffer.size();
        return std::nullopt;
    }
    const size_t end = std::min(m_Buffer.find_first_of("\r\n", m_Offset), m_Buffer.size());
    const size_t start = std::exchange(m_Offset, end + 1);
    return std::string(m_Buffer.substr(start, end - start));
}

std::string TabFileEx::ReadLine(ByteView buffer, int32_t start, int32_t count) {
    CheckIndex(start, std::ssize(buffer) + 1);
    CheckIndex(count, std::ssize(buffer) - start + 1);
    return std::string(AsText(buffer.subspan(start, count)));
}

const List<List<std::string>>& TableFile::AnalyzeString(std::string_view txt) {
    for (const std::string& line : Text::Split(Text::Replace(txt, "\r", ""), '\n', Text::Empty::Skip))
        mLstInfo.Add(Text::Split(line, '\t'));
    return mLstInfo;
}
