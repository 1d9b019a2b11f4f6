/*
 * Keeps a grid allocated at its full size, on which a smaller size in use only moves the bounds,
 * so that hidden cells keep their ids and show them again when the size grows.
 */
#include "items/ItemRoom.h"

void ItemRoom::Init(int32_t columns, int32_t rows, int32_t usedColumns, int32_t usedRows, int32_t usableCells) {
    items = List<uint32_t>::Filled(int64_t{columns} * rows);
    mMaxWidth = columns;
    mMaxHeight = rows;
    mWidth = usedColumns < 0 ? columns : std::min(usedColumns, columns);
    mHeight = usedRows < 0 ? rows : std::min(usedRows, rows);
    mCanUseNum = usableCells < 0 ? items.Count() : usableCells;
}

void ItemRoom::Clear() {
    std::ranges::fill(items.Span(), 0);
    mUsedCount = 0;
}

bool ItemRoom::Resize(int32_t w, int32_t h) {
    if (!CanResize(w, h)) return false;
    mWidth = w;
    mHeight = h;
    return true;
}

bool ItemRoom::SetCanUseNum(int32_t cells) {
    mCanUseNum = cells;
    // With 6 columns, 20 cells give 3 rows in use, while `mCanUseNum` stays 20.
    return Resize(mMaxWidth, mMaxWidth > 0 ? cells / mMaxWidth : 0);
}

bool ItemRoom::SetCell(uint32_t n, int32_t x, int32_t y) {
    if (!Contains(x, y)) return false;
    const uint32_t old = std::exchange(items[x * mMaxHeight + y], n);
    // Filling an empty cell adds 1 - 0, emptying a full one 0 - 1, and replacing one id by another
    // 1 - 1, so the count needs no walk.
    mUsedCount += (n != 0) - (old != 0);
    return true;
}

void ItemRoom::Forget(uint32_t n) {
    const int32_t cell = n != 0 ? items.IndexOf(n) : -1;
    if (cell < 0) return;
    items[cell] = 0;
    --mUsedCount;
}

int32_t ItemRoom::CountUsed() const {
    int32_t count = 0;
    for (int32_t x = 0; x < mWidth; ++x)
        for (int32_t y = 0; y < mHeight; ++y) count += GetCell(x, y) != 0;
    return count;
}

List<uint32_t> ItemRoom::Ids() const {
    List<uint32_t> ids;
    for (int32_t x = 0; x < mWidth; ++x)
        for (int32_t y = 0; y < mHeight; ++y)
            if (const uint32_t id = GetCell(x, y)) ids.Add(id);
    return ids;
}
