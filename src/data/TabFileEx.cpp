#include "data/TabFileEx.h"

#include <emmintrin.h>

#include <array>
#include <bit>
#include <cstring>

#include "base/Dictionary.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "engine/bundle/BuiltIn.h"
#include "engine/bundle/TextAsset.h"

namespace {

/// In one pass over the text, which mostly has no CR; one that has any pairs them in a second.
int32_t CountLineEnds(std::string_view text) {
    constexpr size_t kBlock = 16;
    int64_t count = 0;
    __m128i returns = _mm_setzero_si128();
    size_t at = 0;
    for (; at + kBlock <= text.size(); at += kBlock) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
        count += std::popcount(static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')))));
        returns = _mm_or_si128(returns, _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')));
    }
    bool hasReturn = _mm_movemask_epi8(returns) != 0;
    for (; at < text.size(); ++at) {
        count += text[at] == '\n';
        hasReturn |= text[at] == '\r';
    }
    if (hasReturn) {
        for (size_t found = text.find('\r'); found != text.npos; found = text.find('\r', found + 1))
            count += !text.substr(found).starts_with("\r\n");
    }
    return CheckedCast<int32_t>(count);
}

/// Eight letters at a time; the last eight may overlap those before.
size_t HashName(std::string_view name) {
    const size_t size = name.size();
    uint64_t hash = size;
    if (size < sizeof hash) {
        uint64_t word = 0;
        if (size != 0) std::memcpy(&word, name.data(), size);
        hash ^= word << 8;
    } else {
        for (size_t at = 0; at < size; at += sizeof hash) {
            uint64_t word = 0;
            std::memcpy(&word, name.data() + std::min(at, size - sizeof word), sizeof word);
            hash = (hash ^ word) * 0x9E3779B97F4A7C15u;
        }
    }
    hash = (hash ^ (hash >> 30)) * 0xBF58476D1CE4E5B9u;
    hash = (hash ^ (hash >> 27)) * 0x94D049BB133111EBu;
    return static_cast<size_t>(hash ^ (hash >> 31));
}

/// Equal texts; short names, which are most, take two overlapping loads a side instead of a call.
bool SameText(std::string_view a, std::string_view b) {
    const size_t size = a.size();
    if (size != b.size()) return false;
    if (size > 16) return a == b;
    const auto same = [&]<class Word>(Word) {
        Word x1, x2, y1, y2;
        std::memcpy(&x1, a.data(), sizeof x1);
        std::memcpy(&y1, b.data(), sizeof y1);
        std::memcpy(&x2, a.data() + size - sizeof x2, sizeof x2);
        std::memcpy(&y2, b.data() + size - sizeof y2, sizeof y2);
        return ((x1 ^ y1) | (x2 ^ y2)) == 0;
    };
    if (size >= 8) return same(uint64_t());
    if (size >= 4) return same(uint32_t());
    for (size_t at = 0; at < size; ++at)
        if (a[at] != b[at]) return false;
    return true;
}

/// Plain digits, too few to overflow: the usual cell, read without the general parser.
bool ReadShortNumber(std::string_view text, int32_t& value) {
    if (text.size() > 9) return false;
    uint32_t sum = 0;
    for (const char ch : text) {
        const auto digit = static_cast<uint32_t>(ch - '0');
        if (digit > 9) return false;
        sum = sum * 10 + digit;
    }
    value = static_cast<int32_t>(sum);
    return true;
}

/// The bytes that end cells (tabs, CRs and LFs) among the 64 from `at`, as bits; those past `end` end none.
uint64_t CellEndsIn(const char* at, const char* end) {
    constexpr ptrdiff_t kBlock = 64;
    constexpr int kLane = 16;
    alignas(kLane) char rest[kBlock];
    if (end - at < kBlock) {
        std::memset(rest, 0, kBlock);
        std::memcpy(rest, at, end - at);
        at = rest;
    }
    uint64_t ends = 0;
    for (int lane = 0; lane < kBlock / kLane; ++lane) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + lane * kLane));
        const __m128i found = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\t')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r'))),
            _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')));
        ends |= static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(found))) << (lane * kLane);
    }
    return ends;
}

}  // namespace

TabFileEx::TabFileEx(ByteView bytes) : m_Buffer(AsText(bytes)) { CreateTabOffset(); }

// An asset of a bundle that is unloaded with its assets loses its bytes while others still refer to it, so the
// table keeps a copy of its own.
TabFileEx::TabFileEx(const Ref<TextAsset>& asset)
    : mAsset(New<TextAsset>(std::string(AsText(asset->View())))), m_Buffer(AsText(mAsset->View())) {
    CreateTabOffset();
}

Ref<TabFileEx> TabFileEx::FromResource(std::string_view szPath) {
    return New<TabFileEx>(BuiltIn::Load<TextAsset>(szPath));
}

Ref<TabFileEx> TabFileEx::FromText(std::string text) {
    // An asset that only this table holds, so that its bytes need no second copy.
    Ref<TabFileEx> table = New<TabFileEx>();
    table->mAsset = New<TextAsset>(std::move(text));
    table->m_Buffer = AsText(table->mAsset->View());
    table->CreateTabOffset();
    return table;
}

void TabFileEx::CreateTabOffset() {
    const auto size = CheckedCast<uint32_t>(m_Buffer.size());
    m_nWidth = 1 + static_cast<int32_t>(std::ranges::count(m_Buffer.substr(0, m_Buffer.find_first_of("\r\n")), '\t'));
    m_nHeight = CountLineEnds(m_Buffer);

    mCellEnds.reserve(std::min<size_t>(static_cast<size_t>(m_nWidth) * m_nHeight, size));
    mRowStarts.reserve(static_cast<size_t>(m_nHeight) + 1);
    mRowStarts.assign(1, 0);
    mRowBytes.reserve(m_nHeight);
    IndexCells();

    m_DictCol.assign(std::bit_ceil(static_cast<size_t>(m_nWidth) * 4), {});
    for (int32_t column = 1; column <= m_nWidth; ++column) {
        const std::string_view name = Cell(1, column);
        const size_t hash = HashName(name);
        m_DictCol[BucketOf(name, hash)] = {name, hash, column};
    }
    mHeader.resize(m_nWidth);
    for (int32_t column = 1; column <= m_nWidth; ++column) {
        const std::string_view name = Cell(1, column);
        mHeader[column - 1] = {name, m_DictCol[BucketOf(name, HashName(name))].number == column};
    }
    // Until a loader shows its own order, the header's.
    mFollowing.resize(static_cast<size_t>(m_nWidth) + 1);
    for (int32_t column = 0; column <= m_nWidth; ++column)
        mFollowing[column].column.store(column % m_nWidth + 1, std::memory_order_relaxed);
}

void TabFileEx::IndexCells() {
    if (m_nHeight == 0) return;
    const char* const text = m_Buffer.data();
    const size_t size = m_Buffer.size();
    // Kept apart from the members while it grows, so that it stays in registers.
    std::vector<uint32_t> ends = std::move(mCellEnds);
    int32_t rows = 0;
    int32_t column = 0;
    // A row takes the line end that ends it, a CR with its LF, so the next row's cells begin after those.
    size_t resume = 0;
    mRowBytes.push_back(0);
    constexpr size_t kBlock = 64;
    for (size_t block = 0; block < size && rows < m_nHeight; block += kBlock) {
        for (uint64_t found = CellEndsIn(text + block, text + size); found != 0; found &= found - 1) {
            const size_t at = block + std::countr_zero(found);
            if (at < resume) continue;
            ends.push_back(static_cast<uint32_t>(at));
            const char end = text[at];
            if (end == '\t' && ++column < m_nWidth) continue;
            // After a last cell that ends in a tab, so does a line end that follows it. The rest of a line that is
            // wider than the header becomes the next row; shipped tables are read that way.
            size_t next = at + 1;
            char lineEnd = end;
            if (end == '\t') lineEnd = next < size && (text[next] == '\r' || text[next] == '\n') ? text[next++] : '\0';
            if (lineEnd == '\r' && next < size && text[next] == '\n') ++next;
            resume = next;
            mRowStarts.push_back(static_cast<uint32_t>(ends.size()));
            column = 0;
            if (++rows == m_nHeight) break;
            mRowBytes.push_back(static_cast<uint32_t>(next));
        }
    }
    // What the text leaves of the last rows reads as empty.
    for (; rows < m_nHeight; ++rows) {
        ends.push_back(static_cast<uint32_t>(size));
        mRowStarts.push_back(static_cast<uint32_t>(ends.size()));
        if (rows + 1 < m_nHeight) mRowBytes.push_back(static_cast<uint32_t>(size));
    }
    mCellEnds = std::move(ends);
}

std::string_view TabFileEx::OutsideCell(int32_t nRow, int32_t nCol) const {
    CheckIndex(nRow, m_nHeight + 1);
    CheckIndex(nCol, m_nWidth + 1);
    return {};
}

size_t TabFileEx::BucketOf(std::string_view name, size_t hash) const {
    const size_t mask = m_DictCol.size() - 1;
    size_t bucket = hash & mask;
    while (m_DictCol[bucket].number != 0 && !(m_DictCol[bucket].hash == hash && SameText(m_DictCol[bucket].name, name)))
        bucket = (bucket + 1) & mask;
    return bucket;
}

int32_t TabFileEx::ColumnOrNone(std::string_view strCol) const {
    if (m_DictCol.empty()) return 0;
    // The column that came after the last one found the last time comes first.
    const int32_t last = mLastFound.column.load(std::memory_order_relaxed);
    std::atomic<int32_t>& following = mFollowing[last].column;
    const int32_t guess = following.load(std::memory_order_relaxed);
    if (const HeaderCell& header = mHeader[guess - 1]; header.named && SameText(header.name, strCol)) {
        mLastFound.column.store(guess, std::memory_order_relaxed);
        return guess;
    }
    const int32_t column = m_DictCol[BucketOf(strCol, HashName(strCol))].number;
    if (column == 0) return 0;
    following.store(column, std::memory_order_relaxed);
    mLastFound.column.store(column, std::memory_order_relaxed);
    return column;
}

int32_t TabFileEx::FindColumn(std::string_view strCol) const {
    const int32_t column = ColumnOrNone(strCol);
    return column > 0 ? column : -1;
}

void TabFileEx::FindNumbered(std::string_view format, int32_t first, std::span<TabColumn> found) const {
    for (TabColumn& column : found) column = Column(Format(format, first++));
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
    return cell.empty() ? nDefault : IntegerOf(cell, nRow, nCol);
}

int32_t TabFileEx::IntegerOf(std::string_view cell, int32_t nRow, int32_t nCol) {
    int32_t plain = 0;
    if (ReadShortNumber(cell, plain)) return plain;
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
    return GetLongValue(nRow, Column(strCol), nDefault);
}

int64_t TabFileEx::GetLongValue(int32_t nRow, TabColumn column, int32_t nDefault) const {
    const std::string_view cell = Cell(nRow, column.number);
    return cell.empty() ? nDefault : Parse<int64_t>(cell);
}

float TabFileEx::GetFloat(int32_t nRow, std::string_view strCol, float nDefault) const {
    return GetFloat(nRow, Column(strCol), nDefault);
}

float TabFileEx::GetFloat(int32_t nRow, TabColumn column, float nDefault) const {
    const std::string_view cell = Cell(nRow, column.number);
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
